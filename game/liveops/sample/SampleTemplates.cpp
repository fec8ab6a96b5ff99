/*
 * Builds in code the prefabs that the sample's popups, shop, badges and inventory labels are made
 * from. Each builder sizes a root object, adds the view component and stores the child objects it
 * makes in that component's fields, so the view later finds its parts without searching by name.
 * Small builders for price buttons, rows, reward cells and loading screens are shared by the
 * larger ones. The functions in SampleTemplates hand the results out: popups as a list, badges by
 * filling the configuration, the rest as prefabs or a filled object. A field a builder leaves
 * unset stays empty in the view, so a new view field needs its line here too.
 */
#include "game/liveops/sample/SampleTemplates.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "game/liveops/sample/GameShopUI.h"
#include "game/liveops/sample/InventoryLabel.h"
#include "game/liveops/sample/OfferBadges.h"
#include "game/liveops/sample/OfferPopups.h"
#include "game/liveops/sample/UIOffersConfigSO.h"
#include "game/liveops/sample/WheelOfFortune.h"
#include "game/ui/screens/TemplateParts.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using TemplateParts::At;
using TemplateParts::ButtonAt;
using TemplateParts::ButtonChild;
using TemplateParts::Child;
using TemplateParts::Fill;
using TemplateParts::RectOf;
using TemplateParts::TextAt;
using TemplateParts::TextChild;
using TemplateParts::UiPrefab;

constexpr engine::Color kPanel{0.16f, 0.18f, 0.26f};
// Black with an alpha of 0.6, so the panel under a loading screen stays visible.
constexpr engine::Color kShade{0, 0, 0, 0.6f};

// A price button: the store's price (or "FREE"), an amount of currency, or a video.
OfferPurchaseBtnUI* PriceButton(GameObject& parent, const char* name, Vector2 position) {
  GameObject* go = At(parent, name, position, {220, 70});
  auto* price = go->AddComponent<OfferPurchaseBtnUI>();
  go->AddComponent<engine::Image>()->sprite = "LiveOps/PriceButton";
  price->_button = go->AddComponent<engine::Button>();
  // Store, Currency and Video are three faces of the same size, stacked under one button.
  // OfferPurchaseBtnUI::Setup picks the face to show once it gets a price; all three are left
  // active here.
  GameObject* store = Child(*go, "Store", {220, 70});
  price->_iapObject = store;
  price->_priceText = TextChild(*store, "Price");
  price->_oldPriceText = TextAt(*store, "OldPrice", {0, 45});
  GameObject* currency = Child(*go, "Currency", {220, 70});
  price->_virtualCurrencyObject = currency;
  price->_currencyAmountText = TextChild(*currency, "Amount");
  GameObject* video = Child(*go, "Video", {220, 70});
  video->AddComponent<engine::Image>()->sprite = "LiveOps/WatchVideo";
  price->_rewardedVideoObject = video;
  return price;
}

// Shared by the single offer popup and both kinds of row in a set, so a change of its 90 by 110
// size affects how many cells fit in each of their rows.
engine::Prefab RewardCell() {
  return UiPrefab("RewardCell", [](GameObject& go) {
    RectOf(go).SetSizeDelta({90, 110});
    auto* cell = go.AddComponent<OfferPopupItemUI>();
    cell->_icon = At(go, "Icon", {0, 15}, {80, 80})->AddComponent<engine::Image>();
    cell->_amountText = TextAt(go, "Amount", {0, -40});
  });
}

GameObject* Row(GameObject& parent, const char* name, Vector2 size, float spacing) {
  GameObject* row = Child(parent, name, size);
  auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = spacing;
  // The group only places its children: with expansion and control off, cells keep the size their
  // own prefab gives them and sit `spacing` apart.
  layout->childForceExpandWidth = false;
  layout->childControlWidth = false;
  layout->childControlHeight = false;
  return row;
}

GameObject* Loading(GameObject& go) {
  // Copies the parent's size as it is now, so the parent must be sized before this call; a later
  // resize would leave part of it uncovered.
  GameObject* loading = Child(go, "Loading", RectOf(go).SizeDelta());
  Fill(*loading, kShade);
  // Starts hidden; the views turn it on while a purchase runs.
  loading->SetActive(false);
  return loading;
}

