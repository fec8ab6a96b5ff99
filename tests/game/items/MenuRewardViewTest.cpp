/*
 * Runs the menu's reward preview and the chest popup against the shipped catalogue and view
 * templates. The fixture initializes the save records, registers the templates, starts a context
 * whose services include the two test classes below, and last builds the MenuRewardView by hand.
 * Each test sets the player's position with At, lets the view or popup fill itself, and then reads
 * its cells, the levels asked of TestFeatures and the number of cells instantiated so far. At has
 * to come before Initialize or Open, since the position decides what they show.
 */
#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CoreTestContext.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/data/CairnManager.h"
#include "game/data/DataTestSupport.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/ItemService.h"
#include "game/items/balancing/DataProvider.h"
#include "game/items/rewards/RewardSources.h"
#include "game/items/views/IFeatureViews.h"
#include "game/items/views/ItemViewTemplates.h"
#include "game/items/views/MenuRewardView.h"
#include "game/items/views/RewardPopup.h"
#include "game/items/views/RewardViewProvider.h"
#include "game/meta/collection/ItemCatalogueSetup.h"

namespace {

// A chapter of 5 levels whose feature views unlock at level 8.
class TestFeatures final : public Interfaces::IService, public IFeatureViews {
 public:
  std::string Name() const override { return "TestFeatures"; }
  bool IsInitialized() const override { return true; }
  engine::Task<> InitializeAsync(IInitializeData*) override { co_return; }
  int32_t TotalLevels() const override { return 5; }
  std::vector<const engine::Prefab*> GetUnlockedFeatureViewsPrefabsAtLevel(int32_t level) const override {
    // Levels without views are recorded too, so a test can check which level was asked and also
    // that no further question was made.
    asked.push_back(level);
    // The address is that of a member, so the result is valid only while this service lives.
    return level == 8 ? std::vector<const engine::Prefab*>{&view} : std::vector<const engine::Prefab*>{};
  }
  engine::Prefab view{"FeatureView", [](engine::GameObject&) {}};
  // Mutable because the query that fills it is const.
  mutable std::vector<int32_t> asked;
};

// Green coins stand for the chest-upgrade currency.
class TestChests final : public Interfaces::IService, public IDailyChestRewards {
 public:
  explicit TestChests(const ItemSO* upgrade) : upgrade(upgrade) {}
  std::string Name() const override { return "TestChests"; }
  bool IsInitialized() const override { return true; }
  engine::Task<> InitializeAsync(IInitializeData*) override { co_return; }
  void RegisterLevelChest(TransactionLocation) override {}
  void OnLevelLost() override {}
  // The empty list means that this service adds no chest drops of its own to a level.
  std::vector<std::unique_ptr<ItemDrop>> GetLevelDrops(int32_t) const override { return {}; }
  RewardAmountPair GetUpgradeCurrencyReward() const override { return {upgrade, 1}; }
  // Not owned: the fixture points it at a definition held by the item service.
  const ItemSO* upgrade;
};

// The shipped catalogue, reward tables and view templates, with the records
// of a session manager.
class MenuRewardViewTest : public data_testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    cairn = engine::GameObject::Create("CairnManager")->AddComponent<CairnManager>();
    auto init = cairn->InitializeAsync(nullptr);
    // The records in cairn are needed by the later steps, so its initialization is waited for
    // before the context is made.
    ASSERT_TRUE(PumpUntil([&] { return init.IsCompleted(); }));
    ASSERT_TRUE(ItemViewTemplates::RegisterAll());
    auto* object = engine::GameObject::Create("Context");
    auto* context = object->AddComponent<testing_support::CoreTestContext>();
    // Must be set before the wait below, during which startup fills the registry.
    context->registerServices = [this](Services::ServiceLocator& registry) {
      registry.Add(std::make_unique<RemoteConfigService>(1));
      registry.Add(std::make_unique<DataProvider>());
      ItemCatalogueSetup::Register();
      auto items = std::make_unique<ItemService>(ItemServiceSO::LoadAsset());
      // Taken while items still holds the service. The move on the next line passes on the pointer
      // and leaves the service where it is, so the reference stays valid for TestChests.
      const ItemSO& green = items->Get(ItemNames::GreenCoins);
      registry.Add(std::move(items));
      registry.Add(std::make_unique<TestChests>(&green));
      auto stub = std::make_unique<TestFeatures>();
      // The plain pointer is kept before ownership goes to the registry, so tests can read the
      // levels asked.
      features = stub.get();
      registry.Add(std::move(stub));
    };
    ASSERT_TRUE(RunUntil([&] { return context->Startup().Valid() && context->Startup().IsCompleted(); }));
    engine::GameObject* panel = engine::GameObject::CreateWith<engine::RectTransform>("Panel");
    view = panel->AddComponent<MenuRewardView>();
    // The view is added to a bare panel, so its container and chest object are set here, before
    // Initialize uses them.
    view->_container = &panel->GetTransform();
    view->_finalChestContainer = engine::GameObject::Create("FinalChest", &panel->GetTransform());
  }
  void TearDown() override {
    // The template registry is static, so it is emptied for the next test, whose SetUp registers
    // the templates again.
    engine::Templates::Clear();
    DataTest::TearDown();
  }
  // The level counts from 0 within the chapter, so in a chapter of 5 the last one is 4. The wins
  // are stored in AnalyticsTracking, separately from the level.
  void At(int32_t levelInChapter, int32_t levelsWon) {
    cairn->GetData<GameVariables>()->Level = levelInChapter;
    cairn->GetData<GameParams>()->AnalyticsTracking = levelsWon;
  }

  CairnManager* cairn = nullptr;
  TestFeatures* features = nullptr;
  MenuRewardView* view = nullptr;
};

