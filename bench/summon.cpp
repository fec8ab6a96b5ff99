// The summons' budgets: an x10 summon on the shipped drop tables in the booted
// game (<= 0.5 ms), parsing and applying the tuning of 10 banners (<= 1 ms),
// and the drop categories of a banner of 5 tables of 40 gears (<= 0.2 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BootedGame.h"
#include "engine/io/Resources.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/ItemService.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/Gear.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/ScriptableGear.h"
#include "game/meta/progression/summon/SummonManager.h"

namespace {

// Times three summon costs, each benchmark in a booted game of its own that is created before any
// service is looked up through ContextLookup. The first two draw on one reward assembled as JSON
// text from the gear tables in the resources; the third writes its nested tables from the gear ids
// the booted game lists. Setup stays outside the measured loops.
constexpr const char* kRarities[] = {"Common", "Uncommon", "Rare", "Epic", "Legendary"};

// A banner table of the five shipped gear tables, equally weighted.
std::shared_ptr<RewardSO> ShippedBannerTable(const ItemService& items) {
  std::string text = R"({"$type": "RewardSO", "Id": "GearDummy", "ToggleRandom": true, "Drops": [)";
  for (const char* rarity : kRarities) {
    std::string table = engine::Resources::ReadText(std::string("Features/Summon/6.0Drops") + rarity + ".json").value();
    // Comparing pointers is enough here, as rarity is copied from the array itself: only the first
    // entry goes without a comma. The table's text is a complete object, so one brace closes the
    // drop around it.
    text += std::string(rarity == kRarities[0] ? "" : ",") + R"({"$type": "SimpleDrop", "Amount": 1, "Weight": 1, "Table": )" +
            table + "}";
  }
  return std::shared_ptr<RewardSO>(RewardSO::FromText(text + "]}", items));
}

void BM_SummonX10(benchmark::State& state) {
  BootedGame game("summon");
  auto& items = *ContextLookup::Find<ItemService>();
  auto& gears = *ContextLookup::Find<GearService>();
  BannerSO banner;
  banner.ID = "basic_summon";
  banner.BannerReward = ShippedBannerTable(items);
  std::vector<std::shared_ptr<Gear>> newItems;
  for (auto _ : state) {
    std::vector<RewardData> rewards = SummonManager::Summon(banner, 10, newItems);
    // Taking the gears out again is not measured. A reward whose item is not a Gear casts to null
    // and is passed over.
    state.PauseTiming();
    // The collection stays at its size: the summoned gears go again.
    for (const RewardData& reward : rewards)
      if (auto gear = std::dynamic_pointer_cast<Gear>(reward.Item)) gears.Remove(gear);
    // The rewards vector is destroyed after this, at the end of the pass, so freeing it counts in
    // the time.
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SummonX10)->Unit(benchmark::kMicrosecond);

void BM_TuneTenBanners(benchmark::State& state) {
  BootedGame game("summon-tuning");
  auto& items = *ContextLookup::Find<ItemService>();
  const CurrencySO& gems = items.Get<CurrencySO>(ItemNames::Diamonds);
  // Keeps only what stands before the first quote of the default CSV; the loop below appends its
  // own rows to that.
  std::string banners = ABGachaBanner{}.CSV.substr(0, ABGachaBanner{}.CSV.find('"'));
  std::string timers = "BannerID,FreeSummonHourTimeInterval,RVSummonHourTimeInterval";
  SummonManager& manager = *engine::GameObject::Create("SummonManager")->AddComponent<SummonManager>();
  std::shared_ptr<RewardSO> table = ShippedBannerTable(items);
  for (int i = 0; i < 10; ++i) {
    const std::string id = "banner_" + std::to_string(i);
    // The first quote closes the line before and the second opens this one, so the text runs:
    // header", newline, "banner_0,120,...,0", newline, "banner_1,... The header has no opening
    // quote and the last row no closing one.
    banners += "\"\n\"" + id + ",120,1100,0.62,0.29,0.03,0,0,50,0,0,0,0,0";
    timers += "\"\n\"" + id + ",8,24";
    auto banner = std::make_shared<BannerSO>();
    banner->ID = id;
    // A clone for each banner, so the ten do not share one RewardSO while they are tuned.
    banner->BannerReward = table->Clone();
    banner->_summonX1Transactions = {std::make_shared<CurrencyTransaction>(gems, 100)};
    banner->_summonX10Transactions = {std::make_shared<CurrencyTransaction>(gems, 900)};
    manager._allBanners.push_back(banner);
  }
  const ABGachaTimers timerRecord;
  for (auto _ : state) {
    // Built anew in each pass so that reading the CSV texts is measured too. The manager and its
    // banners stay, so later passes tune banners that were tuned before.
    CSVGachaDataProvider provider(banners, timers);
    manager.Initialize(provider, timerRecord);
    benchmark::DoNotOptimize(provider.GetGachaBannerModifiers().data());
  }
}
BENCHMARK(BM_TuneTenBanners)->Unit(benchmark::kMicrosecond);

void BM_DropCategoriesOfFiveTablesOfFortyGears(benchmark::State& state) {
  BootedGame game("summon-categories");
  auto& items = *ContextLookup::Find<ItemService>();
  std::vector<ItemNames> ids;
  for (const ScriptableGear* gear : ContextLookup::Find<GearService>()->GearSettings()) ids.push_back(gear->Id);
  std::string text = R"({"$type": "RewardSO", "Id": "GearDummy", "ToggleRandom": true, "Drops": [)";
  for (int table = 0; table < 5; ++table) {
    text += std::string(table ? "," : "") + R"({"$type": "SimpleDrop", "Amount": 1, "Weight": 1, "Table": {
      "$type": "RewardSO", "Id": "GearDummy", "Drops": [)";
    // The index runs from 0 to 199 across the five tables and wraps at the number of ids: with 150
    // ids, table 3 and gear 30 give 150, which starts again at id 0. There must be at least one id
    // for the remainder to be defined.
    for (size_t gear = 0; gear < 40; ++gear)
      text += std::string(gear ? "," : "") + R"({"$type": "SimpleDrop", "Amount": 1, "Weight": 1, "Item": ")" +
              std::string(engine::json::EnumToString(ids[(table * 40 + gear) % ids.size()])) + "\"}";
    // Closes the inner list of drops, the inner table and the drop that holds it.
    text += "]}}";
  }
  BannerSO banner;
  banner.BannerReward = std::shared_ptr<RewardSO>(RewardSO::FromText(text + "]}", items));
  for (auto _ : state) benchmark::DoNotOptimize(banner.GetDropCategories());
}
BENCHMARK(BM_DropCategoriesOfFiveTablesOfFortyGears)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
