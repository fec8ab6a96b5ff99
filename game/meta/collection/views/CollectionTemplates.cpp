#include "game/meta/collection/views/CollectionTemplates.h"

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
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
#include "game/tutorial/TutorialTargetRegistry.h"
#include "game/ui/screens/PopupDictionnarySO.h"
#include "game/ui/screens/TemplateParts.h"
#include "game/ui/screens/WarningPopup.h"

namespace Items::CollectionTemplates {

namespace {

using engine::GameObject;
using engine::RectTransform;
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
  view->_icon = Child(*root, "Icon", {160, 160})->AddComponent<engine::Image>();
  view->_name = TextChild(*root, "Name");
  view->_rarityRoot = &Child(*root, "Stars", {200, 30})->GetTransform();
  view->Level = FormattedChild(*root, "Level", true);
  view->Power = FormattedChild(*root, "Power", true);
  GameObject* faction = Child(*root, "Faction", {60, 60});
  view->_factionObjs.emplace_back(faction);
  view->_factionIcons.emplace_back(faction->AddComponent<engine::Image>());
  GameObject* level = Child(*root, "LevelBadge", {60, 40});
  view->_toHideIfDummy.emplace_back(level);
  GameObject* selected = Child(*root, "Selected", kCardSize);
  selected->SetActive(false);
  view->_selected.emplace_back(selected);
  for (const char* name : {"Stat0", "Stat1", "Stat2"}) {
    GameObject* statObject = Child(*root, name, {200, 40});
    auto* stat = statObject->AddComponent<Gameplay::Stats::Views::StatView>();
    stat->Root = &RectOf(*statObject);
    stat->_valueTxt = statObject->AddComponent<engine::Text>();
    stat->_hasModifier = true;
    stat->_modifierTxt = TextChild(*statObject, "Gain");
    stat->_name = TextChild(*statObject, "Name");
    view->StatViews.emplace_back(stat);
  }
  GameObject* bar = Child(*root, "XpBar", {200, 30});
  auto* xp = bar->AddComponent<XpBar>();
  xp->Root = &RectOf(*bar);
  xp->Xp = TextChild(*bar, "Xp");
  xp->PendingXP = TextChild(*bar, "Pending");
  xp->PendingXP->GetGameObject().SetActive(false);
  xp->_fillbar = &RectOf(*Child(*bar, "Fill", {200, 30}));
  xp->_fillingUP = Child(*bar, "FillingUp", {200, 30});
  xp->_maxedOut = Child(*bar, "MaxedOut", {200, 30});
  view->XpBar = xp;
  view->_notif = Child(*root, "Notif", {40, 40});
  view->_notifNew = Child(*root, "NotifNew", {40, 40});
}

void BuildStar(GameObject& go, const char* sprite) {
  RectOf(go).SetSizeDelta({30, 30});
  go.AddComponent<engine::Image>()->sprite = sprite;
}

// Eight slots share the row: each holds a card at a little over half size.
void BuildSlot(GameObject& go) {
  constexpr float kScale = 0.55f;
  RectOf(go).SetSizeDelta(kCardSize * kScale);
  auto* slot = go.AddComponent<GearSlotView>();
  if (const engine::Prefab* card = engine::Templates::Find(kGearViewTemplate)) {
    slot->View = engine::Instantiate<GearView>(*card, &go.GetTransform());
    if (slot->View) slot->View->GetTransform().SetLocalScale({kScale, kScale, 1});
  }
  GameObject* lock = Child(go, "Lock", kCardSize * kScale);
  lock->AddComponent<engine::Image>()->sprite = "Icons/Lock";
  lock->SetActive(false);
  slot->_lockRoot = lock;
}

GearActionView* BuildActionView(GameObject& parent) {
  GameObject* go = Child(parent, "ActionView", kCardSize);
  auto* action = go->AddComponent<GearActionView>();
  GameObject* panel = Child(*go, "Panel", {260, 520});
  panel->AddComponent<engine::Image>();
  panel->SetActive(false);
  action->_panel = &RectOf(*panel);
  action->_panelSizeWithBreakButton = 620;
  action->_panelSizeWithoutBreakButton = 520;
  if (const engine::Prefab* card = engine::Templates::Find(kGearViewTemplate))
    action->View = engine::Instantiate<GearView>(*card, &panel->GetTransform());
  action->Upgrade = AccessChild(*panel, "Upgrade");
  action->Upgrade->GetGameObject().AddComponent<TutorialTarget>("UIDeck_UpgradeButton",
                                                                 TutorialTarget::RegisterBehaviour::OnEnable);
  action->NotifUpgrade = Child(action->Upgrade->GetGameObject(), "Notif", {40, 40});
  action->Add = AccessChild(*panel, "Add");
  action->Remove = ButtonChild(*panel, "Remove");
  action->Break = AccessChild(*panel, "Break");
  return action;
}

GearSortingView* BuildSortBar(GameObject& parent) {
  GameObject* go = Child(parent, "Sorting", {1000, 100});
  auto* sorting = go->AddComponent<GearSortingView>();
  sorting->_sortDatas = {{SortBehaviour::Rarity, "l_sort_rarity"}, {SortBehaviour::Power, "l_sort_power"},
                         {SortBehaviour::Faction, "l_sort_faction"}};
  sorting->_sortDatasAbGxp = {{SortBehaviour::Rarity, "l_sort_rarity"}, {SortBehaviour::Power, "l_sort_power"}};
  sorting->_sortBehaviour = ButtonChild(*go, "Behaviour");
  sorting->_sortName = TextChild(sorting->_sortBehaviour->GetGameObject(), "Label");
  sorting->_sortDirection = ButtonChild(*go, "Direction");
  sorting->_sortDirectionIcon = sorting->_sortDirection->GetGameObject().GetComponent<engine::Image>();
  sorting->_descending = "Icons/SortDescending";
  sorting->_ascending = "Icons/SortAscending";
  return sorting;
}

void BuildDeckScreen(GameObject& go, DeckBuildingScreen& host) {
  RectOf(go).SetSizeDelta({1080, 1920});
  auto* deck = go.AddComponent<DeckScreen>();
  go.AddComponent<DeckScreenTutorialPort>();
  deck->_deckBuildingScreen = &host;
  deck->_deckInfos = TextChild(go, "DeckInfos");
  deck->_deckCount = TextChild(go, "DeckCount");
  deck->_autoScrollRect = &RectOf(*Child(go, "AutoScrollRect", {1080, 1400}));
  GameObject* scroll = Child(go, "Scroll", {1080, 1600});
  scroll->AddComponent<engine::Image>();
  auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
  scrollRect->horizontal = false;
  deck->_scrollRect = scrollRect;
  deck->_oustideClickable.emplace_back(scroll->AddComponent<engine::Button>());
  GameObject* content = Child(*scroll, "Content", {1080, 1600});
  RectOf(*content).SetAnchorMin({0, 1});
  RectOf(*content).SetAnchorMax({1, 1});
  RectOf(*content).SetPivot({0.5f, 1});
  scrollRect->content = &RectOf(*content);
  GameObject* slots = Child(*content, "Slots", {1080, 200});
  slots->AddComponent<engine::HorizontalLayoutGroup>();
  deck->_gearSlotContainer = &RectOf(*slots);
  deck->_collectionSorting = &BuildSortBar(*content)->GetGameObject();
  deck->_sortingView = deck->_collectionSorting->GetComponent<GearSortingView>();
  GameObject* gridObject = Child(*content, "Collection", {1080, 900});
  auto* grid = gridObject->AddComponent<ScrollGrid>();
  grid->_scrollRect = scrollRect;
  grid->_content = &RectOf(*gridObject);
  grid->_preWarm = 50;  // a screenful of cards either side of the scroll position's row, as below
  grid->_toShow = {24, 24};
  grid->_cellSize = kCardSize;
  grid->_spacing = {40, 30};
  grid->_constraint = GridConstraint::FixedColumnCount;
  grid->_constraintCount = 4;
  deck->_scrollGrid = grid;
  deck->_gearContainer = &RectOf(*gridObject);
  deck->_fakeGear = &RectOf(*Child(*gridObject, "FakeGear", kCardSize));
  if (const engine::Prefab* card = engine::Templates::Find(kGearViewTemplate)) deck->_gearViewPrefab = *card;
  if (const engine::Prefab* slot = engine::Templates::Find(kGearSlotTemplate)) deck->_gearSlotPrefab = *slot;
  GameObject* replacer = Child(go, "Replacer", {1080, 600});
  replacer->SetActive(false);
  deck->_replacer = replacer;
  if (const engine::Prefab* card = engine::Templates::Find(kGearViewTemplate))
    deck->_replaceGearView = engine::Instantiate<GearView>(*card, &replacer->GetTransform());
  deck->_bottomGrad = Child(go, "BottomGradient", {1080, 200});
  for (auto* banner : {&deck->_upgradeBanner, &deck->_upgradeBannerVariant}) {
    GameObject* bannerObject = Child(*content, banner == &deck->_upgradeBanner ? "UpgradeBanner" : "UpgradeBannerGxp",
                                     {1000, 120});
    bannerObject->AddComponent<engine::Image>();
    TextChild(*bannerObject, "Text");
    bannerObject->SetActive(false);
    *banner = bannerObject->AddComponent<Game::DeckSystem::UpgradeBanner>();
  }
  deck->SetActionView(BuildActionView(*content));
}

void BuildDeckBuildingScreen(GameObject& go) {
  RectOf(go).SetSizeDelta({1080, 1920});
  auto* host = go.AddComponent<DeckBuildingScreen>();
  host->_currenciesRoot = Child(go, "Currencies", {1080, 120});
  GameObject* subScreens = Child(go, "SubScreens", {1080, 1920});
  auto* system = subScreens->AddComponent<ScreenSystem>();
  system->_screensRoot = &subScreens->GetTransform();
  GameObject* deckObject = Child(*subScreens, "DeckScreen", {1080, 1920});
  BuildDeckScreen(*deckObject, *host);
  deckObject->SetActive(false);
  system->_screens.emplace_back(deckObject->GetComponent<DeckScreen>());
  auto subScreen = [&](const char* name, void (*build)(GameObject&)) {
    GameObject* screen = Child(*subScreens, name, {1080, 1920});
    build(*screen);
    screen->SetActive(false);
    system->_screens.emplace_back(screen->GetComponent<::UI::Screen>());
  };
  subScreen("UpgradeScreen", BuildUpgradeScreen);
  subScreen("GearLevelupScreen", BuildLevelupScreen);
  subScreen("GearRankupScreen", BuildRankupScreen);
  host->_subScreens = system;
}

void BuildGearPopup(GameObject& go) {
  RectOf(go).SetSizeDelta({800, 1100});
  auto* popup = go.AddComponent<GearPopup>();
  go.AddComponent<engine::Image>();
  popup->_header = Child(go, "Header", {800, 120})->AddComponent<engine::Image>();
  if (const engine::Prefab* card = engine::Templates::Find(kGearViewTemplate))
    popup->_gearView = engine::Instantiate<GearView>(*card, &go.GetTransform());
  popup->_levelup = AccessChild(go, "Levelup");
  popup->_notifLevelup = Child(popup->_levelup->GetGameObject(), "Notif", {40, 40});
  popup->_rankup = AccessChild(go, "Rankup");
  popup->_notifRankup = Child(popup->_rankup->GetGameObject(), "Notif", {40, 40});
  popup->_close = ButtonChild(go, "Close");
  popup->_closeButtonText = TextChild(popup->_close->GetGameObject(), "Label");
  GameObject* header = Child(go, "NewGearHeader", {800, 100});
  header->SetActive(false);
  popup->_newGearHeader = header;
}

template <class P>
P* BuildResultPopup(GameObject& go) {
  RectOf(go).SetSizeDelta({800, 1100});
  go.AddComponent<engine::Image>();
  auto* popup = go.AddComponent<P>();
  popup->_view = CardChild(go);
  popup->_continue = ButtonChild(go, "Continue");
  return popup;
}

template <class P>
P* BuildAnimationPopup(GameObject& go) {
  RectOf(go).SetSizeDelta({1080, 1920});
  auto* popup = go.AddComponent<P>();
  popup->_gearView = CardChild(go);
  popup->_skip = ButtonChild(go, "Skip");
  return popup;
}

void BuildIncompleteDeckPopup(GameObject& go) {
  RectOf(go).SetSizeDelta({700, 500});
  go.AddComponent<engine::Image>();
  go.AddComponent<IncompleteDeckPopup>()->_close = ButtonChild(go, "Close");
}

}  // namespace

