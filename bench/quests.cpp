// The quests' costs, with the preferences in memory: one progress report
// against three daily and three weekly quests that each carry a validator
// (matching, validating and saving every one of them), and the once-a-second
// period check of both pools when neither rolls over, and filling the daily
// screen of the quest popup with its three rows.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/ManualEngine.h"
#include "engine/core/Object.h"
#include "game/meta/progression/quests/QuestGoalType.h"
#include "game/meta/progression/quests/QuestManager.h"
#include "game/meta/progression/quests/QuestPopup.h"
#include "game/meta/progression/quests/QuestTemplates.h"
#include "game/meta/progression/quests/QuestValidators.h"

namespace {

// On the engine of the benchmark, which resets before and after.
struct Quests {
  bench::ManualEngine frames;
  engine::DateTime now = engine::DateTime(2026, 3, 10, 10, 0, 0, engine::DateTimeKind::Utc);
  std::vector<std::unique_ptr<QuestSO>> definitions;
  std::vector<std::unique_ptr<QuestGroupSO>> lists;
  QuestManager* manager = nullptr;

  QuestGroupSO* List(QuestGroupType type, const char* prefix) {
    auto list = std::make_unique<QuestGroupSO>();
    list->QuestGroupType = type;
    for (int i = 0; i < 3; ++i) {
      auto quest = std::make_unique<QuestSO>();
      quest->ID = std::string(prefix) + std::to_string(i);
      quest->GoalType = "WaveFinished";
      quest->GoalTag = QuestGoalType::WaveFinished.Tag();
      quest->GoalAmount = 1 << 30;  // never complete, so every report writes
      auto minimum = std::make_unique<MinimumValidator>();
      minimum->Minimum = 1;
      quest->_validators.push_back(std::move(minimum));
      quest->_failedValidationHandlers.push_back(std::make_unique<ResetProgressionOnly>());
      list->Quests.push_back(quest.get());
      definitions.push_back(std::move(quest));
    }
    lists.push_back(std::move(list));
    return lists.back().get();
  }

  Quests() {
    manager = engine::GameObject::Create("QuestManager")->AddComponent<QuestManager>();
    manager->utcNow = [this] { return now; };
    QuestManagerSettings settings;
    settings.notificationsEnabled = false;
    std::vector<QuestGroup> pools;
    pools.emplace_back(QuestGroupType::Daily, std::vector<QuestGroupSO*>{List(QuestGroupType::Daily, "daily")},
                       manager->utcNow);
    pools.emplace_back(QuestGroupType::Weekly, std::vector<QuestGroupSO*>{List(QuestGroupType::Weekly, "weekly")},
                       manager->utcNow);
    manager->Configure(settings, std::move(pools));
    manager->EnableQuests();
    manager->ResumeActiveQuestGroup();
  }
};

void BM_ReportAgainstSixValidatedQuests(benchmark::State& state) {
  Quests quests;
  for (auto _ : state) quests.manager->AddQuestGoalProgress(QuestGoalType::WaveFinished, 1, 0);
  benchmark::DoNotOptimize(quests.definitions.front()->GetProgression());
}
BENCHMARK(BM_ReportAgainstSixValidatedQuests);

void BM_PeriodCheckOfBothPools(benchmark::State& state) {
  Quests quests;
  for (auto _ : state) quests.manager->CheckTimersOnce();
}
BENCHMARK(BM_PeriodCheckOfBothPools);

void BM_FillAScreenOfThreeRows(benchmark::State& state) {
  Quests quests;
  auto* popup = engine::Instantiate<QuestPopup>(QuestTemplates::Popup().prefab);
  QuestScreen& screen = *popup->dailyQuestScreen;
  for (auto _ : state) {
    screen.Fill();
    state.PauseTiming();
    quests.frames.Frame();  // the replaced rows go at the end of the frame
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(screen.QuestItems.size());
}
BENCHMARK(BM_FillAScreenOfThreeRows);

}  // namespace

BENCHMARK_MAIN();
