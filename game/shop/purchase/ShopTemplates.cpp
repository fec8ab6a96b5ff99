/*
 * Builds the shop's screen, pack button and popups in code: each builder receives an object, adds
 * components and children, and stores the children in the fields of the component that drives
 * them. `RegisterAll` publishes templates by path, `Popups` returns those of the popup system, and
 * `ShopScreen` makes its prefab from loaded products. Packs in the screen and in the gem popup are
 * instances of the registered pack button, so `RegisterAll` has to run before those builders do;
 * without that template they leave their rows empty.
 */
#include "game/shop/purchase/ShopTemplates.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/items/NumberExtension.h"
#include "game/meta/menu/InfoPopupController.h"
#include "game/sdk/ads/RvSmallPack.h"
#include "game/shop/dailydeals/DailyDealsTemplates.h"
#include "game/shop/freebies/FreebieTemplates.h"
#include "game/shop/purchase/BuyGemsCanvasController.h"
#include "game/shop/purchase/ConfirmationPurchasePopUp.h"
#include "game/shop/purchase/FirstOpUp.h"
#include "game/shop/purchase/GetMoreGemsPopUp.h"
#include "game/shop/purchase/IAPCanvasController.h"
#include "game/shop/purchase/IAPProcessingPopup.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/shop/purchase/ShopProducts.h"
#include "game/shop/purchase/ShopTemplateParts.h"
#include "game/ui/screens/TemplateParts.h"
#include "game/ui/screens/WarningPopup.h"