void BuildOfferPopup(GameObject& go) {
  RectOf(go).SetSizeDelta({600, 800});
  Fill(go, kPanel);
  auto* popup = go.AddComponent<OfferPopupUI>();
  popup->_illustration = At(go, "Illustration", {0, 220}, {560, 260})->AddComponent<engine::Image>();
  popup->_title = TextAt(go, "Title", {0, 370});
  GameObject* discount = At(go, "Discount", {-220, 330}, {120, 60});
  discount->AddComponent<engine::Image>()->sprite = "LiveOps/DiscountRibbon";
  popup->_discountObject = discount;
  popup->_discountText = TextChild(*discount, "Text");
  GameObject* multiplier = At(go, "Multiplier", {220, 330}, {100, 60});
  popup->_multiplierObject = multiplier;
  popup->_multiplierText = TextChild(*multiplier, "Text");
  GameObject* countdown = At(go, "Countdown", {0, 60}, {300, 40});
  popup->_countdown = countdown->AddComponent<Countdown>();
  popup->_countdown->_countdownText = TextChild(*countdown, "Time");
  // Cells 90 wide with gaps of 10 take 490 for five, which fits in 540; a sixth would need 590.
  GameObject* rewards = Row(go, "Rewards", {540, 120}, 10);
  RectOf(*rewards).SetAnchoredPosition({0, -60});
  popup->_rewardsContainer = &rewards->GetTransform();
  popup->_rewardCellTemplate = RewardCell();
  popup->_priceButton = PriceButton(go, "PriceButton", {0, -260});
  // These three fields point at parts of the price button rather than at objects of their own, so
  // the price button has to be built first and a change made through either field shows in both.
  popup->_purchaseButton = popup->_priceButton->_button;
  popup->_currentPrice = popup->_priceButton->_priceText;
  popup->_oldPrice = popup->_priceButton->_oldPriceText;
  popup->_closeButton = ButtonAt(go, "CloseButton", {260, 360});
  popup->_loadingScreen = Loading(go);
}

// One offer of a set. Its cells share the row with the price button, so they get 300 of the 560
// width: three cells with gaps of 6 take 282, a fourth would need 378.
engine::Prefab SetRow() {
  return UiPrefab("OfferRow", [](GameObject& go) {
    RectOf(go).SetSizeDelta({560, 150});
    Fill(go, {0.22f, 0.25f, 0.34f});
    auto* row = go.AddComponent<TWOPOItemUI>();
    row->_title = TextAt(go, "Title", {-170, 50});
    GameObject* cells = Row(go, "Cells", {300, 110}, 6);
    RectOf(*cells).SetAnchoredPosition({-110, -15});
    row->_cellsContainer = &cells->GetTransform();
    row->_rewardCellTemplate = RewardCell();
    row->_priceButton = PriceButton(go, "PriceButton", {160, 0});
  });
}

// Same size and cell area as an offer's row, so it lines up in the column. It has no title, and
// its own colour sets it apart.
engine::Prefab BuyAllRow() {
  return UiPrefab("BuyAllRow", [](GameObject& go) {
    RectOf(go).SetSizeDelta({560, 150});
    Fill(go, {0.36f, 0.28f, 0.12f});
    auto* row = go.AddComponent<BuyAllPOItemUI>();
    GameObject* cells = Row(go, "Cells", {300, 110}, 6);
    RectOf(*cells).SetAnchoredPosition({-110, 0});
    row->_cellsContainer = &cells->GetTransform();
    row->_rewardCellTemplate = RewardCell();
    row->_priceButton = PriceButton(go, "PriceButton", {160, 0});
  });
}

