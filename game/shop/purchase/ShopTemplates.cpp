#include "game/shop/purchase/ShopTemplates.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/meta/menu/InfoPopupController.h"
#include "game/sdk/ads/RvSmallPack.h"
#include "game/shop/dailydeals/DailyDealsTemplates.h"
#include "game/shop/freebies/FreebieTemplates.h"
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
  button->TransactionLocation = TransactionLocation::IAPStore;
  button->_showConfirmationPopUp = true;
  button->_showGetMorePopUp = true;
  auto* bonus = go.AddComponent<FirstOpUpController>();
  bonus->_purchaseButton = button;
  GameObject* cosmetics = Child(go, "FirstOpUp", {280, 80});
  bonus->_firstOpUpCosmetics = cosmetics;
  bonus->_bonusText = TextChild(*cosmetics, "Bonus");
}

// The pack's video option: the video mark and the claims left, over the price.
void AddRvOption(PurchaseButton& pack, const std::string& placement) {
  GameObject* go = Child(pack.GetGameObject(), "RvOption", {280, 120});
  Child(*go, "Video", {80, 80})->AddComponent<engine::Image>()->sprite = "rewarded_video";
  GameObject* counter = Child(*go, "Counter", {120, 60});
  auto* option = go->AddComponent<RvSmallPack>();
  option->_rvCounterText = TextChild(*counter, "Count");
  option->_parentPurchaseButton = &pack;
  option->_button = pack.Button.Get();
  option->_placementId = placement;
  if (pack._priceText) option->_objectsToHide.push_back(&pack._priceText->GetGameObject());
}

void BuildOverlay(ConfirmationPurchaseOverlay& overlay, GameObject& go) {
  overlay._icon = Child(go, "Icon")->AddComponent<engine::Image>();
  overlay._titleText = TextChild(go, "Title");
  overlay._descriptionText = TextChild(go, "Description");
  overlay._descriptionText->wordWrap = true;
  overlay._amountText = TextChild(go, "Amount");
  overlay._priceText = TextChild(go, "Price");
  overlay._firstOpText = TextChild(*Child(go, "FirstOp", {300, 60}), "Bonus");
  GameObject* confirm = Child(go, "Confirm", {280, 100});
  PurchaseButton* button = AddPurchaseButton(*confirm);
  button->TransactionLocation = overlay._transactionLocation;
  overlay._confirmButton = button;
  overlay._purchaseButton = ButtonChild(go, "OwnConfirm");
}

void BuildConfirmation(GameObject& go) {
  auto* popup = go.AddComponent<ConfirmationPurchasePopUp>();
  popup->_icon = Child(go, "Icon")->AddComponent<engine::Image>();
  // One overlay per served location: the shop's packs and its daily deals.
  for (auto [name, location] : {std::pair{"ShopOverlay", TransactionLocation::IAPStore},
                                std::pair{"DailyDealOverlay", TransactionLocation::DailyDeals}}) {
    GameObject* served = Child(go, name, {800, 600});
    auto* overlay = served->AddComponent<ConfirmationPurchaseOverlay>();
    overlay->_transactionLocation = location;
    BuildOverlay(*overlay, *served);
    popup->ChildOverlays.push_back(overlay);
  }
  // The bundle overlay shows the get-all daily deal.
  GameObject* bundle = Child(go, "BundleOverlay", {800, 600});
  auto* bundleOverlay = bundle->AddComponent<ConfirmationPurchaseBundleOverlay>();
  bundleOverlay->_transactionLocation = TransactionLocation::DailyDeals;
  BuildOverlay(*bundleOverlay, *bundle);
  for (const char* slot : {"Item0", "Item1", "Item2", "Item3"}) {
    GameObject* item = Child(*bundle, slot);
    bundleOverlay->_icons.push_back(item->AddComponent<engine::Image>());
    bundleOverlay->_amountTexts.push_back(TextChild(*item, "Amount"));
  }
  popup->_bundleConfirmationOverlay = bundleOverlay;
  popup->ChildOverlays.push_back(bundleOverlay);
  popup->SetBackButton(ButtonChild(go, "Back"));
}

