// The battle core's hot paths: generating a 50-fight level, the mini-boss
// schedule's first answer, starting a fight of 200 enemies, and whole
// five-fight battles on the simulator (whose scheduler must be empty after
// each battle).
#include <benchmark/benchmark.h>

#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "engine/render/Camera.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "game/battle/flow/DifficultySettings.h"
#include "game/battle/flow/FightGeneratorService.h"
#include "game/battle/flow/MiniBossSpawningController.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/flow/scene/CharacterManager.h"
#include "game/battle/flow/sim/SimHost.h"
#include "game/battle/flow/sim/TestTroops.h"

namespace {

// The benchmarks go from pure data work, through one call on a small hand-built scene, to complete
// battles. Fight generation asks a gameplay mode for its inputs, and BenchMode answers mostly with
// constants, so the load does not depend on a player's progress. Generation and the enemy start
// take their troops from a TestTroopBook, while whole battles hand a level and options to SimHost
// and check what each run leaves behind.
class BenchMode final : public IGameplayImplementation {
 public:
  void OnGameStarted() override {}
  void OnGameEnded() override {}
  int32_t GetProgressionLevel() override { return 20; }
  int32_t GetChapterLevel() override { return 3; }
  int32_t GetNumberOfLevel(const ScriptableLevel& level) override { return level.NumberOfLevels(); }
  const ChapterSettings* GetCurrentChapterData() override { return nullptr; }
  int32_t GetTotalLevel() override { return 1; }
  IDifficultySettings& GetDifficultySettings() override { return difficulty; }
  void GivePendingRewards(float, bool) override {}
  float GetRewardProgress() override { return 0.5f; }
  void SaveExitStateInfos(GameStateManager::GameState) override {}
  void OnWin() override {}
  void SendTrackEndGameNotification(bool) override {}
  int32_t GetStartingCoins() override { return 15; }
  // Must stay above difficulty, which is given its address: members are initialised in declaration
  // order, so the record exists when that constructor runs.
  ABDifficultyByLevel record;
  DefaultModeDifficultySettings difficulty{&record};
};

// Takes an existing level, lengthens it to 50 and resolves its troops last, against the given
// book. The caller keeps that book alive for as long as it uses the level.
ScriptableLevel FiftyFights(const TestTroopBook& book) {
  ScriptableLevel level;
  SimContent::LoadLevel("Battle/Levels/Level_Ten", level);
  level.ID = "Bench_50";
  level.numLevels = 50;
  level.Resolve(book.Resolver());
  return level;
}

void BM_GenerateFiftyFightLevel(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  TestTroopBook book;
  ScriptableLevel level = FiftyFights(book);
  BenchMode mode;
  // Created once outside the loop, so draws from it continue from pass to pass instead of
  // repeating.
  engine::KnuthRandom unseeded(1);
  std::vector<const ScriptableTroop*> miniBosses{book.Find("TestMiniBoss")};
  for (auto _ : state) {
    Fights fights = FightGeneratorService::GenerateWaves(level, {mode, miniBosses, true, 20, unseeded, FightGeneratorService::AuthoredCategory});
    double minimum = 0, maximum = 0;
    // Also timed: the figure covers generating the fights and this power pass over them.
    FightGeneratorService::CalculateWavesPower(fights, mode, 9000, minimum, maximum);
    benchmark::DoNotOptimize(fights.data());
  }
}
BENCHMARK(BM_GenerateFiftyFightLevel)->Unit(benchmark::kMicrosecond);

void BM_MiniBossScheduleFirstAnswer(benchmark::State& state) {
  ABTestingMiniBossesConfig config;
  int32_t seed = 0;
  for (auto _ : state) {
    // Drops the schedule left by the previous pass; without this, later passes could be answered
    // from it. The seed also changes each time, 1, 2, 3 and so on, so the figure averages over
    // different schedules.
    MiniBossSpawningController::Reset();
    benchmark::DoNotOptimize(MiniBossSpawningController::IsMiniBossLevel(30, ++seed, config));
  }
}
BENCHMARK(BM_MiniBossScheduleFirstAnswer)->Unit(benchmark::kMicrosecond);

void BM_StartFightOfTwoHundredEnemies(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::ResetEngine();
  engine::ManualClock clock;
  engine::Time::SetClock(&clock);
  TestTroopBook book;
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  engine::GameObject::Create("CameraManager")->AddComponent<CameraManager2D>()->cam = camera;
  EnemyManager* enemies = engine::GameObject::Create("Enemies")->AddComponent<EnemyManager>();
  FightDetail fight(60);
  for (int i = 0; i < 200; ++i) fight.Enemies.emplace_back(book.Find("TestGrunt"), 0.1f * static_cast<float>(i), false);
  // No player frame runs between the starts, so the figure is for the call alone and not for the
  // frames that follow it.
  for (auto _ : state) benchmark::DoNotOptimize(enemies->StartFight(fight, nullptr));
  // Resets while the local clock still exists, since the engine was given its address.
  engine::ResetEngine();
}
BENCHMARK(BM_StartFightOfTwoHundredEnemies)->Unit(benchmark::kMicrosecond);

void BM_FiveFightBattle(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  ScriptableLevel level;
  SimContent::LoadLevel("Battle/Levels/Level_Five", level);
  SimOptions options;
  int64_t frames = 0;
  for (auto _ : state) {
    // Gives each battle its own seed, so the time and the frame count are averages over different
    // battles.
    ++options.seed;
    SimResult result = SimHost::Run(level, options);
    // SkipWithError only marks the run as failed and does not leave the loop, so the break is
    // needed.
    if (result.pendingAfter > 0) {
      state.SkipWithError("a battle left work pending in the scheduler for the next");
      break;
    }
    frames += result.frames;
  }
  state.counters["frames_per_battle"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
// The fixed count makes each run play the same 1,000 seeds, which keeps the averages comparable
// between runs.
BENCHMARK(BM_FiveFightBattle)->Unit(benchmark::kMillisecond)->Iterations(1000);

}  // namespace

BENCHMARK_MAIN();
