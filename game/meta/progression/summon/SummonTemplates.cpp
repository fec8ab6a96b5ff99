/*
 * Builds the object trees of the summon tab, its banner screens and its popups in code. Each
 * builder receives a bare object, sizes it, adds the controller component and fills that
 * component's template fields with the children it creates. UiPrefab pairs a builder with a name,
 * and prefabs nest through fields: the tab holds the banner screen and banner button, the pity
 * popup its own summon screen. The controllers test many of these fields for null, so a builder
 * may leave out parts a screen does not need.
 */
#include "game/meta/progression/summon/SummonTemplates.h"

#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/localization/Translator.h"
#include "game/items/views/ItemView.h"
#include "game/meta/menu/screens/MainMenuTemplates.h"
#include "game/meta/progression/summon/BannerFeatureViews.h"
#include "game/meta/progression/summon/BannerNavigationBar.h"
#include "game/meta/progression/summon/DropRatesPopup.h"
#include "game/meta/progression/summon/GachaScreen.h"
#include "game/meta/progression/summon/SummonAnimationPopup.h"
#include "game/meta/progression/summon/SummonInfoPopups.h"
#include "game/meta/progression/summon/SummonPopup.h"
#include "game/meta/progression/summon/SummonPurchaseButton.h"
#include "game/meta/progression/summon/SummonScreen.h"
#include "game/ui/tutorial/TutorialTargetRegistry.h"
#include "game/ui/screens/ScreenSystem.h"
#include "game/ui/screens/TemplateParts.h"