void BuildGetMoreGems(GameObject& go) {
  auto* popup = go.AddComponent<GetMoreGemsPopUp>();
  popup->_mainCanvasGroup = go.AddComponent<engine::CanvasGroup>();
  popup->_gemsDescriptionText = TextChild(go, "Description");
  popup->_gemsIcon = Child(go, "GemsIcon")->AddComponent<engine::Image>();
  GameObject* pack = Child(go, "GemsPack", {280, 100});
  PurchaseButton* button = AddPurchaseButton(*pack);
  button->TransactionLocation = TransactionLocation::IAPStore;
  popup->_gemsPurchaseButton = button;
  GameObject* allPacks = Child(go, "AllPacks", {600, 100});
  popup->_allPacksContainer = allPacks;
  popup->_allPacksButton = ButtonChild(*allPacks, "AllPacksButton");
  popup->SetBackButton(ButtonChild(go, "Back"));
}

}  // namespace

namespace ShopTemplates {

void RegisterAll() {
  engine::Templates::Register(kPackButton, UiPrefab("PackButton", BuildPackButton));
  engine::Templates::Register("Views/PopUps/ConfirmationPurchasePopUp",
                              UiPrefab("ConfirmationPurchasePopUp", BuildConfirmation));
  engine::Templates::Register("Views/PopUps/GetMoreGemsPopUp", UiPrefab("GetMoreGemsPopUp", BuildGetMoreGems));
}

engine::Prefab ShopScreen(const ShopProducts& products) {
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
    column->childControlWidth = column->childControlHeight = false;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* shop = go.AddComponent<IAPCanvasController>();
    shop->scrollRect = scroll;
    shop->contentTransform = &content->GetTransform();
    shop->shopSectionUIPrefab = UiPrefab("ShopSection", [](GameObject& section) {
      section.AddComponent<ShopSectionUI>()->ProductContainers.push_back(&Child(section, "Products")->GetTransform());
    });
    shop->_abTestSkillTree_ShopController = go.AddComponent<ABTestSkillTree_ShopController>();
    FreebieTemplates::AddSection(go, *content, shop->_abTestSkillTree_ShopController.Get());
    DailyDealsTemplates::AddSection(*content);
    const engine::Prefab* pack = engine::Templates::Find(kPackButton);
    for (const ShopProducts::Section& section : sections) {
      GameObject* sectionObject = Child(*content, section.Name.c_str(), {1080, 400});
      auto* ui = sectionObject->AddComponent<ShopSectionUI>();
      ui->SectionName = section.Name;
      GameObject* container = Child(*sectionObject, "Products", {1080, 380});
      ui->ProductContainers.push_back(&container->GetTransform());
      shop->_sections.push_back(ui);
      ProductRow(*container);
      if (!pack) continue;
      for (size_t i = 0; i < section.Products.size(); ++i) {
        auto* button = engine::Instantiate(*pack, &container->GetTransform())->GetComponent<PurchaseButton>();
        if (!button) continue;
        button->Initialize(section.Products[i], nullptr);
        if (i < section.RvPlacements.size() && !section.RvPlacements[i].empty())
          AddRvOption(*button, section.RvPlacements[i]);
      }
    }
  });
}

std::vector<PopupTemplate> Popups() {
  return {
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
        TemplateParts::Fill(*bubble, {0.05f, 0.05f, 0.06f, 0.9f})->raycastTarget = false;
        popup->rootRect = &bubble->GetTransform();
        popup->displayText = TemplateParts::FillingText(*bubble, "Text", 36);
        popup->displayText->wordWrap = true;
        popup->offsetValue = 180;
      })),
  };
}

}  // namespace ShopTemplates