namespace {

using engine::GameObject;
using ShopTemplates::AddPurchaseButton;
using TemplateParts::ButtonChild;
using TemplateParts::Child;
using TemplateParts::TextChild;
using TemplateParts::UiPrefab;

// The shop's pack: a buy button that opens the confirmation in the shop tab,
// with the first-purchase decoration.
void BuildPackButton(GameObject& go) {
  static_cast<engine::RectTransform&>(go.GetTransform()).SetSizeDelta({280, 360});
  PurchaseButton* button = AddPurchaseButton(go);
  // Must stay a location that `BuildConfirmation` makes an overlay for, as the pack asks for
  // confirmation.
  button->TransactionLocation = TransactionLocation::IAPStore;
  button->_showConfirmationPopUp = true;
  button->_showGetMorePopUp = true;
  // The first-purchase bonus as a ribbon under the header, the icon under it.
  auto* bonus = go.AddComponent<FirstOpUpController>();
  bonus->_purchaseButton = button;
  GameObject* cosmetics = TemplateParts::At(go, "FirstOpUp", {0, 90}, {260, 50});
  TemplateParts::Fill(*cosmetics, {0.75f, 0.55f, 0.1f, 1});
  bonus->_firstOpUpCosmetics = cosmetics;
  bonus->_bonusText = TemplateParts::FillingText(*cosmetics, "Bonus", TemplateParts::kSmallFont);
  // Moves the icon down and shrinks it to make room. With centred pivots the ribbon covers 65 to
  // 115 above the middle, and the icon's old top edge, 20 + 60 = 80, would run into it. The new
  // icon covers -55 to 51, and its lower edge meets the top of the amount text: 125 above the
  // bottom of a 360 high pack is -55.
  TemplateParts::RectOf(button->_icon->GetGameObject()).SetAnchoredPosition({0, -2});
  TemplateParts::RectOf(button->_icon->GetGameObject()).SetSizeDelta({106, 106});
}

// A pack from `pack` under `row` selling `product`, with the product's icon
// and, for a single item, its name and the amount granted (which the
// purchase confirmation shows too).
PurchaseButton* PackFor(const engine::Prefab& pack, GameObject& row, const std::shared_ptr<TransactionSO>& product) {
  auto* button = engine::Instantiate(pack, &row.GetTransform())->GetComponent<PurchaseButton>();
  if (!button) return nullptr;
  button->Initialize(product, nullptr);
  if (button->_icon) button->_icon->sprite = product->ShopIcon();
  // `Result` may be null, as for a product whose result did not read; the cast then gives null
  // too, and the header and amount are not set here.
  if (auto* claim = dynamic_cast<const ClaimReward*>(product->Result.get())) {
    button->SetHeaderText(claim->Reward().Name());
    if (button->_amountText) button->_amountText->SetText(NumberExtension::Format(claim->Amount()));
  }
  return button;
}

// The pack's video option: the video mark and the claims left, over the price.
void AddRvOption(PurchaseButton& pack, const std::string& placement) {
  GameObject* go = Child(pack.GetGameObject(), "RvOption", {280, 120});
  Child(*go, "Video", {80, 80})->AddComponent<engine::Image>()->sprite = "rewarded_video";
  GameObject* counter = Child(*go, "Counter", {120, 60});
  auto* option = go->AddComponent<RvSmallPack>();
  option->_rvCounterText = TextChild(*counter, "Count");
  option->_parentPurchaseButton = &pack;
  // The option uses the pack's own button instead of adding a second one, and receives the price
  // text, which it covers, as an object to hide.
  option->_button = pack.Button.Get();
  option->_placementId = placement;
  if (pack._priceText) option->_objectsToHide.push_back(&pack._priceText->GetGameObject());
}

// A buy button that shows its price and nothing else, over the whole face.
PurchaseButton* PriceButton(GameObject& parent, const char* name, engine::Vector2 position, engine::Vector2 size) {
  GameObject* go = TemplateParts::At(parent, name, position, size);
  TemplateParts::Fill(*go, TemplateParts::kButtonColor);
  // Just the price text is wired: header, icon, amount and the state roots stay unset here, so
  // code that is handed this button must test them.
  auto* button = go->AddComponent<PurchaseButton>();
  button->Button = go->AddComponent<engine::Button>();
  button->_priceText = TemplateParts::FillingText(*go, "Price", TemplateParts::kBodyFont);
  return button;
}

// A text of `fontSize` in the panel's width less its margins, at height `y`.
engine::Text* Line(GameObject& panel, const char* name, float y, float height, float fontSize) {
  return TemplateParts::TextIn(panel, name, {0, y}, {TemplateParts::kPopupWidth - 80, height}, fontSize);
}

// What is about to be bought, over the whole panel: its title, its icon, the
// amount with the first-purchase bonus under it, its description, and the one
// confirm button the purchase takes, showing its price (the buy button, or
// the caller's own). Hidden until the popup shows it.
void BuildOverlay(ConfirmationPurchaseOverlay& overlay, GameObject& go) {
  TemplateParts::Stretch(go);
  engine::CanvasGroup* group = go.AddComponent<engine::CanvasGroup>();
  // Overlays lie on top of one another in the same panel, so a hidden one must also let touches
  // through; alpha alone would leave it catching them.
  group->alpha = 0;
  group->blocksRaycasts = false;
  overlay._titleText = Line(go, "Title", 290, 80, TemplateParts::kTitleFont);
  overlay._icon = TemplateParts::At(go, "Icon", {0, 120}, {220, 220})->AddComponent<engine::Image>();
  overlay._amountText = Line(go, "Amount", -40, 70, TemplateParts::kBodyFont);
  GameObject* bonus = TemplateParts::At(go, "FirstOp", {0, -110}, {500, 56});
  TemplateParts::Fill(*bonus, {0.75f, 0.55f, 0.1f, 1});
  overlay._firstOpText = TemplateParts::FillingText(*bonus, "Bonus", TemplateParts::kSmallFont);
  overlay._descriptionText = Line(go, "Description", -185, 80, TemplateParts::kSmallFont);
  overlay._descriptionText->wordWrap = true;
  PurchaseButton* confirm = PriceButton(go, "Confirm", {0, -350}, {420, TemplateParts::kButtonHeight});
  // Read from the overlay while building, so `_transactionLocation` has to be set before this
  // function is called.
  confirm->TransactionLocation = overlay._transactionLocation;
  overlay._confirmButton = confirm;
  // The caller's own confirm button shows the price, as the buy button does.
  engine::Text* price = nullptr;
  // It has the spot and size of "Confirm", so just one of the two can be in use at a time. The
  // label starts empty and comes back through `price`, to be filled once the price is known.
  overlay._purchaseButton =
      TemplateParts::LabelledButton(go, "OwnConfirm", {0, -350}, {420, TemplateParts::kButtonHeight}, "", &price);
  overlay._priceText = price;
}

void BuildConfirmation(GameObject& go) {
  auto* popup = go.AddComponent<ConfirmationPurchasePopUp>();
  GameObject* panel = TemplateParts::CoveringPanel(go, {TemplateParts::kPopupWidth, 900});
  // One overlay per served location: the shop's packs and its daily deals.
  for (auto [name, location] : {std::pair{"ShopOverlay", TransactionLocation::IAPStore},
                                std::pair{"DailyDealOverlay", TransactionLocation::DailyDeals}}) {
    GameObject* served = Child(*panel, name);
    auto* overlay = served->AddComponent<ConfirmationPurchaseOverlay>();
    overlay->_transactionLocation = location;
    BuildOverlay(*overlay, *served);
    popup->ChildOverlays.push_back(overlay);
  }
  // The bundle overlay shows the get-all daily deal: its items in a row
  // where a single product shows its icon.
  GameObject* bundle = Child(*panel, "BundleOverlay");
  auto* bundleOverlay = bundle->AddComponent<ConfirmationPurchaseBundleOverlay>();
  // The same location as "DailyDealOverlay", so location alone does not tell the two apart; the
  // popup also gets this one by itself in `_bundleConfirmationOverlay`.
  bundleOverlay->_transactionLocation = TransactionLocation::DailyDeals;
  BuildOverlay(*bundleOverlay, *bundle);
  // `BuildOverlay` makes a single icon for every overlay; here it is switched off, because the
  // item slots take its height on the panel.
  bundleOverlay->_icon->GetGameObject().SetActive(false);
  // Slots 200 wide at a step of 220 leave gaps of 20 and sit at -330, -110, 110 and 330, centred
  // on the panel. Changing their number means moving the start: n slots begin at -110 * (n - 1).
  float x = -330;
  for (const char* slot : {"Item0", "Item1", "Item2", "Item3"}) {
    GameObject* item = TemplateParts::At(*bundle, slot, {x, 120}, {200, 200});
    x += 220;
    bundleOverlay->_icons.push_back(item->AddComponent<engine::Image>());
    engine::Text* amount = TemplateParts::FillingText(*item, "Amount", TemplateParts::kSmallFont);
    TemplateParts::RectOf(amount->GetGameObject()).SetAnchors({0, 0}, {1, 0});
    TemplateParts::RectOf(amount->GetGameObject()).SetSizeDelta({0, 50});
    TemplateParts::RectOf(amount->GetGameObject()).SetAnchoredPosition({0, 25});
    bundleOverlay->_amountTexts.push_back(amount);
  }
  popup->_bundleConfirmationOverlay = bundleOverlay;
  popup->ChildOverlays.push_back(bundleOverlay);
  // The button belongs to the panel, not to an overlay, so it serves whichever overlay is up; it
  // is added after the overlays, which stretch over the whole panel.
  popup->SetBackButton(TemplateParts::LabelledButton(*panel, "Back", {-330, 390}, {240, 80}, "l_back"));
}

// The gems missing, the smallest pack that covers them with its price, and
// the way to all packs of the shop.
void BuildGetMoreGems(GameObject& go) {
  auto* popup = go.AddComponent<GetMoreGemsPopUp>();
  popup->_mainCanvasGroup = go.AddComponent<engine::CanvasGroup>();
  GameObject* panel = TemplateParts::CoveringPanel(go, {TemplateParts::kPopupWidth, 900});
  TemplateParts::Translated(Line(*panel, "Title", 290, 80, TemplateParts::kTitleFont), "l_get_more_gems");
  popup->_gemsDescriptionText = Line(*panel, "Description", 200, 70, TemplateParts::kBodyFont);
  popup->_gemsIcon = TemplateParts::At(*panel, "GemsIcon", {0, 40}, {220, 220})->AddComponent<engine::Image>();
  // No product is bound while building, since the pack depends on how many gems are missing when
  // the popup opens.
  PurchaseButton* button = PriceButton(*panel, "GemsPack", {0, -170}, {420, TemplateParts::kButtonHeight});
  button->TransactionLocation = TransactionLocation::IAPStore;
  popup->_gemsPurchaseButton = button;
  GameObject* allPacks = TemplateParts::At(*panel, "AllPacks", {0, -340}, {600, 110});
  popup->_allPacksContainer = allPacks;
  popup->_allPacksButton =
      TemplateParts::LabelledButton(*allPacks, "AllPacksButton", {0, 0}, {600, 110}, "l_all_packs");
  popup->SetBackButton(TemplateParts::LabelledButton(*panel, "Back", {-330, 390}, {240, 80}, "l_back"));
}

// The gem packs of the shop in a row, each buying at once, under a title;
// the backdrop closes the popup, as its hint says.
void BuildGemPacks(GameObject& go) {
  using TemplateParts::TextIn;
  TemplateParts::RectOf(go).SetSizeDelta({TemplateParts::kPopupWidth, 760});
  TemplateParts::Fill(go, TemplateParts::kPanelColor);
  go.AddComponent<BuyGemsCanvasController>();
  TemplateParts::Translated(TextIn(go, "Title", {0, 300}, {900, 90}, TemplateParts::kTitleFont), "l_get_more_gems");
  GameObject* row = TemplateParts::At(go, "Packs", {0, 0}, {900, 380});
  // Packs keep their own width of 280, so three with gaps of 20 take 3 * 280 + 2 * 20 = 880 of the
  // row's 900.
  ShopTemplates::ProductRow(*row);
  const engine::Prefab* pack = engine::Templates::Find(ShopTemplates::kPackButton);
  // The products are taken from the context that is current when this builder runs. Without a game
  // context, or without the pack template, the popup still gets its title and hint around an empty
  // row.
  if (const ShopProducts* products = ShopProducts::OfContext(); products && pack)
    for (const std::shared_ptr<TransactionSO>& product : products->SectionProducts(ShopProducts::kGemsSection))
      PackFor(*pack, *row, product);
  TemplateParts::Translated(TextIn(go, "Hint", {0, -300}, {900, 60}, TemplateParts::kSmallFont), "l_tap_to_close");
}

}  // namespace