void BuildSetPopup(GameObject& go) {
  RectOf(go).SetSizeDelta({600, 800});
  Fill(go, kPanel);
  auto* popup = go.AddComponent<TwoThreePOPopupUI>();
  // Rows are 150 high with gaps of 10, so three offers and the row that buys them all take 630 of
  // the 660.
  GameObject* rows = Child(go, "Rows", {560, 660});
  auto* column = rows->AddComponent<engine::VerticalLayoutGroup>();
  column->spacing = 10;
  column->childForceExpandHeight = false;
  column->childControlHeight = false;
  column->childControlWidth = false;
  popup->_rowsContainer = &rows->GetTransform();
  // Rows are stored as prefabs, not built into the popup, because their number depends on the set;
  // TwoThreePOPopupUI::Setup makes them.
  popup->_rowTemplate = SetRow();
  popup->_buyAllRowTemplate = BuyAllRow();
  popup->_closeButton = ButtonAt(go, "CloseButton", {260, 360});
  popup->_loadingScreen = Loading(go);
}

engine::Prefab Slice() {
  return UiPrefab("Slice", [](GameObject& go) {
    // As large as the wheel's disc, so slices placed at its centre cover the same square and can
    // differ by rotation alone.
    RectOf(go).SetSizeDelta({500, 500});
    auto* pie = go.AddComponent<WheelPie>();
    pie->_sliceImage = go.AddComponent<engine::Image>();
    pie->_sliceImage->sprite = "LiveOps/WheelSlice";
    // Icon and label hang under a pivot of the slice's full size, so turning the pivot swings both
    // around the slice's centre without turning the slice image.
    GameObject* content = Child(go, "Content", {500, 500});
    pie->_contentPivot = &content->GetTransform();
    pie->_icon = At(*content, "Icon", {0, 170}, {70, 70})->AddComponent<engine::Image>();
    pie->_label = TextAt(*content, "Label", {0, 120});
  });
}

void BuildWheel(GameObject& go) {
  RectOf(go).SetSizeDelta({640, 1000});
  Fill(go, kPanel);
  auto* wheel = go.AddComponent<WheelOfFortune>();
  GameObject* disc = At(go, "Wheel", {0, 180}, {500, 500});
  wheel->_wheel = &disc->GetTransform();
  wheel->_sliceTemplate = Slice();
  wheel->_sliceColors = {{0.93f, 0.33f, 0.31f}, {0.98f, 0.77f, 0.25f}, {0.29f, 0.62f, 0.93f}};
  // A child of the panel, not of the disc, so it stays in place when the disc turns.
  At(go, "Pointer", {0, 445}, {40, 50})->AddComponent<engine::Image>()->sprite = "LiveOps/WheelPointer";
  wheel->_spinButton = ButtonAt(go, "SpinButton", {0, -150});
  // Hiding this area takes the reward line, the reroll label and button and the limit text with
  // it. The purchase label and button belong to the panel and stay.
  GameObject* bottom = At(go, "Bottom", {0, -300}, {600, 300});
  wheel->_bottomArea = bottom;
  wheel->_rewardLineText = TextAt(*bottom, "RewardLine", {0, 120});
  wheel->_purchaseLabel = TextAt(go, "PurchaseLabel", {-150, -380});
  wheel->_purchaseButton = PriceButton(go, "PurchaseButton", {-150, -440});
  // Positions here are relative to Bottom, which lies at -300: -80 and -140 become -380 and -440
  // in the panel, level with the purchase label and button.
  wheel->_rerollLabel = TextAt(*bottom, "RerollLabel", {150, -80});
  wheel->_rerollButton = PriceButton(*bottom, "RerollButton", {150, -140});
  GameObject* limit = At(*bottom, "RerollLimit", {0, 40}, {560, 50});
  wheel->_rerollLimitObject = limit;
  wheel->_rerollLimitText = TextChild(*limit, "Text");
  GameObject* window = At(go, "RewardWindow", {0, 0}, {500, 400});
  Fill(*window, {0.1f, 0.1f, 0.14f});
  wheel->_rewardWindow = window;
  wheel->_rewardWindowText = TextAt(*window, "Text", {0, -80});
  wheel->_rewardWindowIcon = At(*window, "Icon", {0, 60}, {120, 120})->AddComponent<engine::Image>();
  wheel->_rewardWindowCloseButton = ButtonAt(*window, "CloseButton", {0, -160});
  wheel->_closeButton = ButtonAt(go, "CloseButton", {290, 470});
  wheel->_loadingScreen = Loading(go);
}

