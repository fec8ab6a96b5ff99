/*
 * Builds the object trees of the deck tab, its cards, slots and popups in code and publishes them
 * as templates. The builders create children, place them around their parent's centre and fill the
 * views' fields; what the parts do at run time is up to those views. RegisterAll publishes the
 * card, slot, star and tab templates, AddPopups lists the popups by type, and InstantiateDeckTab
 * creates the tab from its template. Many builders look up the gear card by its path and leave
 * their card empty if it is not found, so the card has to be registered before anything that
 * contains it is built.
 */
#include "game/meta/collection/views/CollectionTemplates.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/collection/upgrade/UpgradeAnimationPopups.h"
#include "game/meta/collection/upgrade/UpgradeResultPopups.h"
#include "game/meta/collection/upgrade/StandaloneScreens.h"
#include "game/meta/collection/upgrade/UpgradeScreen.h"
#include "game/meta/collection/views/CollectionTemplateParts.h"
#include "game/meta/collection/views/CollectionViews.h"
#include "game/meta/collection/views/DeckBuildingScreen.h"
#include "game/meta/collection/views/DeckScreen.h"
#include "game/meta/collection/views/DeckScreenTutorialPort.h"
#include "game/meta/collection/views/GearPopup.h"
#include "game/meta/collection/views/GearUpgradePopups.h"
#include "game/meta/collection/views/SkillViews.h"
#include "game/meta/collection/views/XpBar.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/ui/tutorial/TutorialTargetRegistry.h"
#include "game/ui/screens/PopupDictionnarySO.h"
#include "game/ui/screens/TemplateParts.h"
#include "game/ui/screens/WarningPopup.h"

