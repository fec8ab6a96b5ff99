// The sample shop screen on the served catalogue: its sections, product
// views and price buttons, the product counted as shown once per enabled
// period, and the inventory label following its item.
#include <gtest/gtest.h>

#include "engine/io/Resources.h"
#include "engine/platform/Store.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFixture.h"
#include "game/liveops/sample/GameShopUI.h"
#include "game/liveops/sample/InventoryLabel.h"
#include "game/liveops/sample/InventorySystem.h"
#include "game/liveops/sample/SampleTemplates.h"
#include "game/liveops/sdk/OrvaneLive.h"
#include "game/liveops/sdk/ShopManager.h"
#include "game/sdk/SessionContext.h"
#include "game/sdk/StoreTransactionPlatform.h"
#include "game/ui/screens/TemplateParts.h"
#include "support/CustomEvents.h"

namespace {

// Builds the sample shop's screens and product views from the served catalogue, drives them
// through their buttons and scroll events, and checks texts, visibility and the analytics events
// sent. The fixture owns the catalogue, sprite table and store platform, and hands the views
// pointers to the first two, so these must outlive the views. Product tests make single views
// directly under the UI root; the section test builds the whole shop and sets the live client's
// catalogue. A purchase is followed just to the point where the store holds an unfinished
// transaction.
class SampleShopViewsTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    StartPlayer();
    engine::Store::Settings store;
    store.initFrames = 0;
    // Two products with different prices, so a view that read the wrong product would show it.
    store.products = {{"com.brassmoor.gems.small", "€0.99", true}, {"com.brassmoor.bundle.builder", "€9.99", true}};
    engine::Store::Configure(std::move(store));
    platform = std::make_unique<StoreTransactionPlatform>();
    TransactionPlatform::Install(platform.get());
    std::string error;
    auto read = GameShop::Read(engine::Resources::ReadText("LiveOps/Served/Shops/default.json").value(), &error);
    // A fatal failure in SetUp keeps the test body from running, so no test works on an empty
    // catalogue.
    ASSERT_TRUE(read) << error;
    catalogue = std::move(*read);
    sprites.name = "test sprites";
    // Sprites are listed for two items. The bundle's third reward has none, which is why its line
    // is expected as "x1 " with nothing after the space.
    sprites.spriteEntries = {{"Icons/Items/Diamonds", "gems"}, {"Icons/Items/GreenCoins", "GreenCoins"}};
  }
  // Uninstalled before it is destroyed, as the registration holds a plain pointer to the platform.
  void TearDown() override {
    TransactionPlatform::Install(nullptr);
    platform.reset();
    UiTest::TearDown();
  }
  // Returns a reference into the catalogue, so there is no null to give back for an unknown id.
  // The exception fails the test and names the id.
  const Product& ProductOf(const std::string& id) const {
    for (const Product& product : catalogue.ShopProducts)
      if (product.id == id) return product;
    throw std::runtime_error("no product " + id);
  }
  template <class V>
  V* View(const engine::Prefab& prefab, const Product& product, engine::RectTransform* scrollView = nullptr) {
    // Initialization follows instantiation at once. The callback counts how often the view asks
    // for the loading screen, and a scroll view is passed just by the test that counts showings.
    auto* view = engine::Instantiate<V>(prefab, &Root());
    view->Init(product, &catalogue, [this] { ++loadingShown; }, scrollView, &sprites);
    return view;
  }
  static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->ActiveSelf(); }

  std::unique_ptr<StoreTransactionPlatform> platform;
  GameShop catalogue;
  SpriteDictionarySO sprites;
  int loadingShown = 0;
  testing_support::CustomEvents events;
};