namespace ShopTemplates {

void RegisterAll() {
  // The shop screen is not among these because it needs the products; `ShopScreen` returns it as a
  // prefab instead.
  engine::Templates::Register(kPackButton, UiPrefab("PackButton", BuildPackButton));
  engine::Templates::Register("Views/PopUps/ConfirmationPurchasePopUp",
                              UiPrefab("ConfirmationPurchasePopUp", BuildConfirmation));
  engine::Templates::Register("Views/PopUps/GetMoreGemsPopUp", UiPrefab("GetMoreGemsPopUp", BuildGetMoreGems));
}

engine::Prefab ShopScreen(const ShopProducts& products) {
  // Copied so that the builder, which may run after this call has returned, does not hold a
  // reference to `products`. The copied sections share the product objects and keep them alive; a
  // later `Load` does not change this screen.
  std::vector<ShopProducts::Section> sections = products.Sections();
  return UiPrefab("IAPShop", [sections](GameObject& go) {
    // The tab's screen scrolls its sections, one under the other, from the top.
    constexpr engine::Vector2 kSize{TemplateParts::kReferenceScreen.x,
                                    TemplateParts::kReferenceScreen.y - TemplateParts::kTabBarHeight};
    TemplateParts::RectOf(go).SetSizeDelta(kSize);
    TemplateParts::Fill(go, {0.1f, 0.1f, 0.13f, 1});
    engine::ScrollRect* scroll = TemplateParts::VerticalScrollView(go, kSize);
    GameObject* content = &scroll->content->GetGameObject();
    auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 30;
    column->padding.top = column->padding.bottom = 30;
    column->childAlignment = engine::TextAnchor::UpperCenter;
    // The column places its children but leaves their sizes alone, so each section needs a size of
    // its own, as the 1080 by 400 given below.
    column->childControlWidth = column->childControlHeight = false;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    // The content grows with its children, which gives the scroll view its range: three children
    // 400 high would need 3 * 400 + 2 * 30 spacing + 2 * 30 padding = 1320.
    content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* shop = go.AddComponent<IAPCanvasController>();
    shop->scrollRect = scroll;
    shop->contentTransform = &content->GetTransform();
    shop->shopSectionUIPrefab = UiPrefab("ShopSection", [](GameObject& section) {
      section.AddComponent<ShopSectionUI>()->ProductContainers.push_back(&Child(section, "Products")->GetTransform());
    });
    shop->_abTestSkillTree_ShopController = go.AddComponent<ABTestSkillTree_ShopController>();
    // Needs the controller made just above. The column lays children out in the order they are
    // added, so freebies and daily deals come above the product sections.
    FreebieTemplates::AddSection(go, *content, shop->_abTestSkillTree_ShopController.Get());
    DailyDealsTemplates::AddSection(*content);
    const engine::Prefab* pack = engine::Templates::Find(kPackButton);
    for (const ShopProducts::Section& section : sections) {
      GameObject* sectionObject = Child(*content, section.Name.c_str(), {1080, 400});
      auto* ui = sectionObject->AddComponent<ShopSectionUI>();
      ui->SectionName = section.Name;
      GameObject* container = Child(*sectionObject, "Products", {1080, 380});
      ui->ProductContainers.push_back(&container->GetTransform());
      // Each section is listed even when no packs can be made for it, so it can still be found by
      // name.
      shop->_sections.push_back(ui);
      ProductRow(*container);
      if (!pack) continue;
      for (size_t i = 0; i < section.Products.size(); ++i) {
        PurchaseButton* button = PackFor(*pack, *container, section.Products[i]);
        if (!button) continue;
        // Placements of {"", "video_a"} give the option to the second pack alone; the size test
        // covers a section whose list is shorter than its products.
        if (i < section.RvPlacements.size() && !section.RvPlacements[i].empty())
          AddRvOption(*button, section.RvPlacements[i]);
      }
    }
  });
}

std::vector<PopupTemplate> Popups() {
  // In each entry the type given to `Of` is the component its builder adds to the root; change the
  // two together.
  return {
      PopupTemplate::Of<BuyGemsCanvasController>(UiPrefab("BuyGemsCanvasController", BuildGemPacks)),
      PopupTemplate::Of<WarningPopup>(UiPrefab("WarningPopup",
                                               [](GameObject& go) {
                                                 auto* popup = go.AddComponent<WarningPopup>();
                                                 popup->_canvasGroup = go.AddComponent<engine::CanvasGroup>();
                                                 popup->_title = TextChild(go, "Title");
                                                 popup->_description = TextChild(go, "Description");
                                                 popup->_description->wordWrap = true;
                                                 popup->_continueButton = ButtonChild(go, "Continue");
                                                 popup->_continueButtonText =
                                                     TextChild(popup->_continueButton->GetGameObject(), "Label");
                                                 popup->_backButton = ButtonChild(go, "Back");
                                                 popup->_backButtonText =
                                                     TextChild(popup->_backButton->GetGameObject(), "Label");
                                               })),
      PopupTemplate::Of<IAPProcessingPopup>(UiPrefab("IAPProcessingPopup", [](GameObject& go) {
        go.AddComponent<IAPProcessingPopup>();
        TextChild(go, "Processing");
      })),
      PopupTemplate::Of<InfoPopupController>(UiPrefab("InfoPopupController", [](GameObject& go) {
        auto* popup = go.AddComponent<InfoPopupController>();
        GameObject* bubble = Child(go, "Bubble", {600, 160});
        // The bubble's image takes no touches, so it does not block what lies beneath.
        TemplateParts::Fill(*bubble, {0.05f, 0.05f, 0.06f, 0.9f})->raycastTarget = false;
        popup->rootRect = &bubble->GetTransform();
        popup->displayText = TemplateParts::FillingText(*bubble, "Text", 36);
        popup->displayText->wordWrap = true;
        popup->offsetValue = 180;
      })),
  };
}

}  // namespace ShopTemplates