namespace SummonTemplates {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using TemplateParts::ButtonChild;
using TemplateParts::Child;
using TemplateParts::RectOf;
using TemplateParts::TextChild;
using TemplateParts::UiPrefab;
using TemplateParts::At;

// A tab's screen: the reference screen above the menu's tab tray.
constexpr Vector2 kScreenSize{TemplateParts::kReferenceScreen.x,
                              TemplateParts::kReferenceScreen.y - TemplateParts::kTabBarHeight};
using TemplateParts::TextIn;

// One look for the x1, x10 and video buttons and for the reveal's repeat button. The location set
// here is the template's value; SummonScreen passes its own when it binds an action, and the video
// button gets RVSummon there.
PurchaseButton* BuyButton(GameObject& screen, const char* name, Vector2 position, engine::Color color) {
  GameObject* go = At(screen, name, position, {390, 165});
  go->AddComponent<engine::Image>()->color = color;
  auto* button = go->AddComponent<SummonPurchaseButton>();
  button->Button = go->AddComponent<engine::Button>();
  button->TransactionLocation = TransactionLocation::Summon;
  button->_headerText = TextIn(*go, "Header", {0, 38}, {370, 60}, 36);
  button->_priceText = TextIn(*go, "Price", {0, -35}, {370, 60}, 40);
  // Both state roots are plain empty objects: they fill the button's fields but have no graphic of
  // their own.
  button->_purchasableRoot = Child(*go, "Purchasable");
  button->_notPurchasableRoot = Child(*go, "NotPurchasable");
  // Sends a press that cannot be paid to the get-more-gems popup in
  // SummonPurchaseButton::Purchase, in place of the action's own OnNotPurchasable.
  button->_showGetMorePopUp = true;
  return button;
}

template <class View>
View* Gauge(GameObject& screen, const char* name, Vector2 position) {
  // View can be any component with the button, fill bar, count, name and available-marker fields
  // used below. The view is returned so that the caller can add parts only one kind has, such as
  // the token gauge's info panel.
  GameObject* go = At(screen, name, position, {450, 135});
  go->AddComponent<engine::Image>()->color = {0.2f, 0.2f, 0.28f, 1};
  auto* view = go->AddComponent<View>();
  view->_button = go->AddComponent<engine::Button>();
  view->_gaugeFillBar = At(*go, "Fill", {0, -38}, {420, 45})->AddComponent<engine::Image>();
  // A filled image draws just a share of its rectangle, so the bar can show progress without being
  // resized.
  view->_gaugeFillBar->type = engine::Image::Type::Filled;
  view->_gaugeFillBar->color = {0.35f, 0.3f, 0.6f, 1};
  // Takes the same place and size as the fill and is created after it, so that the count reads on
  // top of the bar.
  view->_gaugeText = TextChild(*At(*go, "Count", {0, -38}, {420, 45}), "Text");
  view->_gaugeText->fontSize = 28;
  // The name may run to two lines: a guarantee names every rarity it covers.
  view->_nameText = TextChild(*At(*go, "Name", {0, 24}, {420, 78}), "Text");
  view->_nameText->fontSize = 28;
  view->_nameText->wordWrap = true;
  // The marker spans 172.5 to 217.5 across and 29.5 to 74.5 up from the centre. It stays within
  // the gauge's half-width of 225 and sticks out 7 units above its half-height of 67.5, like a
  // badge on the corner.
  view->_availableRoot = At(*go, "Available", {195, 52}, {45, 45});
  return view;
}

void BuildBannerScreen(GameObject& go) {
  RectOf(go).SetSizeDelta(kScreenSize);
  auto* screen = go.AddComponent<SummonScreen>();
  screen->_bannerNameText = TextIn(go, "Name", {0, 450}, {700, 120}, TemplateParts::kTitleFont);
  screen->_summonX1Button = BuyButton(go, "SummonX1", {-240, -495}, {0.3f, 0.55f, 0.85f, 1});
  // The target registers under this id when the button is enabled; whatever looks the button up
  // must use the same string.
  screen->_summonX1Button->GetGameObject().AddComponent<TutorialTarget>("UISummon_X1Button",
                                                                         TutorialTarget::RegisterBehaviour::OnEnable);
  // With centres at -240 and 240 and a width of 390, the two buttons end at -45 and 45, which
  // leaves 90 units between them.
  screen->_summonX10Button = BuyButton(go, "SummonX10", {240, -495}, {0.75f, 0.45f, 0.85f, 1});
  screen->_rvSummonButton = BuyButton(go, "SummonRV", {0, -300}, {0.35f, 0.7f, 0.35f, 1});
  // Sits under the x1 button, whose free action it counts down to: the button's lower edge is at
  // -577.5 and the label's upper edge at -600.
  screen->_freeSummonTimer = TextIn(go, "FreeTimer", {-240, -630}, {390, 60}, TemplateParts::kSmallFont);
  screen->_infosButton = TemplateParts::LabelledButton(go, "Info", {450, 450}, {120, 105}, "l_info", nullptr, 30);
  // On the root, so that switching off its interactable flag in PlayAnim blocks all the controls
  // beneath it at once, the info button and gauges included. The reveal is a popup of its own and
  // keeps its input.
  screen->_uiElementGroup = go.AddComponent<engine::CanvasGroup>();
  screen->_portalSpawnPoint = &RectOf(*At(go, "Portal", {0, 90}, {15, 15}));
  screen->_linkedFeatureViews.push_back(Gauge<PitySummonButton>(go, "PityGauge", {-270, 270}));
  auto* token = Gauge<SummonTokenGauge>(go, "TokenGauge", {270, 270});
  // Hangs just below the gauge: the gauge ends at 202.5 and the panel reaches from 195 down to 75
  // in the screen's coordinates.
  token->_infoPanel = At(token->GetGameObject(), "Info", {0, -135}, {450, 120});
  token->_infoPanel->SetActive(false);
  token->_infoText = TextChild(*token->_infoPanel, "Text");
  // Order matters: SummonScreen searches this list from the end, so a counter is offered to the
  // token gauge, while that is free, before the pity gauge.
  screen->_linkedFeatureViews.push_back(token);
}

// Where the pity popup plays its summon: the portal the cards fly out of; no
// buy buttons, banner or gauges of its own.
void BuildPitySummonScreen(GameObject& go) {
  RectOf(go).SetSizeDelta(kScreenSize);
  // The text, button and view fields stay unset, which SummonScreen tolerates by checking each
  // before use. SummonPopup gives this screen no banner either, so PlayAnim leaves the repeat
  // binder empty.
  auto* screen = go.AddComponent<SummonScreen>();
  screen->_uiElementGroup = go.AddComponent<engine::CanvasGroup>();
  screen->_portalSpawnPoint = &RectOf(*At(go, "Portal", {0, 90}, {15, 15}));
}

// The counter towards the guaranteed summon over the button that pays it out.
void BuildPityPopup(GameObject& go) {
  RectOf(go).SetSizeDelta(kScreenSize);
  auto* popup = go.AddComponent<SummonPopup>();
  popup->_summonScreen = UiPrefab("PitySummonScreen", BuildPitySummonScreen);
  // The summon's parent is a sibling of Root, not a child. Root's canvas group fades to zero
  // during the summon, and a screen placed under it would vanish along with the panel.
  popup->_screenParent = &Child(go, "Summons", kScreenSize)->GetTransform();
  GameObject* root = Child(go, "Root", {TemplateParts::kPopupWidth, 760});
  TemplateParts::Fill(*root, TemplateParts::kPanelColor);
  popup->_rootCanvasGroup = root->AddComponent<engine::CanvasGroup>();
  // It names every rarity the free summon guarantees: up to three lines.
  popup->_titleText = TextIn(*root, "Title", {-60, 295}, {760, 150}, TemplateParts::kBodyFont);
  popup->_titleText->wordWrap = true;
  popup->_infosButton = TemplateParts::LabelledButton(*root, "Info", {390, 290}, {120, 105}, "l_info", nullptr, 30);
  popup->_conditionText = TextIn(*root, "Condition", {0, 150}, {880, 110}, TemplateParts::kBodyFont);
  popup->_conditionText->wordWrap = true;
  GameObject* bar = At(*root, "Progress", {0, 20}, {700, 70});
  TemplateParts::Fill(*bar, TemplateParts::kCellColor);
  popup->_progressBar = bar->AddComponent<engine::Slider>();
  // It shows the counter; the player does not move it.
  popup->_progressBar->SetInteractable(false);
  popup->_progressText = TemplateParts::FillingText(*bar, "Text", TemplateParts::kBodyFont);
  popup->_summonButton = TemplateParts::LabelledButton(*root, "Summon", {0, -150}, {420, 150}, "l_summon", nullptr,
                                                       TemplateParts::kTitleFont);
  // The button's own image is kept because SummonPopup::Refresh swaps its sprite between the two
  // names below, depending on whether the counter is full.
  popup->_summonButtonImage = popup->_summonButton->GetGameObject().GetComponent<engine::Image>();
  // An image's colour multiplies its sprite, so white lets the two sprites show in their own
  // colours.
  popup->_summonButtonImage->color = {1, 1, 1, 1};
  popup->_summonButtonSprite = "summon_button";
  popup->_summonButtonDisabledSprite = "summon_button_disabled";
  // Built visible; SummonPopup::Initialize hides it, and a press before the counter is full brings
  // it back.
  popup->_notEnoughText = At(*root, "NotEnough", {0, -290}, {880, 60});
  TemplateParts::TranslatedLabel(*popup->_notEnoughText, "l_pity_not_enough", TemplateParts::kSmallFont);
}

// A card of the reveal: the back, the face (the item's cell) and the glow
// turn together inside the rotating part.
template <class View>
View* BuildCard(GameObject& go) {
  // The root keeps still and carries the button, while all the visible parts hang under the
  // turning child. The press area therefore does not narrow as the card turns. View must offer the
  // fields filled in here.
  RectOf(go).SetSizeDelta({200, 260});
  auto* card = go.AddComponent<View>();
  GameObject* turning = Child(go, "Rotate", {200, 260});
  card->_rotateParent = &turning->GetTransform();
  // Ten units larger than the card on each side, so the glow shows around its edge.
  card->_glowImage = Child(*turning, "Glow", {220, 280})->AddComponent<engine::Image>();
  card->_cardFrame = turning->AddComponent<engine::Image>();
  card->_imagesToColor.push_back(card->_cardFrame);
  GameObject* face = Child(*turning, "Item", {180, 180});
  auto* item = face->AddComponent<ItemView>();
  item->_root = &RectOf(*face);
  item->_background = TemplateParts::Fill(*face, TemplateParts::kCellColor);
  item->_icon = Child(*face, "Icon", {150, 150})->AddComponent<engine::Image>();
  card->_itemView = item;
  // As large as the card and created after the face, so it covers the item until it is hidden.
  GameObject* back = Child(*turning, "Back", {200, 260});
  back->AddComponent<engine::Image>()->color = {0.2f, 0.2f, 0.3f, 1};
  card->_hiddenImage = back;
  card->_mirrorImage = &RectOf(*Child(*turning, "Shine", {60, 260}));
  card->_button = go.AddComponent<engine::Button>();
  card->_gxpAmount = TextChild(*At(*turning, "Gxp", {0, -100}, {180, 40}), "Text");
  return card;
}

void BuildGearCard(GameObject& go) {
  auto* card = BuildCard<SummonGearView>(go);
  // Attached to the turning part and not to the root, so the mark turns with the card. It spans 40
  // to 100 across and 95 to 125 up, within the card's half-size of 100 by 130.
  card->_newGearDisplay = At(card->_rotateParent->GetGameObject(), "New", {70, 110}, {60, 30});
  card->_deactivatedMaterial = std::make_shared<engine::Material>("Deactivated");
}

void BuildGxpCard(GameObject& go) {
  auto* card = BuildCard<SummonGxpView>(go);
  // Added through the turning part as well, at the full size of the card.
  card->_bgRarity = Child(card->_rotateParent->GetGameObject(), "RarityBackground", {200, 260})->AddComponent<engine::Image>();
}

// The grid's places: two rows of five.
constexpr int kGridColumns = 5, kGridRows = 2;
constexpr Vector2 kGridStep{130, 280};

void BuildRevealPopup(GameObject& go) {
  RectOf(go).SetSizeDelta(kScreenSize);
  auto* popup = go.AddComponent<SummonAnimationPopup>();
  auto* background = go.AddComponent<engine::Image>();
  // Starts fully transparent; the popup holds the image and can change its colour.
  background->color = {0, 0, 0, 0};
  popup->_background = background;
  popup->_summonGearView = UiPrefab("SummonGearView", BuildGearCard);
  popup->_summonGxpView = UiPrefab("SummonGxpView", BuildGxpCard);
  // This place and the grid's places repeat the 200 by 260 that BuildCard gives a card, so the
  // sizes must be changed together.
  popup->_singleCardRoot = &RectOf(*At(go, "SingleCard", {0, 80}, {200, 260}));
  GameObject* grid = At(go, "Grid", {0, 80}, {700, 600});
  popup->_multiCardGrid = &grid->GetTransform();
  // Fills the list row by row from the top left, which fixes the order of the places. Subtracting
  // half of the last index centres the grid: columns 0 and 4 land at -2 * 130 = -260 and 2 * 130 =
  // 260, rows 0 and 1 at 140 and -140. The ten places match the ten gears of an x10.
  for (int row = 0; row < kGridRows; ++row)
    for (int column = 0; column < kGridColumns; ++column)
      popup->_cardSpawnPoints.push_back(&RectOf(*At(*grid, "Place",
                                                    {(column - (kGridColumns - 1) / 2.0f) * kGridStep.x,
                                                     ((kGridRows - 1) / 2.0f - row) * kGridStep.y},
                                                    {200, 260})));
  popup->_bottomText = TextChild(*At(go, "Bottom", {0, -520}, {600, 50}), "Text");
  popup->_newGearSummonedText = At(go, "NewGear", {0, 300}, {400, 60});
  TextChild(*popup->_newGearSummonedText, "Text");
  // Its action comes later, from the binder SummonScreen::PlayAnim passes to the popup; a summon
  // played without a banner passes an empty one.
  popup->_purchaseButton = BuyButton(go, "Repeat", {0, -380}, {0.3f, 0.55f, 0.85f, 1});
}

// A GXP card of one rarity, its least amount written over its art.
void BuildGxpPopup(GameObject& go) {
  RectOf(go).SetSizeDelta({560, 760});
  auto* popup = go.AddComponent<GxpPopup>();
  popup->_bgRarity = go.AddComponent<engine::Image>();
  // The band leaves 20 units of art free on either side and 65 below it, and its alpha of 0.85
  // lets a little of the art through.
  GameObject* band = At(go, "InfoBand", {0, -230}, {520, 170});
  TemplateParts::Fill(*band, {0.05f, 0.05f, 0.08f, 0.85f});
  popup->_info = TemplateParts::FillingText(*band, "Info", TemplateParts::kBodyFont);
  popup->_info->wordWrap = true;
}

// What becomes of a gear summoned a second time.
void BuildDuplicateInfoPopup(GameObject& go) {
  RectOf(go).SetSizeDelta({TemplateParts::kPopupWidth, 720});
  TemplateParts::Fill(go, TemplateParts::kPanelColor);
  auto* popup = go.AddComponent<DuplicateInfoPopup>();
  TextIn(go, "Title", {0, 270}, {880, 90}, TemplateParts::kTitleFont)
      ->GetGameObject()
      .AddComponent<Orvane::Distribution::Translator>()
      ->key = "l_duplicates";
  engine::Text* info = TextIn(go, "Info", {0, 30}, {860, 300}, TemplateParts::kBodyFont);
  info->wordWrap = true;
  // The text comes from the translation key, so its length varies by language; wrapping keeps it
  // inside the 860 units of width.
  info->GetGameObject().AddComponent<Orvane::Distribution::Translator>()->key = "l_duplicate_info";
  popup->_close = TemplateParts::LabelledButton(go, "Close", {0, -260}, {300, TemplateParts::kButtonHeight}, "l_close");
}

// The drop rates' rows: a category's header over the width of the list, and
// one line per drop with its icon and its share.
constexpr float kDropRowWidth = 860;

void BuildCategoryHeader(GameObject& go) {
  // The header and the drop cell each set their own height, 70 and 96, and the list built in
  // BuildDropRatesPopup relies on that.
  RectOf(go).SetSizeDelta({kDropRowWidth, 70});
  TemplateParts::Fill(go, {0.08f, 0.08f, 0.11f, 1});
  go.AddComponent<SummonCategoryHeader>()->_titleText =
      TemplateParts::FillingText(go, "Title", TemplateParts::kBodyFont);
}

void BuildDropCell(GameObject& go) {
  RectOf(go).SetSizeDelta({kDropRowWidth, 96});
  auto* cell = go.AddComponent<ItemView>();
  cell->_root = &RectOf(go);
  TemplateParts::Fill(go, {0.22f, 0.26f, 0.36f, 1});
  // Measured from the row's left edge: -430 + 60 puts the centre at -370, so the icon covers -410
  // to -330 and keeps 20 units of margin.
  cell->_icon = At(go, "Icon", {-kDropRowWidth / 2 + 60, 0}, {80, 80})->AddComponent<engine::Image>();
  // The width of 720 around 60 covers -300 to 420: it starts 30 units after the icon and ends 10
  // before the row's right edge, where the text is aligned.
  cell->_name = TextIn(go, "Share", {60, 0}, {kDropRowWidth - 140, 80}, TemplateParts::kBodyFont);
  cell->_name->alignment = engine::Text::Alignment::Right;
}

// The categories and their drops one under the other in a scrolling list.
void BuildDropRatesPopup(GameObject& go) {
  RectOf(go).SetSizeDelta({TemplateParts::kPopupWidth, 1500});
  TemplateParts::Fill(go, TemplateParts::kPanelColor);
  auto* popup = go.AddComponent<DropRatesPopup>();
  popup->_headerPrefab = UiPrefab("SummonCategoryHeader", BuildCategoryHeader);
  popup->_cellPrefab = UiPrefab("DropRateCell", BuildDropCell);
  TemplateParts::Translated(TextIn(go, "Title", {0, 670}, {880, 90}, TemplateParts::kTitleFont), "l_drop_rates");
  constexpr Vector2 kViewSize{900, 1160};
  GameObject* view = At(go, "Drops", {0, 20}, kViewSize);
  // The content starts with no height; the size fitter below supplies it once there are rows.
  engine::ScrollRect* scroll = TemplateParts::VerticalScrollView(*view, {kViewSize.x, 0});
  GameObject& list = scroll->content->GetGameObject();
  auto* column = list.AddComponent<engine::VerticalLayoutGroup>();
  column->spacing = 12;
  column->padding.top = column->padding.bottom = 10;
  column->childAlignment = engine::TextAnchor::UpperCenter;
  // The layout group only places the rows and neither resizes nor stretches them, so headers and
  // drops keep the sizes of their prefabs.
  column->childControlWidth = column->childControlHeight = false;
  column->childForceExpandWidth = column->childForceExpandHeight = false;
  // Makes the content as tall as its rows, without which there would be nothing to scroll. One
  // header and two drops need 70 + 96 + 96, two gaps of 12 and 20 of padding, 306 in all.
  list.AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  popup->_dropViewRoot = &list.GetTransform();
  popup->_closeButton =
      TemplateParts::LabelledButton(go, "Close", {0, -660}, {320, TemplateParts::kButtonHeight}, "l_close");
}

void BuildBannerButton(GameObject& go) {
  constexpr Vector2 kSize{340, 200};
  RectOf(go).SetSizeDelta(kSize);
  // The leading colons are needed: inside this namespace the plain name finds the function that
  // returns the prefab, not the component class.
  auto* button = go.AddComponent<::BannerButton>();
  // The visible parts sit under a child of their own, so scaling that child leaves the root's size
  // of 340 by 200 as it is.
  GameObject* look = Child(go, "Scale", kSize);
  look->AddComponent<engine::Image>()->color = {0.25f, 0.25f, 0.35f, 1};
  button->_scaleRoot = &look->GetTransform();
  button->_nameText = TextChild(*look, "Name");
  button->_nameText->fontSize = 34;
  button->_nameText->wordWrap = true;
  button->_selectedRoot = Child(*look, "Selected", kSize);
  // Tucked into the upper right corner, with 7 units left to both edges.
  button->_warning = At(*look, "Warning", {145, 75}, {36, 36});
}

void BuildTabScreen(GameObject& go) {
  RectOf(go).SetSizeDelta(kScreenSize);
  auto* screen = go.AddComponent<GachaScreen>();
  screen->_canvasGroup = go.AddComponent<engine::CanvasGroup>();
  // Handed over as a prefab, not built as a child, so the tab can create banner screens under the
  // root below as it needs them.
  screen->_bannerScreenPrefab = BannerScreen();
  GameObject* screens = Child(go, "BannerScreens", kScreenSize);
  auto* system = screens->AddComponent<ScreenSystem>();
  system->_screensRoot = &screens->GetTransform();
  screen->_screenSystem = system;
  // Half the screen's height less half the bar's 300 puts the bar's upper edge flush with the top
  // of the screen.
  GameObject* bar = At(go, "NavigationBar", {0, kScreenSize.y / 2 - 150}, {kScreenSize.x, 300});
  auto* navigation = bar->AddComponent<BannerNavigationBar>();
  navigation->_bannerButtonPrefab = BannerButton();
  // The banners slide through the bar's width; the arrows sit beside the title under them.
  GameObject* buttons = At(*bar, "Buttons", {0, 40}, {kScreenSize.x, 210});
  auto* mask = buttons->AddComponent<engine::ScrollRect>();
  // With both axes off a drag does not move the banners; their position is left to code.
  mask->horizontal = mask->vertical = false;
  navigation->_bannerButtonsRoot = &buttons->GetTransform();
  engine::Text* arrow = nullptr;
  // The call hands the new label back through `arrow`. The same pointer serves both buttons, so
  // the left label must be set before the second call overwrites it.
  navigation->_leftButton = TemplateParts::LabelledButton(*bar, "Left", {-450, -110}, {120, 75}, "", &arrow, 50);
  arrow->SetText("<");
  navigation->_rightButton = TemplateParts::LabelledButton(*bar, "Right", {450, -110}, {120, 75}, "", &arrow, 50);
  arrow->SetText(">");
  navigation->_titleText = TextIn(*bar, "Title", {0, -110}, {700, 60}, TemplateParts::kSmallFont);
  screen->_navigationBar = navigation;
}

}  // namespace