namespace Items::CollectionTemplates {

namespace {

using engine::GameObject;
using engine::RectTransform;
using TemplateParts::At;
using TemplateParts::ButtonChild;
using TemplateParts::Child;
using TemplateParts::TextChild;
using TemplateParts::UiPrefab;
using namespace Parts;

// The card: background and tap target at the top, everything else on the
// moving root so that it can fly and pop in.
void BuildGearView(GameObject& go) {
  RectOf(go).SetSizeDelta(kCardSize);
  auto* view = go.AddComponent<GearView>();
  view->_background = go.AddComponent<engine::Image>();
  view->_button = go.AddComponent<engine::Button>();
  GameObject* root = Child(go, "Root", kCardSize);
  view->_root = &RectOf(*root);
  view->_name = TemplateParts::TextIn(*root, "Name", {0, 128}, {210, 36}, 26);
  view->_icon = At(*root, "Icon", {0, 40}, {130, 130})->AddComponent<engine::Image>();
  view->_rarityRoot = &At(*root, "Stars", {0, -40}, {200, 30})->GetTransform();
  // The level and the power side by side, small: a power shortened to its
  // letter suffix ("2.5K") fits beside its gain.
  auto figure = [&root](const char* name, float x, float width) {
    // Asking for the modifier is what makes both texts exist, so their font sizes can be set below
    // without a check.
    FormattedText* text = FormattedChild(*root, name, true);
    RectOf(text->GetGameObject()).SetAnchoredPosition({x, -80});
    RectOf(text->GetGameObject()).SetSizeDelta({width, 44});
    text->_valueTxt->fontSize = 24;
    text->_modifierTxt->fontSize = 22;
    return text;
  };
  // With centres at -55 and 55 and a width of 110, the level covers -110 to 0 and the power 0 to
  // 110: they meet in the middle and fill the card's width of 220.
  view->Level = figure("Level", -55, 110);
  view->Power = figure("Power", 55, 110);
  GameObject* faction = At(*root, "Faction", {-80, 110}, {44, 44});
  view->_factionObjs.emplace_back(faction);
  view->_factionIcons.emplace_back(faction->AddComponent<engine::Image>());
  GameObject* level = At(*root, "LevelBadge", {-80, -80}, {50, 36});
  view->_toHideIfDummy.emplace_back(level);
  GameObject* selected = Child(*root, "Selected", kCardSize);
  selected->SetActive(false);
  view->_selected.emplace_back(selected);
  // The stats show where the gear's popup lists them; the card has room for none.
  for (const char* name : {"Stat0", "Stat1", "Stat2"}) {
    // The three views lie on one spot, where the experience bar also goes, so they have to stay
    // inactive on the card itself. They must still exist: the result popups write their gains into
    // StatViews and look at no more of the gear's listed stats than there are views.
    GameObject* statObject = At(*root, name, {0, -118}, {200, 40});
    statObject->SetActive(false);
    auto* stat = statObject->AddComponent<Gameplay::Stats::Views::StatView>();
    stat->Root = &RectOf(*statObject);
    stat->_valueTxt = statObject->AddComponent<engine::Text>();
    stat->_hasModifier = true;
    stat->_modifierTxt = TextChild(*statObject, "Gain");
    stat->_name = TextChild(*statObject, "Name");
    view->StatViews.emplace_back(stat);
  }
  // Tall enough for its text's line at the smallest size a deck slot shows the card.
  GameObject* bar = At(*root, "XpBar", {0, -118}, {200, 40});
  auto* xp = bar->AddComponent<XpBar>();
  xp->Root = &RectOf(*bar);
  // The experience on the bar's left, the experience on its way beside it.
  xp->Xp = TextChild(*bar, "Xp");
  // Of the bar's 200 units the current experience takes the left 120 and the pending amount the
  // right 80, so the two texts do not overlap.
  RectOf(xp->Xp->GetGameObject()).SetAnchors({0, 0}, {0.6f, 1});
  xp->Xp->fontSize = 20;
  xp->PendingXP = TextChild(*bar, "Pending");
  RectOf(xp->PendingXP->GetGameObject()).SetAnchors({0.6f, 0}, {1, 1});
  xp->PendingXP->fontSize = 20;
  // Hidden until there is experience to announce; the level-up popup switches it on when it writes
  // the amount fed.
  xp->PendingXP->GetGameObject().SetActive(false);
  // The fill, filling-up and maxed-out parts are stacked at the same place and size, 38 units in a
  // bar of 40, which leaves a margin of one unit above and below.
  xp->_fillbar = &RectOf(*Child(*bar, "Fill", {200, 38}));
  xp->_fillingUP = Child(*bar, "FillingUp", {200, 38});
  xp->_maxedOut = Child(*bar, "MaxedOut", {200, 38});
  view->XpBar = xp;
  view->_notif = At(*root, "Notif", {90, 130}, {40, 40});
  view->_notifNew = At(*root, "NotifNew", {90, 130}, {40, 40});
}

void BuildStar(GameObject& go, const char* sprite) {
  // Full and empty stars share this builder and therefore the size, so a star that lands on an
  // empty one at scale 1 covers it exactly.
  RectOf(go).SetSizeDelta({30, 30});
  go.AddComponent<engine::Image>()->sprite = sprite;
}

// Eight slots share the row: each holds a card at a little over half size.
void BuildSlot(GameObject& go) {
  constexpr float kScale = 0.55f;
  // At 0.55 a slot measures 121 by 165, so eight of them take 968 of the 1080 units of the row
  // they share.
  RectOf(go).SetSizeDelta(kCardSize * kScale);
  auto* slot = go.AddComponent<GearSlotView>();
  if (const engine::Prefab* card = engine::Templates::Find(kGearViewTemplate)) {
    slot->View = engine::Instantiate<GearView>(*card, &go.GetTransform());
    // The card is scaled, not resized, because its parts are placed in fixed units for the full
    // card size; a smaller rectangle alone would leave them where they are.
    if (slot->View) slot->View->GetTransform().SetLocalScale({kScale, kScale, 1});
  }
  // Added after the card so that it is drawn over it.
  GameObject* lock = Child(go, "Lock", kCardSize * kScale);
  lock->AddComponent<engine::Image>()->sprite = "Icons/Lock";
  lock->SetActive(false);
  slot->_lockRoot = lock;
}

// The action panel hangs from the top of the card it opens on, the card's
// copy in its top over the actions, so that it covers the card exactly and
// reaches this far below it.
constexpr float kPanelHeight = 520, kPanelWithBreakHeight = 620;

// Builds the panel and its actions from the top down. The card takes the first 300 units; the
// upgrade button then covers 330 to 410, the equip or remove button 420 to 500 and the break
// button 510 to 590. That is why 520 is enough without the break button and 620 is needed with it.
// Moving a button means checking both heights.
GearActionView* BuildActionView(GameObject& parent) {
  GameObject* go = Child(parent, "ActionView", kCardSize);
  auto* action = go->AddComponent<GearActionView>();
  // As wide as the card it stands over, so that it keeps inside the grid's sides.
  GameObject* panel = TemplateParts::Pinned(*go, "Panel", {0.5f, 1}, {0, 0}, {kCardSize.x, kPanelHeight});
  panel->AddComponent<engine::Image>()->color = TemplateParts::kPanelColor;
  panel->SetActive(false);
  action->_panel = &RectOf(*panel);
  action->_panelSizeWithBreakButton = kPanelWithBreakHeight;
  action->_panelSizeWithoutBreakButton = kPanelHeight;
  // Each piece keeps its place from the panel's top whatever the panel's height.
  auto fromTop = [](engine::GameObject& piece, float y) {
    // Anchored to the panel's top centre, so switching between the two panel heights moves
    // nothing.
    RectOf(piece).SetAnchors({0.5f, 1}, {0.5f, 1});
    RectOf(piece).SetAnchoredPosition({0, y});
  };
  if (const engine::Prefab* card = engine::Templates::Find(kGearViewTemplate))
    action->View = engine::Instantiate<GearView>(*card, &panel->GetTransform());
  // Half the card's height below the top puts its upper edge level with the panel's.
  if (action->View) fromTop(action->View->GetGameObject(), -kCardSize.y / 2);
  auto place = [&fromTop](engine::GameObject& button, float y) {
    fromTop(button, y);
    RectOf(button).SetSizeDelta({200, 80});
  };
  action->Upgrade = AccessChild(*panel, "Upgrade", "l_upgrade");
  place(action->Upgrade->GetGameObject(), -370);
  action->Upgrade->GetGameObject().AddComponent<TutorialTarget>("UIDeck_UpgradeButton",
                                                                 TutorialTarget::RegisterBehaviour::OnEnable);
  action->NotifUpgrade = At(action->Upgrade->GetGameObject(), "Notif", {90, 30}, {40, 40});
  action->Add = AccessChild(*panel, "Add", "l_equip");
  place(action->Add->GetGameObject(), -460);
  // Shares its place with the equip button, so only one of the two may be shown at a time. The
  // position and size passed here are replaced by `place` on the next line.
  action->Remove = TemplateParts::LabelledButton(*panel, "Remove", {0, 0}, {200, 80}, "l_remove", nullptr, 38);
  place(action->Remove->GetGameObject(), -460);
  action->Break = AccessChild(*panel, "Break", "l_break");
  place(action->Break->GetGameObject(), -550);
  return action;
}

GearSortingView* BuildSortBar(GameObject& parent, float y) {
  GameObject* go = At(parent, "Sorting", {0, y}, {1000, 100});
  auto* sorting = go->AddComponent<GearSortingView>();
  sorting->_sortDatas = {{SortBehaviour::Rarity, "l_sort_rarity"}, {SortBehaviour::Power, "l_sort_power"},
                         {SortBehaviour::Faction, "l_sort_faction"}};
  // The second list leaves out sorting by faction.
  sorting->_sortDatasAbGxp = {{SortBehaviour::Rarity, "l_sort_rarity"}, {SortBehaviour::Power, "l_sort_power"}};
  engine::Text* label = nullptr;
  sorting->_sortBehaviour = TemplateParts::LabelledButton(*go, "Behaviour", {-80, 0}, {400, 90}, "", &label);
  // The label is kept because the caption changes with the chosen sorting.
  sorting->_sortName = label;
  sorting->_sortDirection = ButtonChild(*go, "Direction");
  RectOf(sorting->_sortDirection->GetGameObject()).SetAnchoredPosition({260, 0});
  RectOf(sorting->_sortDirection->GetGameObject()).SetSizeDelta({120, 90});
  // The button's own image serves as the direction icon, so switching between the two sprites
  // below changes the button itself.
  sorting->_sortDirectionIcon = sorting->_sortDirection->GetGameObject().GetComponent<engine::Image>();
  sorting->_descending = "Icons/SortDescending";
  sorting->_ascending = "Icons/SortAscending";
  return sorting;
}

// The deck tab: the deck's figures, its slots and the sorting at the top, the
// collection's cards scrolling under them.
void BuildDeckScreen(GameObject& go, DeckBuildingScreen& host) {
  // The layout is computed from the object's size, so the caller must have sized it before this
  // runs.
  const engine::Vector2 size = RectOf(go).SizeDelta();
  auto* deck = go.AddComponent<DeckScreen>();
  go.AddComponent<DeckScreenTutorialPort>();
  deck->_deckBuildingScreen = &host;
  // Positions count from the centre, so half the height is the upper edge. In a tab 1700 units
  // high, `top` is 850 - 120 = 730; the slots are then centred at 530, the sort bar at 360 and the
  // banners at 250.
  const float top = size.y / 2 - kCurrenciesHeight;
  deck->_deckInfos = TemplateParts::TextIn(go, "DeckInfos", {-260, top - 50}, {500, 70}, TemplateParts::kBodyFont);
  deck->_deckCount = TemplateParts::TextIn(go, "DeckCount", {280, top - 50}, {460, 70}, TemplateParts::kBodyFont);
  GameObject* slots = At(go, "Slots", {0, top - 200}, {1080, 200});
  slots->AddComponent<engine::HorizontalLayoutGroup>();
  deck->_gearSlotContainer = &RectOf(*slots);
  deck->_collectionSorting = &BuildSortBar(go, top - 370)->GetGameObject();
  deck->_sortingView = deck->_collectionSorting->GetComponent<GearSortingView>();
  // Both banners are built alike at the same place and start hidden, so no more than one should be
  // shown at a time. Comparing the pointer with the first field gives each object its own name.
  for (auto* banner : {&deck->_upgradeBanner, &deck->_upgradeBannerVariant}) {
    GameObject* bannerObject = At(go, banner == &deck->_upgradeBanner ? "UpgradeBanner" : "UpgradeBannerGxp",
                                  {0, top - 480}, {1000, 100});
    bannerObject->AddComponent<engine::Image>()->color = {0.95f, 0.85f, 0.4f, 1};
    engine::Text* text = TextChild(*bannerObject, "Text");
    text->color = {0.1f, 0.1f, 0.12f, 1};
    bannerObject->SetActive(false);
    *banner = bannerObject->AddComponent<Game::DeckSystem::UpgradeBanner>();
  }
  // The collection scrolls under the top: its content holds the grid of
  // cards and, drawn over them, the selected card's actions.
  const float gridTop = top - 540, gridHeight = gridTop + size.y / 2;
  // Fills the space from `gridTop` to the lower edge. With the 1700 units above, `gridTop` is 190
  // and the height 1040, so the centre lies at -330 and the area ends at -850.
  GameObject* scroll = At(go, "Scroll", {0, gridTop - gridHeight / 2}, {size.x, gridHeight});
  TemplateParts::Fill(*scroll, kGridBackground);
  engine::ScrollRect* scrollRect = TemplateParts::VerticalScrollView(*scroll, {size.x, gridHeight});
  GameObject& content = scrollRect->content->GetGameObject();
  auto* column = content.AddComponent<engine::VerticalLayoutGroup>();
  // Room under the last row for the action panel of a card in it.
  column->padding.bottom = static_cast<int32_t>(kPanelWithBreakHeight - kCardSize.y);
  column->childAlignment = engine::TextAnchor::UpperCenter;
  // The column only places its children and leaves their sizes alone; the fitter below then makes
  // the content as tall as the grid plus the padding, which is what the scroll view can scroll
  // over.
  column->childControlWidth = column->childControlHeight = false;
  column->childForceExpandWidth = column->childForceExpandHeight = false;
  content.AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  GameObject* cards = Child(content, "Collection", {size.x, gridHeight});
  ScrollGrid* grid = GearGridOn(*cards, *scrollRect);
  deck->_scrollRect = scrollRect;
  // The button sits on the scroll area itself, behind the cards, and so receives the taps that
  // land beside them.
  deck->_oustideClickable.emplace_back(scroll->AddComponent<engine::Button>());
  // Centred on the scroll area but with 0.8 of its height: for 1040 units that is 832, leaving 104
  // free at the top and at the bottom.
  deck->_autoScrollRect = &RectOf(*At(go, "AutoScrollRect", {0, gridTop - gridHeight / 2}, {size.x, gridHeight * 0.8f}));
  deck->_scrollGrid = grid;
  // This is the "Collection" object inside the scroll content, not the content itself, which also
  // holds the action panel.
  deck->_gearContainer = grid->_content;
  deck->_fakeGear = &RectOf(*Child(*cards, "FakeGear", kCardSize));
  if (const engine::Prefab* card = engine::Templates::Find(kGearViewTemplate)) deck->_gearViewPrefab = *card;
  if (const engine::Prefab* slot = engine::Templates::Find(kGearSlotTemplate)) deck->_gearSlotPrefab = *slot;
  GameObject* replacer = At(go, "Replacer", {0, gridTop - gridHeight / 2}, {size.x, 600});
  replacer->SetActive(false);
  deck->_replacer = replacer;
  if (const engine::Prefab* card = engine::Templates::Find(kGearViewTemplate))
    deck->_replaceGearView = engine::Instantiate<GearView>(*card, &replacer->GetTransform());
  deck->_bottomGrad = At(go, "BottomGradient", {0, 100 - size.y / 2}, {size.x, 200});
  // Made a child of the content so that it scrolls along with the card it stands over, and added
  // after the grid so that it is drawn above the cards.
  GearActionView* actions = BuildActionView(content);
  // Without this the column would treat the panel as another row, place it under the grid and add
  // its height to the content.
  actions->GetGameObject().AddComponent<engine::LayoutElement>()->ignoreLayout = true;
  deck->SetActionView(actions);
}

void BuildDeckBuildingScreen(GameObject& go) {
  RectOf(go).SetSizeDelta(kTabScreenSize);
  auto* host = go.AddComponent<DeckBuildingScreen>();
  // The strip's centre lies half its own height below the upper edge. In a tab 1700 units high it
  // is at 790 and reaches from 850 down to 730, exactly where the deck screen's own layout begins.
  host->_currenciesRoot = At(go, "Currencies", {0, (kTabScreenSize.y - kCurrenciesHeight) / 2},
                             {kTabScreenSize.x, kCurrenciesHeight});
  GameObject* subScreens = Child(go, "SubScreens", kTabScreenSize);
  auto* system = subScreens->AddComponent<ScreenSystem>();
  system->_screensRoot = &subScreens->GetTransform();
  GameObject* deckObject = Child(*subScreens, "DeckScreen", kTabScreenSize);
  // The child already has the tab's size, which the builder reads. It is switched off once built,
  // like the sub-screens below, and the screen system holds them all in its list.
  BuildDeckScreen(*deckObject, *host);
  deckObject->SetActive(false);
  system->_screens.emplace_back(deckObject->GetComponent<DeckScreen>());
  auto subScreen = [&](const char* name, void (*build)(GameObject&)) {
    GameObject* screen = Child(*subScreens, name, kTabScreenSize);
    build(*screen);
    screen->SetActive(false);
    // The screen is looked up by its base class, so each `build` function has to add a component
    // derived from it to the object it is given.
    system->_screens.emplace_back(screen->GetComponent<::UI::Screen>());
  };
  subScreen("UpgradeScreen", BuildUpgradeScreen);
  subScreen("GearLevelupScreen", BuildLevelupScreen);
  subScreen("GearRankupScreen", BuildRankupScreen);
  host->_subScreens = system;
}

void BuildGearPopup(GameObject& go) {
  // The popup reaches from -700 to 700, so a band 120 high centred at 640 ends flush with its
  // upper edge. The normal heading and the new-gear band use the same numbers and must be changed
  // together.
  RectOf(go).SetSizeDelta({900, 1400});
  auto* popup = go.AddComponent<GearPopup>();
  go.AddComponent<engine::Image>()->color = TemplateParts::kPanelColor;
  // The heading band; after a summon the new-gear band covers it.
  GameObject* heading = At(go, "Header", {0, 640}, {900, 120});
  popup->_header = TemplateParts::Fill(*heading, TemplateParts::kCellColor);
  TemplateParts::TranslatedLabel(*heading, "l_gear_details", TemplateParts::kTitleFont);
  popup->_gearView = CardChild(go);
  if (popup->_gearView) RectOf(popup->_gearView->GetGameObject()).SetAnchoredPosition({0, 330});
  popup->_levelup = AccessChild(go, "Levelup", "l_level");
  RectOf(popup->_levelup->GetGameObject()).SetAnchoredPosition({-200, -420});
  popup->_notifLevelup = At(popup->_levelup->GetGameObject(), "Notif", {160, 30}, {40, 40});
  popup->_rankup = AccessChild(go, "Rankup", "l_rank_up");
  RectOf(popup->_rankup->GetGameObject()).SetAnchoredPosition({200, -420});
  popup->_notifRankup = At(popup->_rankup->GetGameObject(), "Notif", {160, 30}, {40, 40});
  engine::Text* label = nullptr;
  popup->_close = TemplateParts::LabelledButton(go, "Close", {0, -590}, {300, 100}, "", &label);
  // Kept so that the popup can change the caption of its close button.
  popup->_closeButtonText = label;
  // Created after the normal heading, because later children are drawn over earlier ones; it stays
  // hidden unless the popup turns it on.
  GameObject* header = At(go, "NewGearHeader", {0, 640}, {900, 120});
  TemplateParts::Fill(*header, {0.85f, 0.65f, 0.15f, 1});
  TemplateParts::TranslatedLabel(*header, "l_new_gear", TemplateParts::kTitleFont);
  header->SetActive(false);
  popup->_newGearHeader = header;
}

// Builds what the result popups have in common; `P` must offer `_view` and `_continue`, as
// UpgradedGearPopup does. The card covers 0 to 300 and the button -470 to -370, which leaves the
// space between them for what a variant adds at -250. The popup is returned so that the caller can
// connect those additions.
template <class P>
P* BuildResultPopup(GameObject& go) {
  RectOf(go).SetSizeDelta({800, 1100});
  go.AddComponent<engine::Image>()->color = TemplateParts::kPanelColor;
  auto* popup = go.AddComponent<P>();
  popup->_view = CardChild(go);
  if (popup->_view) RectOf(popup->_view->GetGameObject()).SetAnchoredPosition({0, 150});
  popup->_continue = TemplateParts::LabelledButton(go, "Continue", {0, -420}, {300, 100}, "l_ok");
  return popup;
}

// Builds the common part of the animations. It spans the whole reference screen, since things fly
// in from outside, and gets no background of its own, so what lies behind remains visible. The
// timing and spring values are not set here, so the defaults in the class apply.
template <class P>
P* BuildAnimationPopup(GameObject& go) {
  RectOf(go).SetSizeDelta(TemplateParts::kReferenceScreen);
  auto* popup = go.AddComponent<P>();
  popup->_gearView = CardChild(go);
  popup->_skip = TemplateParts::LabelledButton(go, "Skip", {0, -700}, {300, 100}, "l_skip");
  return popup;
}

// A message over its buttons.
engine::Text* Message(GameObject& popup) {
  // In a popup 500 high the text covers -30 to 190, while the buttons at -150 reach up to -100, so
  // a long message has 70 units to spare before it meets them.
  engine::Text* text = TemplateParts::TextIn(popup, "Message", {0, 80}, {640, 220}, TemplateParts::kBodyFont);
  text->wordWrap = true;
  return text;
}

void BuildIncompleteDeckPopup(GameObject& go) {
  RectOf(go).SetSizeDelta({700, 500});
  go.AddComponent<engine::Image>()->color = TemplateParts::kPanelColor;
  TemplateParts::Translated(Message(go), "l_incomplete_deck");
  go.AddComponent<IncompleteDeckPopup>()->_close =
      TemplateParts::LabelledButton(go, "Close", {0, -150}, {300, 100}, "l_close");
}

}  // namespace

void RegisterAll() {
  // The card comes first because the slot and the tab place it inside themselves. The star
  // templates use the paths under which the card's views and the rank-up popup look them up.
  engine::Templates::Register(kGearViewTemplate, UiPrefab("GearView", BuildGearView));
  engine::Templates::Register(kGearSlotTemplate, UiPrefab("GearSlotView", BuildSlot));
  engine::Templates::Register(CollectionViews::kStarTemplate,
                              UiPrefab("Star", [](GameObject& go) { BuildStar(go, "Icons/Star"); }));
  engine::Templates::Register(CollectionViews::kEmptyStarTemplate,
                              UiPrefab("EmptyStar", [](GameObject& go) { BuildStar(go, "Icons/EmptyStar"); }));
  engine::Prefab tab = UiPrefab("DeckBuildingScreen", BuildDeckBuildingScreen);
  // The same tab is registered under two paths. The copy has to be handed over first, because the
  // last registration moves the prefab away.
  engine::Templates::Register(DeckBuildingScreen::kTemplatePath, tab);
  // Where the main menu's tab bar looks for the screen of its Deck tab.
  engine::Templates::Register(kMenuTabPath, std::move(tab));
}

// Ties popup types to the templates they are opened from; a type opened through Popup::New needs
// its entry here. Entries are only appended, so calling this twice on one dictionary would list
// them twice.
void AddPopups(PopupDictionnarySO& dictionary) {
  dictionary.Popups.push_back(PopupTemplate::Of<GearPopup>(UiPrefab("GearPopup", BuildGearPopup)));
  dictionary.Popups.push_back(PopupTemplate::Of<GearUpgradePopup>(UiPrefab("GearUpgradePopup", BuildUpgradePopup)));
  dictionary.Popups.push_back(PopupTemplate::Of<BreakGearPopup>(UiPrefab("BreakGearPopup", BuildBreakPopup)));
  dictionary.Popups.push_back(PopupTemplate::Of<UI::SacrificePopup>(UiPrefab("SacrificePopup", [](GameObject& go) {
    RectOf(go).SetSizeDelta({700, 500});
    go.AddComponent<engine::Image>()->color = TemplateParts::kPanelColor;
    auto* popup = go.AddComponent<UI::SacrificePopup>();
    popup->_message = Message(go);
    // Two buttons 300 wide at -170 and 170 leave a gap of 40 between them and 30 to each side of
    // the 700-unit popup.
    popup->_cancel = TemplateParts::LabelledButton(go, "Cancel", {-170, -150}, {300, 100}, "l_cancel");
    popup->_confirm = TemplateParts::LabelledButton(go, "Confirm", {170, -150}, {300, 100}, "l_confirm");
  })));
  dictionary.Popups.push_back(PopupTemplate::Of<UI::CannotSacrificePopup>(UiPrefab("CannotSacrificePopup", [](GameObject& go) {
    RectOf(go).SetSizeDelta({700, 500});
    go.AddComponent<engine::Image>()->color = TemplateParts::kPanelColor;
    Message(go);
    go.AddComponent<UI::CannotSacrificePopup>()->_close =
        TemplateParts::LabelledButton(go, "Close", {0, -150}, {300, 100}, "l_close");
  })));
  dictionary.Popups.push_back(PopupTemplate::Of<GearLevelupPopup>(UiPrefab("GearLevelupPopup", [](GameObject& go) {
    auto* popup = BuildResultPopup<GearLevelupPopup>(go);
    GameObject* note = At(go, "MaxLevelNotif", {0, -250}, {400, 60});
    // Hidden by default; the sacrifice form of the level-up popup's Initialize shows it when the
    // maximum level was reached.
    note->SetActive(false);
    popup->_maxLevelNotif = note;
  })));
  dictionary.Popups.push_back(PopupTemplate::Of<GearRankupPopup>(UiPrefab("GearRankupPopup", [](GameObject& go) {
    auto* popup = BuildResultPopup<GearRankupPopup>(go);
    GameObject* levels = At(go, "Levels", {0, -250}, {400, 60});
    auto* view = levels->AddComponent<MaxLevelView>();
    // The level and the maximum are separate texts because MaxLevelView applies its format to the
    // first only.
    view->_currentLevel = TemplateParts::TextIn(*levels, "Current", {-100, 0}, {200, 60}, 38);
    view->_maxLevel = TemplateParts::TextIn(*levels, "Max", {100, 0}, {200, 60}, 38);
    popup->_currentLevel = view;
  })));
  dictionary.Popups.push_back(PopupTemplate::Of<GearLevelupAnimationPopup>(UiPrefab("GearLevelupAnimationPopup", [](GameObject& go) {
    auto* popup = BuildAnimationPopup<GearLevelupAnimationPopup>(go);
    // The flying gears get a root of their own, added after the card so that they pass in front of
    // it. They are copies of the ordinary gear card.
    popup->_gearsRoot = &Child(go, "Gears", {1080, 1920})->GetTransform();
    if (const engine::Prefab* card = engine::Templates::Find(kGearViewTemplate)) popup->_gearPrefab = *card;
  })));
  // Shared by the two currency animations, which differ only in type. The builders below capture
  // it by value, so it remains valid even if they run after this function has returned.
  auto currencyPopup = [](auto* popup, GameObject& go) {
    popup->_currenciesRoot = &Child(go, "Currencies", {1080, 1920})->GetTransform();
    // The list has a single entry, so both animations throw the same coin icon.
    popup->_currenciesPrefab = {UiPrefab("FlyingCurrency", [](GameObject& icon) {
      RectOf(icon).SetSizeDelta({60, 60});
      icon.AddComponent<engine::Image>()->sprite = "Icons/Items/BlueCoins";
    })};
  };
  dictionary.Popups.push_back(PopupTemplate::Of<GearRankupAnimationPopup>(UiPrefab(
      "GearRankupAnimationPopup",
      [currencyPopup](GameObject& go) { currencyPopup(BuildAnimationPopup<GearRankupAnimationPopup>(go), go); })));
  dictionary.Popups.push_back(PopupTemplate::Of<GearGxpLevelupAnimationPopup>(UiPrefab(
      "GearGxpLevelupAnimationPopup",
      [currencyPopup](GameObject& go) { currencyPopup(BuildAnimationPopup<GearGxpLevelupAnimationPopup>(go), go); })));
  // The invisible popup behind a skill tooltip: its backdrop takes the tap that hides it.
  dictionary.Popups.push_back(PopupTemplate::Of<EmptyPopup>(UiPrefab("EmptyPopup", [](GameObject& go) {
    go.AddComponent<EmptyPopup>();
  })));
  dictionary.Popups.push_back(
      PopupTemplate::Of<IncompleteDeckPopup>(UiPrefab("IncompleteDeckPopup", BuildIncompleteDeckPopup)));
}

::UI::Screen* InstantiateDeckTab(engine::Transform& parent) {
  // Gives null as long as RegisterAll has not run, so the caller has to test the result.
  const engine::Prefab* prefab = engine::Templates::Find(DeckBuildingScreen::kTemplatePath);
  return prefab ? engine::Instantiate<DeckBuildingScreen>(*prefab, &parent) : nullptr;
}

}  // namespace Items::CollectionTemplates
