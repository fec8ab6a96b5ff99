#include "game/meta/progression/summon/SummonTemplates.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/menu/screens/MainMenuTemplates.h"
#include "game/meta/progression/summon/BannerNavigationBar.h"
#include "game/meta/progression/summon/DropRatesPopup.h"
#include "game/meta/progression/summon/GachaScreen.h"
#include "game/meta/progression/summon/SummonScreen.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/ui/screens/ScreenSystem.h"
#include "game/ui/screens/TemplateParts.h"

namespace SummonTemplates {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using TemplateParts::ButtonChild;
using TemplateParts::Child;
using TemplateParts::TextChild;
using TemplateParts::UiPrefab;

constexpr Vector2 kScreenSize{720, 1130};

RectTransform& RectOf(GameObject& go) { return static_cast<RectTransform&>(go.GetTransform()); }

GameObject* At(GameObject& parent, const char* name, Vector2 position, Vector2 size) {
  GameObject* go = Child(parent, name, size);
  RectOf(*go).SetAnchoredPosition(position);
  return go;
}

PurchaseButton* BuyButton(GameObject& screen, const char* name, Vector2 position, engine::Color color) {
  GameObject* go = At(screen, name, position, {260, 110});
  go->AddComponent<engine::Image>()->color = color;
  auto* button = go->AddComponent<PurchaseButton>();
  button->Button = go->AddComponent<engine::Button>();
  button->TransactionLocation = TransactionLocation::Summon;
  button->_priceText = TextChild(*go, "Price");
  button->_purchasableRoot = Child(*go, "Purchasable");
  button->_notPurchasableRoot = Child(*go, "NotPurchasable");
  button->_showGetMorePopUp = true;
  return button;
}

void BuildBannerScreen(GameObject& go) {
  RectOf(go).SetSizeDelta(kScreenSize);
  auto* screen = go.AddComponent<SummonScreen>();
  screen->_bannerNameText = TextChild(*At(go, "Name", {0, 300}, {600, 80}), "Text");
  screen->_summonX1Button = BuyButton(go, "SummonX1", {-160, -330}, {0.3f, 0.55f, 0.85f, 1});
  screen->_summonX10Button = BuyButton(go, "SummonX10", {160, -330}, {0.75f, 0.45f, 0.85f, 1});
  screen->_rvSummonButton = BuyButton(go, "SummonRV", {0, -200}, {0.35f, 0.7f, 0.35f, 1});
  screen->_freeSummonTimer = TextChild(*At(go, "FreeTimer", {-160, -420}, {260, 40}), "Text");
  GameObject* info = At(go, "Info", {300, 300}, {70, 70});
  info->AddComponent<engine::Image>();
  screen->_infosButton = info->AddComponent<engine::Button>();
}

void BuildCategoryHeader(GameObject& go) {
  RectOf(go).SetSizeDelta({640, 50});
  go.AddComponent<SummonCategoryHeader>()->_titleText = TextChild(go, "Title");
}

void BuildDropCell(GameObject& go) {
  RectOf(go).SetSizeDelta({150, 40});
  TextChild(go, "Share");
}

void BuildDropRatesPopup(GameObject& go) {
  RectOf(go).SetSizeDelta({680, 1000});
  go.AddComponent<engine::Image>()->color = {0.12f, 0.12f, 0.16f, 1};
  auto* popup = go.AddComponent<DropRatesPopup>();
  popup->_headerPrefab = UiPrefab("SummonCategoryHeader", BuildCategoryHeader);
  popup->_cellPrefab = UiPrefab("DropRateCell", BuildDropCell);
  popup->_dropViewRoot = &Child(go, "Drops", {640, 900})->GetTransform();
  popup->_closeButton = ButtonChild(go, "Close");
}

void BuildBannerButton(GameObject& go) {
  RectOf(go).SetSizeDelta({340, 160});
  auto* button = go.AddComponent<::BannerButton>();
  GameObject* look = Child(go, "Scale", {340, 160});
  look->AddComponent<engine::Image>()->color = {0.25f, 0.25f, 0.35f, 1};
  button->_scaleRoot = &look->GetTransform();
  button->_nameText = TextChild(*look, "Name");
  button->_selectedRoot = Child(*look, "Selected", {340, 160});
  button->_warning = At(*look, "Warning", {150, 60}, {30, 30});
}

void BuildTabScreen(GameObject& go) {
  RectOf(go).SetSizeDelta(kScreenSize);
  auto* screen = go.AddComponent<GachaScreen>();
  screen->_canvasGroup = go.AddComponent<engine::CanvasGroup>();
  screen->_bannerScreenPrefab = BannerScreen();
  GameObject* screens = Child(go, "BannerScreens", kScreenSize);
  auto* system = screens->AddComponent<ScreenSystem>();
  system->_screensRoot = &screens->GetTransform();
  screen->_screenSystem = system;
  GameObject* bar = At(go, "NavigationBar", {0, 470}, {720, 180});
  auto* navigation = bar->AddComponent<BannerNavigationBar>();
  navigation->_bannerButtonPrefab = BannerButton();
  navigation->_bannerButtonsRoot = &Child(*bar, "Buttons", {720, 180})->GetTransform();
  GameObject* left = At(*bar, "Left", {-330, 0}, {60, 120});
  left->AddComponent<engine::Image>();
  navigation->_leftButton = left->AddComponent<engine::Button>();
  GameObject* right = At(*bar, "Right", {330, 0}, {60, 120});
  right->AddComponent<engine::Image>();
  navigation->_rightButton = right->AddComponent<engine::Button>();
  navigation->_titleText = TextChild(*At(*bar, "Title", {0, -110}, {600, 40}), "Text");
  screen->_navigationBar = navigation;
}

}  // namespace

engine::Prefab TabScreen() { return UiPrefab("Summon", BuildTabScreen); }
engine::Prefab BannerScreen() { return UiPrefab("SummonScreen", BuildBannerScreen); }
engine::Prefab BannerButton() { return UiPrefab("BannerButton", BuildBannerButton); }

std::vector<PopupTemplate> Popups() {
  return {PopupTemplate::Of<DropRatesPopup>(UiPrefab("DropRatesPopup", BuildDropRatesPopup))};
}

void RegisterAll() { engine::Templates::Register(MainMenuTabs::ScreenPath(TabId::Gacha), TabScreen()); }

}  // namespace SummonTemplates