engine::Prefab TabScreen() { return UiPrefab("Summon", BuildTabScreen); }
engine::Prefab BannerScreen() { return UiPrefab("SummonScreen", BuildBannerScreen); }
engine::Prefab BannerButton() { return UiPrefab("BannerButton", BuildBannerButton); }

// Each entry ties a popup class to the prefab whose builder adds that same class; the two have to
// be changed together.
std::vector<PopupTemplate> Popups() {
  return {PopupTemplate::Of<DropRatesPopup>(UiPrefab("DropRatesPopup", BuildDropRatesPopup)),
          PopupTemplate::Of<SummonAnimationPopup>(UiPrefab("SummonAnimationPopup", BuildRevealPopup)),
          PopupTemplate::Of<GxpPopup>(UiPrefab("GxpPopup", BuildGxpPopup)),
          PopupTemplate::Of<SummonPopup>(UiPrefab("SummonPopup", BuildPityPopup)),
          PopupTemplate::Of<DuplicateInfoPopup>(UiPrefab("DuplicateInfoPopup", BuildDuplicateInfoPopup))};
}

// Only the tab goes in here, under the path the main menu uses for it. The banner screen and
// banner button are reached through the tab's own fields, and the popups are handed out by Popups.
void RegisterAll() { engine::Templates::Register(MainMenuTabs::ScreenPath(TabId::Gacha), TabScreen()); }

}  // namespace SummonTemplates