// The parts both kinds of product view share: name, badge, price button.
void BuildProduct(GameObject& go, ProductUI& product) {
  // The caller adds its own ProductUI subclass to `go` first and passes it in, so this function
  // fills only the common fields and adds no view itself.
  RectOf(go).SetSizeDelta({260, 320});
  Fill(go, {0.22f, 0.25f, 0.34f});
  product.rectTransform = &RectOf(go);
  product.productNameTxt = TextAt(go, "Name", {0, 130});
  GameObject* badge = At(go, "Badge", {90, 150}, {100, 40});
  badge->AddComponent<engine::Image>()->sprite = "LiveOps/Badge";
  product.badgeTxt = TextChild(*badge, "Tag");
  GameObject* buttonObject = At(go, "Price", {0, -120}, {200, 60});
  auto* button = buttonObject->AddComponent<ButtonProductUI>();
  buttonObject->AddComponent<engine::Image>()->sprite = "LiveOps/PriceButton";
  button->_button = buttonObject->AddComponent<engine::Button>();
  // Three stacked faces as in PriceButton, but for ButtonProductUI, which has a text for each, the
  // one for ads included.
  button->_iapGO = Child(*buttonObject, "Store", {200, 60});
  button->_iapTxt = TextChild(*button->_iapGO, "Text");
  button->_adsGO = Child(*buttonObject, "Ads", {200, 60});
  button->_adsTxt = TextChild(*button->_adsGO, "Text");
  button->_softGO = Child(*buttonObject, "Soft", {200, 60});
  button->_softTxt = TextChild(*button->_softGO, "Text");
  product.buttonProductUI = button;
}

template <class P>
PopupTemplate Template(const char* name, void (*build)(GameObject&)) {
  // P must be the component that `build` adds to the object; the compiler does not check that the
  // two match. `build` is a plain function pointer, so a lambda with captures cannot be passed.
  return PopupTemplate::Of<P>(UiPrefab(name, build));
}

}  // namespace

