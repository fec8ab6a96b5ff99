// Reward tables, chapter walks and pooled reward views: a level's pending
// rewards, the chapter of a far flat level index over 11 chapters, a
// 50-reward list shown and released 100 times, and the shipped reward popup
// opened 100 times with 50 rewards.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Templates.h"
#include "engine/loop/Application.h"
#include "engine/loop/Player.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "game/kernel/BaseGameContext.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/config/records/CollectionRecords.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/core/config/records/RewardRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/records/RewardsSave.h"
#include "game/items/ItemService.h"
#include "game/items/chapters/ChaptersProgressionSettings.h"
#include "game/items/rewards/RewardProvider.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/items/views/ItemViewTemplates.h"
#include "game/items/views/RewardPopup.h"
#include "game/items/views/RewardViewProvider.h"
#include "game/meta/collection/ItemCatalogueSetup.h"
#include "tests/game/items/ItemsTestSupport.h"

namespace {

void BM_GivePendingLevelReward(benchmark::State& state) {
  ItemCatalogueSetup::Register();
  ItemService catalogue(ItemServiceSO::LoadAsset());
  (void)catalogue.InitializeAsync(nullptr);
  RewardsSave save;
  GameParams params;
  catalogue.Reward().SetRecordSource([&save] { return &save; });
  RemoteConfigService configs;
  items_test::RegisterRewardRecords(configs);
  RewardLinks links;
  links.catalogue = [&catalogue] { return &catalogue; };
  links.currencies = [] { return nullptr; };
  links.dummyDrops = [] { return nullptr; };
  RewardProvider provider(links, [&params] { return &params; });
  provider.Load(configs);
  int32_t level = 0;
  for (auto _ : state) {
    provider.GivePendingLevelReward(level % 1000, level % 2 == 0, TransactionLocation::LevelWinningRewards);
    ++level;
    save.PendingReward.clear();
  }
}
BENCHMARK(BM_GivePendingLevelReward)->Unit(benchmark::kMicrosecond);

void BM_GetWorldIndexForLevel(benchmark::State& state) {
  ChaptersProgressionSettings progression;
  for (int32_t c = 0; c < 11; ++c) {
    ChapterSettings chapter;
    chapter.Levels.resize(static_cast<size_t>(10 + c));
    progression.chapters.push_back(chapter);
  }
  for (auto _ : state) benchmark::DoNotOptimize(progression.GetWorldIndexForLevel(1'000'000));
}
BENCHMARK(BM_GetWorldIndexForLevel)->Unit(benchmark::kMicrosecond);

// Counter "instantiated": templates made over all 100 openings (50 cells, 50 frames).
void BM_RewardListReopened(benchmark::State& state) {
  engine::Templates::Register("Bench/Cell",
                              engine::Prefab{"Cell", [](engine::GameObject& go) { go.AddComponent<RewardView>(); }});
  engine::Templates::Register("Bench/Frame", engine::Prefab{"Frame", [](engine::GameObject&) {}});
  ItemCatalogueSetup::Register();
  ItemService catalogue(ItemServiceSO::LoadAsset());
  (void)catalogue.InitializeAsync(nullptr);
  for (const auto& rarity : catalogue.Settings().Rarities) rarity->RewardBG = "Bench/Frame";
  const ItemSO& gear = catalogue.Get(ItemNames::GearDummy);
  int32_t instantiated = 0;
  for (auto _ : state) {
    RewardViewDatabaseSO database;
    database._views = {{Types::Gear, "Bench/Cell"}};
    RewardViewProvider provider(database);
    engine::GameObject* root = engine::GameObject::Create("Popup");
    std::vector<RewardView*> views;
    for (int opening = 0; opening < 100; ++opening) {
      for (int i = 0; i < 50; ++i) views.push_back(provider.GetView(gear, {}, &root->GetTransform()));
      provider.Release(views);
      views.clear();
    }
    instantiated = provider.Instantiated();
    engine::Object::Destroy(root);
  }
  state.counters["instantiated"] = instantiated;
  engine::Templates::Clear();
}
BENCHMARK(BM_RewardListReopened)->Unit(benchmark::kMillisecond);

// A context holding only the shipped catalogue, whose provider the popup uses.
class CatalogueContext final : public BaseGameContext {
 protected:
  engine::Task<> InitializeAsync() override {
    ItemCatalogueSetup::Register();
    Registry().Add(std::make_unique<ItemService>(ItemServiceSO::LoadAsset()));
    co_await Registry().InitializeAsync(nullptr);
  }
};

class GrantedItem final : public Items::Item {
 public:
  explicit GrantedItem(const ItemSO& settings) : _settings(settings) {}
  const ItemSO* Settings() const override { return &_settings; }

 private:
  const ItemSO& _settings;
};

// Counters "first" (templates made by the first opening: 50 cells and their
// frames) and "after_first" (made by the 99 openings after it; 0 when pooled).
void BM_RewardPopupReopened(benchmark::State& state) {
  engine::ResetEngine();
  engine::ManualClock clock;
  engine::Time::SetClock(&clock);
  engine::Player player;
  auto frame = [&] {
    clock.Advance(0.2);
    player.RunFrame();
  };
  ItemViewTemplates::RegisterAll();
  auto* context = engine::GameObject::Create("Context")->AddComponent<CatalogueContext>();
  while (!context->Startup().Valid() || !context->Startup().IsCompleted()) frame();
  auto* items = BaseGameContext::Get<ItemService>();
  std::vector<RewardData> rewards;
  for (int i = 0; i < 50; ++i)
    rewards.push_back({std::make_shared<GrantedItem>(items->Get(i % 2 ? ItemNames::GearDummy : ItemNames::BlueCoins)),
                       10, {}});
  auto* popup = engine::Instantiate<RewardPopup>(*engine::Templates::Find("Views/PopUps/RewardPopup"));
  int32_t first = 0, afterFirst = 0;
  for (auto _ : state) {
    for (int opening = 0; opening < 100; ++opening) {
      popup->Open(std::make_shared<TypedPopupData<RewardPopup>>());
      popup->Initialize(rewards);
      while (popup->Views().size() < rewards.size()) frame();
      popup->Close();
      if (opening == 0) first = items->RewardViews().Instantiated();
    }
    afterFirst = items->RewardViews().Instantiated() - first;
  }
  state.counters["first"] = first;
  state.counters["after_first"] = afterFirst;
  engine::ResetEngine();
  engine::Templates::Clear();
  engine::Time::SetClock(nullptr);
}
BENCHMARK(BM_RewardPopupReopened)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