void RegisterAll() {
  engine::Templates::Register(kGearViewTemplate, UiPrefab("GearView", BuildGearView));
  engine::Templates::Register(kGearSlotTemplate, UiPrefab("GearSlotView", BuildSlot));
  engine::Templates::Register(CollectionViews::kStarTemplate,
                              UiPrefab("Star", [](GameObject& go) { BuildStar(go, "Icons/Star"); }));
  engine::Templates::Register(CollectionViews::kEmptyStarTemplate,
                              UiPrefab("EmptyStar", [](GameObject& go) { BuildStar(go, "Icons/EmptyStar"); }));
  engine::Prefab tab = UiPrefab("DeckBuildingScreen", BuildDeckBuildingScreen);
  engine::Templates::Register(DeckBuildingScreen::kTemplatePath, tab);
  // Where the main menu's tab bar looks for the screen of its Deck tab.
  engine::Templates::Register(kMenuTabPath, std::move(tab));
}

void AddPopups(PopupDictionnarySO& dictionary) {
  dictionary.Popups.push_back(PopupTemplate::Of<GearPopup>(UiPrefab("GearPopup", BuildGearPopup)));
  dictionary.Popups.push_back(PopupTemplate::Of<GearUpgradePopup>(UiPrefab("GearUpgradePopup", BuildUpgradePopup)));
  dictionary.Popups.push_back(PopupTemplate::Of<BreakGearPopup>(UiPrefab("BreakGearPopup", BuildBreakPopup)));
  dictionary.Popups.push_back(PopupTemplate::Of<UI::SacrificePopup>(UiPrefab("SacrificePopup", [](GameObject& go) {
    RectOf(go).SetSizeDelta({700, 500});
    go.AddComponent<engine::Image>();
    auto* popup = go.AddComponent<UI::SacrificePopup>();
    popup->_message = TextChild(go, "Message");
    popup->_cancel = ButtonChild(go, "Cancel");
    popup->_confirm = ButtonChild(go, "Confirm");
  })));
  dictionary.Popups.push_back(PopupTemplate::Of<UI::CannotSacrificePopup>(UiPrefab("CannotSacrificePopup", [](GameObject& go) {
    RectOf(go).SetSizeDelta({700, 500});
    go.AddComponent<engine::Image>();
    TextChild(go, "Message");
    go.AddComponent<UI::CannotSacrificePopup>()->_close = ButtonChild(go, "Close");
  })));
  dictionary.Popups.push_back(PopupTemplate::Of<GearLevelupPopup>(UiPrefab("GearLevelupPopup", [](GameObject& go) {
    auto* popup = BuildResultPopup<GearLevelupPopup>(go);
    GameObject* note = Child(go, "MaxLevelNotif", {400, 60});
    note->SetActive(false);
    popup->_maxLevelNotif = note;
  })));
  dictionary.Popups.push_back(PopupTemplate::Of<GearRankupPopup>(UiPrefab("GearRankupPopup", [](GameObject& go) {
    auto* popup = BuildResultPopup<GearRankupPopup>(go);
    GameObject* levels = Child(go, "Levels", {400, 60});
    auto* view = levels->AddComponent<MaxLevelView>();
    view->_currentLevel = TextChild(*levels, "Current");
    view->_maxLevel = TextChild(*levels, "Max");
    popup->_currentLevel = view;
  })));
  dictionary.Popups.push_back(PopupTemplate::Of<GearLevelupAnimationPopup>(UiPrefab("GearLevelupAnimationPopup", [](GameObject& go) {
    auto* popup = BuildAnimationPopup<GearLevelupAnimationPopup>(go);
    popup->_gearsRoot = &Child(go, "Gears", {1080, 1920})->GetTransform();
    if (const engine::Prefab* card = engine::Templates::Find(kGearViewTemplate)) popup->_gearPrefab = *card;
  })));
  auto currencyPopup = [](auto* popup, GameObject& go) {
    popup->_currenciesRoot = &Child(go, "Currencies", {1080, 1920})->GetTransform();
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
  const engine::Prefab* prefab = engine::Templates::Find(DeckBuildingScreen::kTemplatePath);
  return prefab ? engine::Instantiate<DeckBuildingScreen>(*prefab, &parent) : nullptr;
}

}  // namespace Items::CollectionTemplates
