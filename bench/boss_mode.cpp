// The boss mode's hot paths: loading a boss asset of 10 bosses with 40 reward
// lists each, the progression's questions over 10 missions (asked on every
// ticket change by the badges), the ticket catch-up after 30 days closed,
// which is arithmetic whatever the time away. The boss screens have theirs
// in boss_screens.cpp.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/log/Log.h"
#include "game/battle/flow/boss/BossModeService.h"
#include "game/battle/flow/boss/BossModeConfig.h"
#include "game/battle/flow/boss/BossModeProgressionSubService.h"
#include "game/battle/flow/boss/BossModeTicketSubService.h"
#include "game/core/config/records/BattleRecords.h"
#include "game/data/records/BossSave.h"
#include "game/items/ItemService.h"
#include "game/meta/collection/ItemCatalogueSetup.h"

namespace {

// Builds the JSON text of a boss asset: bosses named Boss0, Boss1 and so on, each with ten levels
// numbered from 1 and `rewardLists` lists of three rewards. Asset(10, 40) gives 100 levels and 400
// lists, so 1,200 rewards.
std::string Asset(int bosses, int rewardLists) {
  std::string text = R"({"BossInfo":[)";
  for (int b = 0; b < bosses; ++b) {
    // The comma goes in front of each entry but the first, here and in the inner loops, because
    // JSON allows no trailing comma.
    text += (b ? "," : "") + std::string(R"({"name":"Boss)") + std::to_string(b) + R"(","levels":[)";
    for (int l = 0; l < 10; ++l)
      text += (l ? "," : "") + std::string(R"({"level":)") + std::to_string(l + 1) + R"(,"number_fights":5})";
    text += R"(],"rewards":[)";
    for (int r = 0; r < rewardLists; ++r)
      text += (r ? "," : "") + std::string(R"([{"item":"BlueCoins","amount":100},{"item":"Diamonds","amount":5,)") +
              R"("win_only":true},{"item":"GearDummy","amount":1,"rarity":2}])";
    text += "]}";
  }
  return text + "]}";
}

void BM_BossConfigLoad10x40(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  const std::string text = Asset(10, 40);
  const BossLevelConfigurationData remote;
  for (auto _ : state) {
    // A new config for each iteration, so no load starts from the bosses of the one before; its
    // construction is part of the measured time.
    BossModeConfig config(text);
    config.LoadBossesConfig(remote);
    benchmark::DoNotOptimize(config.BossInfos().data());
  }
  state.SetLabel(std::to_string(text.size() / 1024) + " KiB");
}
BENCHMARK(BM_BossConfigLoad10x40)->Unit(benchmark::kMillisecond);

void BM_BossProgressionOverTenMissions(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  BossModeConfig config(Asset(10, 40));
  config.LoadBossesConfig(BossLevelConfigurationData());
  BossMissionSettingsSO missions;
  // The IDs are spelled like the names Asset writes, Boss0 to Boss9, and like the save's keys
  // below; change them together.
  for (int b = 0; b < 10; ++b) missions.AllBossMissions.emplace_back().LevelID = "Boss" + std::to_string(b);
  BossSave save;
  // Boss0 to Boss5 have progress and Boss6 to Boss9 have no entry, so the questions cover both
  // kinds.
  for (int b = 0; b < 6; ++b) save.BossProgress["Boss" + std::to_string(b)] = 7;
  ItemCatalogueSetup::Register();
  ItemService catalogue(ItemServiceSO::LoadAsset());
  (void)catalogue.InitializeAsync(nullptr);
  // The lambda hands out a pointer to the local save, which must outlive the progression; declared
  // earlier, it is destroyed later.
  BossModeProgressionSubService progression(config, missions, &catalogue, [&] { return &save; }, {});
  for (auto _ : state) {
    // Every answer goes into one sum, so that no call's result is left unused and open to removal
    // by the optimizer.
    int64_t sum = progression.GetLastUnlockedBossLevelIndex();
    for (const BossMissionSO& mission : missions.AllBossMissions)
      sum += progression.IsLock(mission) + progression.GetLevelEquivalent(mission) +
             progression.GetBossLevel(mission)->TicketCost;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_BossProgressionOverTenMissions)->Unit(benchmark::kMicrosecond);

void BM_TicketCatchUpAfter30Days(benchmark::State& state) {
  const int64_t interval = engine::TimeSpan(0, 15, 0).Ticks();
  // 30 days are exactly 2,880 intervals of 15 minutes, with no remainder at the first call.
  int64_t elapsed = engine::TimeSpan(30, 0, 0, 0).Ticks();
  for (auto _ : state) {
    benchmark::DoNotOptimize(TicketCatchUp::Compute(elapsed, interval, 5, 1'000'000'000));
    // One tick more each time, so the input is never a constant the compiler could compute once.
    ++elapsed;
  }
}
BENCHMARK(BM_TicketCatchUpAfter30Days);

}  // namespace

BENCHMARK_MAIN();