TEST_F(MenuRewardViewTest, TheLastLevelOfAChapterShowsTheFinalChestAndNoFeatureViews) {
  // Level 2 is not the last of the chapter, so the chest stays hidden. With 7 wins the features
  // are asked for level 8, the one TestFeatures answers.
  At(2, 7);
  view->Initialize();
  EXPECT_FALSE(view->RewardViews().empty()) << "what a win of level 7 can drop";
  EXPECT_FALSE(view->_finalChestContainer->ActiveSelf());
  EXPECT_EQ(view->AdditionalViews(), 1u) << "the features of the level after";
  EXPECT_EQ(features->asked, std::vector<int32_t>{8});
  bool green = false;
  for (RewardView* cell : view->RewardViews()) {
    green |= cell->Item()->Id == ItemNames::GreenCoins;
    // Compares two conditions, so it fails when green coins show a number and also when another
    // item shows a question mark.
    EXPECT_EQ(cell->_amount->GetText() == "?", cell->Item()->Id == ItemNames::GreenCoins)
        << "the chest-upgrade currency's amount is not known yet: " << engine::json::EnumToString(cell->Item()->Id);
  }
  // Without a green cell the loop could pass with no question mark seen, so its presence is
  // checked apart.
  EXPECT_TRUE(green);

  // Both numbers are taken before the rebuild. The wins stay at 7, so as many cells are expected
  // again, with no new ones instantiated.
  size_t cells = view->RewardViews().size();
  int32_t made = BaseGameContext::Get<ItemService>()->RewardViews().Instantiated();
  At(4, 7);
  view->Initialize();
  EXPECT_TRUE(view->_finalChestContainer->ActiveSelf());
  EXPECT_EQ(view->AdditionalViews(), 0u);
  // Still the one entry from the first call: on the last level the features are not asked at all.
  EXPECT_EQ(features->asked.size(), 1u);
  EXPECT_EQ(view->RewardViews().size(), cells);
  EXPECT_EQ(BaseGameContext::Get<ItemService>()->RewardViews().Instantiated(), made)
      << "rebuilding reuses the pooled cells";
}

// The chest popup previews the next chapter chest and the features of the
// level the chest comes with: levels of the chapter + levels won - level.
TEST_F(MenuRewardViewTest, TheChestPopupPreviewsTheNextChapterChest) {
  // In numbers, 5 levels + 5 won - 2 = 8, the level for which TestFeatures has a view.
  At(2, 5);
  // Find relies on the templates that SetUp registered.
  auto* popup = engine::Instantiate<ChestRewardPopup>(*engine::Templates::Find("Views/PopUps/ChestRewardPopup"));
  ASSERT_NE(popup, nullptr);
  popup->Open(std::make_shared<TypedPopupData<ChestRewardPopup>>());
  size_t drops = popup->RewardViews().size();
  EXPECT_GT(drops, 0u) << "the drops of chapter chest 0";
  EXPECT_EQ(features->asked, std::vector<int32_t>{8});
  EXPECT_EQ(popup->AdditionalViews(), 1u);
  popup->Close();
  EXPECT_TRUE(popup->RewardViews().empty());
  EXPECT_EQ(popup->AdditionalViews(), 0u);
  // Counted after closing, so the cells of the first opening are free for reuse and the second
  // opening must not add to the number.
  int32_t made = BaseGameContext::Get<ItemService>()->RewardViews().Instantiated();
  popup->Open(std::make_shared<TypedPopupData<ChestRewardPopup>>());
  EXPECT_EQ(popup->RewardViews().size(), drops);
  EXPECT_EQ(BaseGameContext::Get<ItemService>()->RewardViews().Instantiated(), made) << "opened again: pooled";
}

}  // namespace
