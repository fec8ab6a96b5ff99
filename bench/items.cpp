// The items' hot paths: count formatting, balancing reads, loading a
// balancing document of 300 entities, and the claim of a three-deep nested
// drop table rolled 100 times (processors that only count).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "game/items/ItemService.h"
#include "game/items/NumberExtension.h"
#include "game/items/balancing/EntityDataProvider.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/meta/collection/ItemCatalogueSetup.h"

namespace {

void BM_Format(benchmark::State& state) {
  const double values[] = {0, 7, 999.99, 1234, 2010, 1234567, 2.5e9, 7.3e15, 1e46, -1500};
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NumberExtension::Format(values[i % 10], static_cast<int32_t>(i % 3)));
    ++i;
  }
}
BENCHMARK(BM_Format);

// A document of `entities` gears, each with the combat, troop, gear and spawner components.
std::string Document(int entities) {
  std::string out = R"({"Datas": [)";
  auto gears = ItemNamesHelper::GetGearList();
  for (int i = 0; i < entities; ++i) {
    ItemNames id = gears[static_cast<size_t>(i) % gears.size()];
    out += (i ? "," : "") + std::string(R"({"Id": )") + std::to_string(static_cast<int32_t>(id)) +
           R"(, "Components": [
      {"$type": "Gameplay._Data.CombatComponent, Brassmoor", "CritChance": 0.05, "CritMultiplier": 1.5,
       "CombatScore": 1, "DamageShare": 0.5, "BudgetScore": 10},
      {"$type": "Gameplay._Data.TroopComponent, Brassmoor", "TroopCategory": "Grunt", "AttackRange": 0.6,
       "DelayBetweenAttacks": 1, "Knockback": 0.2, "MeleeCleaveRange": 0, "MovementSpeedMultiplier": 1,
       "MaxNumberOfEnemiesHitInMeleeCleave": 1, "DamageWhenReachingOtherSide": 1, "HealthShare": 2,
       "Mobility": "Ground", "TargetMobility": "Ground", "FreezeResistance": 0, "StunResistance": 0,
       "ExecutionResistance": 0, "PossessionImmune": false},
      {"$type": "Gameplay._Data.GearComponent, Brassmoor", "ProductionAddition": 0, "ProductionRequirement": 3,
       "Cooldown": 0.5, "Cost": 10},
      {"$type": "Gameplay._Data.SpawnerComponent, Brassmoor", "OnlySpawnWhenEnemiesExist": false,
       "OnlySpawnWhenAlliesExist": false, "LimitLock": -1}]})";
  }
  return out + "]}";
}

void BM_BalancingGet(benchmark::State& state) {
  EntityDataProvider store;
  store.Load(Document(150));
  auto gears = ItemNamesHelper::GetGearList();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.Get<GearComponent>(gears[i % 150]).Cost);
    ++i;
  }
}
BENCHMARK(BM_BalancingGet);

void BM_BalancingLoad300(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  std::string text = Document(300);
  for (auto _ : state) {
    EntityDataProvider store;
    store.Load(text);
    benchmark::DoNotOptimize(store);
  }
  state.SetLabel(std::to_string(text.size() / 1024) + " KiB");
}
BENCHMARK(BM_BalancingLoad300)->Unit(benchmark::kMillisecond);

class CountingProcessor final : public IItemSystem {
 public:
  explicit CountingProcessor(Types type) : _type(type) {}
  Types Type() const override { return _type; }
  void Claim(const ItemSO&, double amount, const RewardOptionList& options,
             const RegisterRewardData& registerReward) override {
    registerReward({nullptr, amount, options});
  }

 private:
  Types _type;
};

std::unique_ptr<RewardSO> Level(const ItemService& catalogue, int depth) {
  auto table = std::make_unique<RewardSO>();
  for (ItemNames id : {ItemNames::BlueCoins, ItemNames::Diamonds, ItemNames::GearArrow, ItemNames::GearBone}) {
    auto drop = std::make_unique<AdvancedDrop>();
    drop->Item = &catalogue.Get(id);
    drop->Weight = 1;
    drop->Amount = {1, 4};
    table->Drops.push_back(std::move(drop));
  }
  if (depth > 1) {
    auto nested = std::make_unique<AdvancedDrop>();
    nested->Table = Level(catalogue, depth - 1);
    nested->Item = nested->Table.get();
    nested->Weight = -1;
    nested->Amount = {1, 3};
    table->Drops.push_back(std::move(nested));
  }
  return table;
}

void BM_ClaimNestedTable(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  ItemCatalogueSetup::Register();
  ItemService catalogue(ItemServiceSO::FromText(R"({"Items": [
      {"$type": "CurrencySO", "Id": "BlueCoins"}, {"$type": "CurrencySO", "Id": "Diamonds"},
      {"$type": "ScriptableGear", "Id": "GearArrow"}, {"$type": "ScriptableGear", "Id": "GearBone"}]})"));
  CountingProcessor currencies(Types::Currency), gears(Types::Gear);
  catalogue.Reward().RegisterClaimProcessor(currencies);
  catalogue.Reward().RegisterClaimProcessor(gears);
  engine::SeededRandom seeded(7);
  EngineRewardRandom random(seeded);
  catalogue.Reward().SetRandom(random);
  auto table = Level(catalogue, 3);
  size_t granted = 0;
  for (auto _ : state) granted += catalogue.Reward().Claim(*table, 100, TransactionLocation::Summon).size();
  state.counters["grants"] = benchmark::Counter(static_cast<double>(granted), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ClaimNestedTable)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
