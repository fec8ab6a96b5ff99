/*
 * Checks how reward cells are chosen, filled and reused. A small database maps item kinds, and
 * single items as overrides, to template keys; the provider instantiates those templates under a
 * parent and takes cells back through Release. The templates are built in code, so the tests need
 * no assets. Counting instantiations and comparing addresses shows whether a cell was reused or
 * newly made.
 */
#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "game/items/ItemsTestSupport.h"
#include "game/items/views/RewardViewProvider.h"
#include "support/EngineTest.h"

namespace {

using namespace items_test;

// The coins and diamonds name no rarity while the gear does, which is what separates cells without
// a frame from cells with one. Both rarities share one frame template.
constexpr const char* kViewsCatalogue = R"({
  "Rarities": [{"Id": "common_rarity", "RewardBG": "Test/Frame"}, {"Id": "rare_rarity", "RewardBG": "Test/Frame"}],
  "Items": [
    {"$type": "CurrencySO", "Id": "BlueCoins", "SubType": "soft_currency", "Icon": "blue"},
    {"$type": "CurrencySO", "Id": "Diamonds", "SubType": "hard_currency", "Icon": "gems"},
    {"$type": "ScriptableGear", "Id": "GearArrow", "Multiplayable": false, "Rarity": "common_rarity", "Icon": "arrow"}
  ]})";

class RewardViewsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto view = [](const std::string& name) {
      return engine::Prefab{name, [](engine::GameObject& go) {
                              auto* cell = go.AddComponent<RewardView>();
                              cell->_amount = go.AddComponent<engine::Text>();
                            }};
    };
    engine::Templates::Register("Test/Cell", view("Cell"));
    engine::Templates::Register("Test/GemCell", view("GemCell"));
    engine::Templates::Register("Test/Frame", engine::Prefab{"Frame", [](engine::GameObject&) {}});
    RewardViewDatabaseSO database;
    database._views = {{Types::Currency, "Test/Cell"}, {Types::Gear, "Test/Cell"}};
    database._viewsOverride = {{ItemNames::Diamonds, "Test/GemCell"}};
    provider = std::make_unique<RewardViewProvider>(database);
    root = engine::GameObject::Create("Popup");
  }
  void TearDown() override {
    // The provider goes first, while the templates and the engine objects behind its views still
    // exist.
    provider.reset();
    engine::Templates::Clear();
    EngineTest::TearDown();
  }
  std::string Amount(RewardView* view) { return view->_amount->GetText(); }

  std::unique_ptr<ItemService> catalogue = MakeCatalogue(kViewsCatalogue);
  std::unique_ptr<RewardViewProvider> provider;
  engine::GameObject* root = nullptr;
};

TEST_F(RewardViewsTest, AReopenedFiftyRewardListInstantiatesNothingNew) {
  const ItemSO& gear = catalogue->Get(ItemNames::GearArrow);
  std::vector<RewardView*> views;
  int32_t afterFirst = 0;
  for (int opening = 0; opening < 100; ++opening) {
    for (int i = 0; i < 50; ++i) views.push_back(provider->GetView(gear, {}, &root->GetTransform()));
    if (opening == 0) afterFirst = provider->Instantiated();
    provider->Release(views);
    // Released views belong to the provider again. Keeping the old pointers would release them a
    // second time on the next opening, mixed with the newly fetched ones.
    views.clear();
  }
  EXPECT_EQ(afterFirst, 100) << "50 cells and 50 frames";
  EXPECT_EQ(provider->Instantiated(), afterFirst);
}

TEST_F(RewardViewsTest, TemplatesOptionsAndAmounts) {
  RewardView* gems = provider->GetView(catalogue->Get(ItemNames::Diamonds), {}, &root->GetTransform());
  EXPECT_EQ(gems->GetGameObject().GetName(), "GemCell(Clone)") << "the override wins over the kind";

  const RaritySO* rare = catalogue->GetRarity(1);
  // The options beat the item's own data: the icon replaces "arrow" and the rarity replaces
  // common_rarity. The leading null rarity is skipped, and the one after the icon comes too late.
  RewardView* gear = provider->GetView(
      catalogue->Get(ItemNames::GearArrow),
      {RarityOption{nullptr}, RarityOption{rare}, IconOption{"special"}, RarityOption{catalogue->GetRarity(0)}},
      &root->GetTransform());
  EXPECT_EQ(gear->Icon(), "special");
  EXPECT_EQ(gear->Rarity(), rare) << "the rarity a claim grants: the first option naming one";

  SimpleDrop fixed;
  fixed.Item = &catalogue->Get(ItemNames::BlueCoins);
  fixed.Amount = 3;
  EXPECT_EQ(Amount(provider->GetView(fixed, &root->GetTransform())), "3");
  AdvancedDrop ranged;
  ranged.Item = fixed.Item;
  ranged.Amount = DropRange(2, 5);
  // A range is shown with both bounds, whereas the fixed amount above gives a single number.
  EXPECT_EQ(Amount(provider->GetView(ranged, &root->GetTransform())), "2-5");
}

TEST_F(RewardViewsTest, NoFrameWithoutRarityAndReleasingTwiceIsHarmless) {
  RewardView* coins = provider->GetView(catalogue->Get(ItemNames::BlueCoins), {}, &root->GetTransform());
  EXPECT_EQ(coins->Rarity(), nullptr);
  EXPECT_EQ(coins->Background(), nullptr);
  RewardView* gear = provider->GetView(catalogue->Get(ItemNames::GearArrow), {}, &root->GetTransform());
  ASSERT_NE(gear->Background(), nullptr);
  provider->Release(gear);
  provider->Release(gear);
  provider->Release(nullptr);
  // The gear was released twice before this. Had the second release stored it again, both requests
  // would get the same cell, and two rewards would write to one label and one frame.
  RewardView* first = provider->GetView(catalogue->Get(ItemNames::GearArrow), {}, &root->GetTransform());
  RewardView* second = provider->GetView(catalogue->Get(ItemNames::GearArrow), {}, &root->GetTransform());
  EXPECT_NE(first, second) << "one idle view is handed out once";
  EXPECT_NE(first->Background(), second->Background());

  coins->Despawn();
  EXPECT_EQ(coins->GetTransform().Parent(), &root->GetTransform()) << "no game context: the view stays";
}

}  // namespace
