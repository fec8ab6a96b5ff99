// The purchase area of a shop item: the translated header on its button and
// the cells of what the product promises.
#include "game/shop/purchase/PurchaseView.h"

#include <gtest/gtest.h>

#include "game/items/ItemService.h"
#include "game/items/transactions/Transactions.h"
#include "game/meta/collection/ItemCatalogueSetup.h"
#include "support/EngineTest.h"

namespace {

constexpr const char* kCatalogue = R"({
  "Items": [
    {"$type": "CurrencySO", "Id": "BlueCoins", "SubType": "soft_currency", "Icon": "blue"},
    {"$type": "CurrencySO", "Id": "Diamonds", "SubType": "hard_currency", "Icon": "gems"}
  ]})";

class PurchaseViewTest : public testing_support::EngineTest {
 protected:
  // Has to run before the first fixture is built, because the items member parses its catalogue
  // during construction and needs the item types registered by then.
  static void SetUpTestSuite() { ItemCatalogueSetup::Register(); }
  // A cell with an amount text.
  static DropView* Cell(engine::GameObject& go) {
    auto* cell = go.AddComponent<DropView>();
    cell->_amount = go.AddComponent<engine::Text>();
    return cell;
  }
  // A started view whose button sells a product granting `result`.
  PurchaseView* Started(std::unique_ptr<ITransactionResult> result, std::string headerLoc = "") {
    auto product = std::make_shared<TransactionSO>();
    product->Transaction = std::make_shared<FreeTransaction>();
    product->Result = std::move(result);
    engine::GameObject* root = engine::GameObject::Create("PurchaseView");
    auto* button = engine::GameObject::Create("Button", &root->GetTransform())->AddComponent<PurchaseButton>();
    // The button gets its product through its settings, as a placed shop item would, and not
    // through a call to Initialize.
    button->_settings = product;
    auto* view = root->AddComponent<PurchaseView>();
    view->_headerLoc = std::move(headerLoc);
    view->PurchaseButton = button;
    view->_dropView = Cell(*engine::GameObject::Create("Single", &root->GetTransform()));
    view->_dropViewParent = &engine::GameObject::Create("Cells", &root->GetTransform())->GetTransform();
    view->_dropViewPrefab = &cellTemplate;
    // The components start in this frame, so every field above must be set before it. A view
    // without its button or cells at this point would have nothing to fill.
    Frame();
    return view;
  }
  static std::vector<std::string> CellTexts(const PurchaseView& view) {
    std::vector<std::string> texts;
    // Reads the cells in child order, so the expected texts also check the order of the drops.
    for (engine::Transform* child : view._dropViewParent->Children())
      texts.push_back(child->GetGameObject().GetComponent<DropView>()->_amount->GetText());
    return texts;
  }

  ItemService items{ItemServiceSO::FromText(kCatalogue)};
  // The views keep a pointer to this prefab, so it is a member of the fixture and not a local of
  // Started.
  engine::Prefab cellTemplate{"Cell", [](engine::GameObject& go) { Cell(go); }};
};

TEST_F(PurchaseViewTest, OneDropShowsInTheViewsOwnCellSeveralEachInANewCell) {
  PurchaseView* single = Started(std::make_unique<ClaimReward>(items.Get(ItemNames::Diamonds), 250), "l_not_enough");
  EXPECT_EQ(single->PurchaseButton->Header(), "Not enough");
  EXPECT_EQ(single->_dropView->_amount->GetText(), "250");
  // A single drop fills the view's own cell and adds no child under the cells' parent.
  EXPECT_TRUE(CellTexts(*single).empty());

  auto table = RewardSO::FromText(R"({"$type": "RewardSO", "DropStrategy": "Percentage", "Drops": [
      {"$type": "SimpleDrop", "Item": "BlueCoins", "Weight": -1, "Amount": 1200},
      {"$type": "SimpleDrop", "Item": "Diamonds", "Weight": -1, "Amount": 5}]})",
                                  items);
  ASSERT_TRUE(table);
  // Two drops give two new cells in the table's order, with 1200 shortened to 1.2K and 5 written
  // as it is.
  PurchaseView* bundle = Started(std::make_unique<RewardTransactionResult>(*table));
  EXPECT_EQ(bundle->PurchaseButton->Header(), "") << "no key leaves the header";
  EXPECT_EQ(CellTexts(*bundle), (std::vector<std::string>{"1.2K", "5"}));
  EXPECT_EQ(bundle->_dropView->_amount->GetText(), "") << "the single cell stays empty";
}

}  // namespace