namespace SampleTemplates {

std::vector<PopupTemplate> Popups() {
  return {Template<OfferPopupUI>("OfferPopup", BuildOfferPopup),
          Template<TwoThreePOPopupUI>("OffersSetPopup", BuildSetPopup),
          Template<WheelOfFortune>("WheelOfFortune", BuildWheel)};
}

// A titled row of products. Views 260 wide with gaps of 20 take 540 for two, which fits in 560; a
// third would need 820.
engine::Prefab ShopSection() {
  return UiPrefab("ShopSection", [](GameObject& go) {
    RectOf(go).SetSizeDelta({560, 400});
    auto* section = go.AddComponent<CatalogueSectionUI>();
    section->_sectionTitleTxt = TextAt(go, "Title", {0, 175});
    GameObject* products = Row(go, "Products", {560, 330}, 20);
    RectOf(*products).SetAnchoredPosition({0, -25});
    // The view takes a list of containers; this template supplies a single one.
    section->ProductContainers.emplace_back(&products->GetTransform());
  });
}

engine::Prefab ProductBundle() {
  return UiPrefab("ProductBundle", [](GameObject& go) {
    auto* product = go.AddComponent<ProductBundleUI>();
    BuildProduct(go, *product);
    // Reward cells here are 70 wide with gaps of 4: three take 218 of the 240, a fourth would need
    // 292.
    GameObject* rewards = Row(go, "Rewards", {240, 110}, 4);
    RectOf(*rewards).SetAnchoredPosition({0, 20});
    product->rewardsContainer = &rewards->GetTransform();
    product->_productRewardUIPrefab = UiPrefab("ProductReward", [](GameObject& cell) {
      RectOf(cell).SetSizeDelta({70, 100});
      auto* reward = cell.AddComponent<ProductRewardUI>();
      reward->icon = At(cell, "Icon", {0, 15}, {60, 60})->AddComponent<engine::Image>();
      reward->amountTxt = TextAt(cell, "Amount", {0, -35});
    });
  });
}

engine::Prefab ProductSingle() {
  return UiPrefab("ProductSingle", [](GameObject& go) {
    auto* product = go.AddComponent<ProductSingleUI>();
    BuildProduct(go, *product);
    // With exactly one reward, its picture, name and amount are fixed parts of the view, so no
    // container or cell prefab is needed.
    product->rewardImg = At(go, "Reward", {0, 30}, {110, 110})->AddComponent<engine::Image>();
    product->rewardNameTxt = TextAt(go, "RewardName", {0, -40});
    product->rewardAmountTxt = TextAt(go, "RewardAmount", {0, -70});
  });
}

void BuildGameShop(GameObject& go) {
  auto* shop = go.AddComponent<GameShopUI>();
  // The visible shop is a child of the object that carries GameShopUI, so it can be hidden while
  // the component's own object stays active.
  GameObject* root = Child(go, "Shop", {640, 1100});
  Fill(*root, kPanel);
  shop->_shopGO = root;
  shop->_shopNameTxt = TextAt(*root, "ShopName", {0, 510});
  shop->_closeBtn = ButtonAt(*root, "CloseButton", {290, 510});
  GameObject* viewport = At(*root, "Viewport", {0, -40}, {600, 960});
  shop->_scrollViewRect = &RectOf(*viewport);
  // Sections go into the scroll view's content, not into the viewport, so that they move when the
  // player scrolls.
  engine::ScrollRect* scroll = TemplateParts::VerticalScrollView(*viewport, {600, 1600});
  GameObject& content = scroll->content->GetGameObject();
  auto* column = content.AddComponent<engine::VerticalLayoutGroup>();
  column->spacing = 20;
  column->childForceExpandHeight = false;
  column->childControlHeight = false;
  column->childControlWidth = false;
  shop->_sectionsContainer = &content.GetTransform();
  shop->_shopSectionUIPrefab = ShopSection();
  // Given the shop's root and not `go`, so that it covers the panel and is hidden along with it.
  shop->_loadingScreen = Loading(*root);
}

engine::Prefab InventoryLabelOf(const std::string& item) {
  // The item is captured by copy, so the builder does not depend on the caller's string. Each
  // prefab is tied to its item, so every item needs a call of its own.
  return UiPrefab("InventoryLabel", [item](GameObject& go) {
    RectOf(go).SetSizeDelta({200, 60});
    auto* label = go.AddComponent<InventoryLabel>();
    label->item = item;
    label->itemIcon = At(go, "Icon", {-70, 0}, {50, 50})->AddComponent<engine::Image>();
    label->amountTxt = TextAt(go, "Amount", {30, 0});
  });
}

void AddBadgeTemplates(UIOffersConfigSO& config) {
  // BadgeLoader::Reload builds nothing unless both the canvas and the manager are set, so this has
  // to run before the reload that should show badges.
  config.OrvaneLiveCanvas = UiPrefab("OrvaneLiveCanvas", [](GameObject& go) { go.AddComponent<engine::Canvas>(); });
  config.OfferBadgesManager = UiPrefab("OfferBadges", [](GameObject& go) {
    RectOf(go).SetSizeDelta({140, 600});
    RectOf(go).SetAnchoredPosition({-420, 300});
    auto* manager = go.AddComponent<OfferBadgesManagerUI>();
    auto* column = go.AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 10;
    column->childForceExpandHeight = false;
    column->childControlHeight = false;
    column->childControlWidth = false;
    // The manager's own object is the container, so its layout group stacks the badges and hiding
    // the manager hides them all. Badges 140 high with gaps of 10 take 590 of the 600 for four.
    manager->_badgeContainer = &go.GetTransform();
  });
  // A list of one: OfferBadgesManagerUI::Init uses the first template for every feature, so
  // templates added after it would not be shown.
  config.OfferBadges = {UiPrefab("OfferBadge", [](GameObject& go) {
    RectOf(go).SetSizeDelta({120, 140});
    auto* badge = go.AddComponent<OfferBadgeUI>();
    // Image and button sit on the badge's root object, so the whole picture takes the tap.
    badge->_badgeImage = go.AddComponent<engine::Image>();
    badge->_button = go.AddComponent<engine::Button>();
    badge->_offerName = TextAt(go, "Name", {0, -55});
    GameObject* countdown = At(go, "Countdown", {0, 55}, {120, 30});
    badge->_countdown = countdown->AddComponent<Countdown>();
    badge->_countdown->_countdownText = TextChild(*countdown, "Time");
  })};
}

}  // namespace SampleTemplates