TEST_F(SampleShopViewsTest, TheServedCatalogueGivesOneTitledSectionPerSectionInOrder) {
  engine::GameObject* go = Box("Shop", &Root(), {}, {640, 1100});
  SampleTemplates::BuildGameShop(*go);
  auto* shop = go->GetComponent<GameShopUI>();

  // Runs before the live client has a catalogue, so an empty shop has to be accepted without a
  // crash.
  shop->Init();
  EXPECT_TRUE(shop->Sections().empty()) << "no catalogue yet: \"No shop sections found\"";
  OrvaneLive::ShopManager().GameShop() = catalogue;
  // The second build must replace the first: sections left over would give four titles instead of
  // two. The frame in between lets the removed children disappear before they are counted.
  for (int build = 0; build < 2; ++build) {
    shop->Init();
    Frame();
    std::vector<std::string> titles;
    for (engine::Transform* child : shop->_sectionsContainer->Children())
      titles.push_back(child->GetGameObject().GetComponent<ShopSectionUI>()->_sectionTitleTxt->GetText());
    EXPECT_EQ(titles, (std::vector<std::string>{"Gems", "Bundles"})) << "build " << build << ": the old ones go";
  }
  EXPECT_EQ(shop->_shopNameTxt->GetText(), "Spring shop");
  EXPECT_FALSE(Shown(shop->_loadingScreen));
  EXPECT_NE(shop->Sections().front()->GetFirstProductContainer(), nullptr);

  // Reading the events also empties the list, so the two counted below come from opening and
  // closing alone.
  events.Sent();
  shop->OpenShop("MainMenuBtn", "Main Menu");
  EXPECT_TRUE(Shown(shop->_shopGO));
  EXPECT_EQ(OrvaneLive::ShopManager().GameShop().sourceId, "MainMenuBtn");
  EXPECT_EQ(OrvaneLive::ShopManager().GameShop().sourceName, "Main Menu");
  shop->_closeBtn->onClick.Invoke();
  EXPECT_FALSE(Shown(shop->_shopGO));
  const std::vector<engine::json::Json> sent = events.Sent();
  ASSERT_EQ(sent.size(), 2u);
  // Compares the whole text, so a missing, extra or reordered field fails as well.
  EXPECT_EQ(sent[0].dump(), R"({"shop_id":"spring_shop","shop_name":"Spring shop","shop_open_source_id":"MainMenuBtn",)"
                            R"("shop_open_source_name":"Main Menu","event":"shop_opened"})");
  EXPECT_EQ(sent[1]["event"], "shop_closed");
  EXPECT_EQ(sent[1]["shop_open_source_name"], "Main Menu") << "the source is kept until the next opening";
}

TEST_F(SampleShopViewsTest, ProductViewsShowTheirRewardsTheirFirstTagAndTheStorePrice) {
  auto* bundle = View<ProductBundleUI>(SampleTemplates::ProductBundle(), ProductOf("bundle_builder"));
  EXPECT_EQ(bundle->productNameTxt->GetText(), "Builder bundle");
  std::vector<std::string> rewards;
  for (engine::Transform* child : bundle->rewardsContainer->Children()) {
    auto* reward = child->GetGameObject().GetComponent<ProductRewardUI>();
    rewards.push_back(reward->amountTxt->GetText() + " " + reward->icon->sprite);
  }
  EXPECT_EQ(rewards, (std::vector<std::string>{"x300 Icons/Items/Diamonds", "x8000 Icons/Items/GreenCoins", "x1 "}));
  // The text's parent is the badge, so hiding it takes the background away together with the
  // label.
  EXPECT_FALSE(bundle->badgeTxt->GetTransform().Parent()->GetGameObject().ActiveSelf()) << "no tag, no badge";
  EXPECT_EQ(bundle->buttonProductUI->_iapTxt->GetText(), "€9.99");

  auto* single = View<ProductSingleUI>(SampleTemplates::ProductSingle(), ProductOf("gems_small"));
  EXPECT_TRUE(single->badgeTxt->GetTransform().Parent()->GetGameObject().ActiveSelf());
  EXPECT_EQ(single->badgeTxt->GetText(), "best_value");
  EXPECT_EQ(single->rewardNameTxt->GetText(), "gems") << "the catalogue's \"OCI.Gems\" is the game's gems";
  EXPECT_EQ(single->rewardAmountTxt->GetText(), "x100");
  EXPECT_EQ(single->rewardImg->sprite, "Icons/Items/Diamonds");

  // Discards the events of building the views, leaving the click's single event.
  events.Sent();
  single->buttonProductUI->_button->onClick.Invoke();
  EXPECT_EQ(loadingShown, 1);
  const std::vector<engine::json::Json> clicked = events.Sent();
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0]["event"], "shop_product_clicked");
  EXPECT_EQ(clicked[0]["shop_product_id"], "gems_small");
  EXPECT_EQ(clicked[0]["section_id"], "gems");
  EXPECT_EQ(clicked[0]["product_id"], "com.brassmoor.gems.small");
  EXPECT_FALSE(OrvanePimentra::SessionContextParameters().empty()) << "the click leaves the product as context";
  // The purchase reaches the store some frames after the click, so the test waits for it, for a
  // limited time.
  EXPECT_TRUE(RunUntil([] { return !engine::Store::UnfinishedTransactions().empty(); }, 10))
      << "the click starts the store's purchase of the product";
}

TEST_F(SampleShopViewsTest, APriceTypeIsReadWhateverItsCaseAndAnUnknownTypeSellsNothing) {
  const struct {
    const char* type;
    bool iap, ads, soft;
    const char* text;
  } cases[] = {
      {"IAP", true, false, false, "€0.99"},  {"iap", true, false, false, "€0.99"},
      {"Ads", false, true, false, "Watch Ad"}, {"SOFT", false, false, true, "SOFT"},
      {"coupon", false, false, false, ""},
  };
  for (const auto& c : cases) {
    // Works on a copy of the product, with the price type replaced by the row's spelling.
    Product product = ProductOf("gems_small");
    product.price->type = c.type;
    auto* view = View<ProductSingleUI>(SampleTemplates::ProductSingle(), product);
    ButtonProductUI& button = *view->buttonProductUI;
    EXPECT_EQ(Shown(button._iapGO), c.iap) << c.type;
    EXPECT_EQ(Shown(button._adsGO), c.ads) << c.type;
    EXPECT_EQ(Shown(button._softGO), c.soft) << c.type;
    // Takes the label of the one button part that should be visible. An unknown type has none, so
    // its text is compared as empty.
    const std::string text = c.iap ? button._iapTxt->GetText() : c.ads ? button._adsTxt->GetText()
                             : c.soft                          ? button._softTxt->GetText()
                                                               : "";
    EXPECT_EQ(text, c.text) << c.type;
    loadingShown = 0;
    button._button->onClick.Invoke();
    EXPECT_EQ(loadingShown, c.iap ? 1 : 0) << c.type << ": only a store price starts a purchase";
  }
  // Two of the five rows are store prices, "IAP" and "iap", so exactly two purchases must have
  // reached the store. A third would mean that another type had started one.
  EXPECT_TRUE(RunUntil([] { return engine::Store::UnfinishedTransactions().size() == 2; }, 10));
}

TEST_F(SampleShopViewsTest, AProductIsCountedShownOncePerEnabledPeriod) {
  engine::GameObject* viewport = Box("Viewport", &Root(), {}, {400, 400});
  engine::ScrollRect* scroll = TemplateParts::VerticalScrollView(*viewport, {400, 1200});
  // The view hangs under the UI root, not in the scrolled content, so the test places it by hand
  // relative to the viewport.
  auto* view = View<ProductSingleUI>(SampleTemplates::ProductSingle(), ProductOf("gems_small"), &RectOf(viewport));
  int shown = 0;
  auto counted = view->productShown.Subscribe([&](const Product& product) {
    EXPECT_EQ(product.id, "gems_small");
    ++shown;
  });
  // Moving alone is not enough: the view checks its visibility on the scroll event, so that is
  // raised after every move. The value passed with it is a dummy.
  auto moveTo = [&](engine::Vector2 at) {
    view->rectTransform->SetAnchoredPosition(at);
    scroll->onValueChanged.Invoke({0, 0});
  };
  Frame();
  EXPECT_EQ(shown, 1) << "inside the view at the end of its first frame";
  moveTo({0, 1000});
  moveTo({0, 0});
  EXPECT_EQ(shown, 1) << "out of the view and back again: still once";

  // Disabling ends the period and clears the mark that the product was counted.
  view->GetGameObject().SetActive(false);
  EXPECT_FALSE(view->IsCountedVisible());
  // The limit lies at 360. At 361 the product is just outside; at 359 one pixel overlaps, which is
  // enough to count as shown. It is moved while disabled, so that enabling it does not count at
  // the old place.
  moveTo({0, 361});  // its bottom 1 px above the view's top
  view->GetGameObject().SetActive(true);
  EXPECT_EQ(shown, 1) << "re-enabled outside the view";
  moveTo({0, 359});
  EXPECT_EQ(shown, 2) << "re-enabled, then scrolled into view: once more";
  moveTo({0, 0});
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(events.Count("shop_product_shown"), 2u) << "one event per counted showing";
}

TEST_F(SampleShopViewsTest, AnInventoryLabelFollowsItsItemWhateverTheCaseOfItsName) {
  // The inventory is static, so it is emptied to make the labels start from 0.
  InventorySystem::ClearInventory();
  auto* label = engine::Instantiate<InventoryLabel>(SampleTemplates::InventoryLabelOf("Gems"), &Root());
  auto* other = engine::Instantiate<InventoryLabel>(SampleTemplates::InventoryLabelOf("coins"), &Root());
  Frame();
  EXPECT_EQ(label->amountTxt->GetText(), "0") << "its count at start";
  EXPECT_EQ(label->itemIcon->sprite, "Icons/Items/Diamonds");
  // The label was made for "Gems" and the item is added as "gems". The second label watches
  // another item and shows that an update does not reach every label.
  InventorySystem::AddItem("gems", 5);
  EXPECT_EQ(label->amountTxt->GetText(), "5");
  EXPECT_EQ(other->amountTxt->GetText(), "0");
  // Taking the last piece drops the entry, yet the label must still hear of it, or it would stay
  // at 5.
  ASSERT_TRUE(InventorySystem::RemoveItem("gems", 5));
  EXPECT_EQ(label->amountTxt->GetText(), "0") << "the whole count removed";
  EXPECT_FALSE(InventorySystem::ContainsItem("gems"));
}

}  // namespace
