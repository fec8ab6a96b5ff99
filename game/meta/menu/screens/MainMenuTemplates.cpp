/*
 * Builds the main menu's object trees in code: the menu with its tab tray, the home screen, the
 * side panel and the popups. RegisterAll keeps the optional parts and registers the home screen
 * and the slot view. MainMenu returns a prefab around BuildMainMenu, which makes one tab per table
 * entry and looks up each tab's screen among the registered templates. Registration must therefore
 * come before the menu is built, or the tab stays locked. The builders wire components through
 * their public fields, and later steps, such as the tooltips, search the tabs made by earlier
 * ones.
 */
#include "game/meta/menu/screens/MainMenuTemplates.h"

#include <utility>
#include <vector>

#include "engine/loop/Player.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/localization/Translator.h"
#include "game/meta/menu/InfoPopupController.h"
#include "game/meta/menu/flying/SideInventory.h"
#include "game/meta/menu/flying/TabElementAttractor.h"
#include "game/meta/menu/locks/FeatureLocker.h"
#include "game/meta/menu/locks/LockedTabButtonController.h"
#include "game/meta/progression/quests/QuestTemplates.h"
#include "game/meta/menu/locks/FeatureUnlockedPopup.h"
#include "game/meta/menu/locks/FeatureUnlockerService.h"
#include "game/meta/menu/profile/ProfileTemplates.h"
#include "game/meta/menu/screens/DeckTabController.h"
#include "game/shop/dailychest/IDailyChestFeature.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/meta/menu/screens/MainMenuTutorialPort.h"
#include "game/meta/menu/screens/OfferPackButton.h"
#include "game/meta/menu/screens/PreGameRootCanvasController.h"
#include "game/meta/menu/screens/TabBadgeControllers.h"
#include "game/meta/menu/ZoneUnlockedDisplayController.h"
#include "game/shop/blessings/BlessingsTemplates.h"
#include "game/ui/tutorial/TutorialTargetRegistry.h"
#include "game/ui/effects/AnimationCallbacks.h"
#include "game/ui/screens/TemplateParts.h"
#include "game/ui/widgets/UIProgressBar.h"

namespace MainMenuTabs {

// The row order is the left-to-right order of the tray, because BuildMainMenu derives each tab's
// position from its index. The two numbers are the unlock level and the foreshadow level: the deck
// is teased from 1 and unlockable from 2, while the shop's -1 means it is never teased. Root has
// no lock, so BuildTab opens it at once and its levels go unused.
const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries{
      {TabId::IAPShop, "IAPShop", "tab_shop", "IAPShopDisplay", 1, -1, "feature_unlocked_shop"},
      {TabId::Deck, "Deck", "tab_deck", "DeckUnlocker", 2, 1, "feature_unlocked_deck"},
      {TabId::Root, "Root", "tab_home", "", 0, -1, ""},
      {TabId::Gacha, "Gacha", "tab_summon", PortalLockId, 3, 2, "feature_unlocked_summon"},
      {TabId::Skill, "Skill", "tab_skills", "SkillsUnlocked", 4, 3, "feature_unlocked_skills"},
      {TabId::Boss, "Boss", "tab_bosses", "BossesUnlock", 5, 3, "feature_unlocked_bosses"},
  };
  return entries;
}

std::string ScreenPath(TabId id) {
  for (const Entry& entry : Entries())
    if (entry.id == id) return std::string("Views/MainMenu/Tabs/") + entry.name;
  return {};
}

std::string SubScreenPath(TabId id) {
  // An id without a menu tab has to stay empty here; appending regardless would give "/SubScreen",
  // which no longer reads as "no path".
  const std::string path = ScreenPath(id);
  return path.empty() ? path : path + "/SubScreen";
}

}  // namespace MainMenuTabs

namespace MainMenuTemplates {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using TemplateParts::RectOf;
using TemplateParts::At;
using TemplateParts::Fill;

constexpr Vector2 kScreen = TemplateParts::kReferenceScreen;
constexpr float kTrayHeight = TemplateParts::kTabBarHeight;
constexpr float kMargin = TemplateParts::kSafeMargin;
using TemplateParts::TranslatedLabel;

// The bubbles over the tabs: two lines of small print at most.
constexpr Vector2 kTooltipSize{360, 120};
constexpr float kTooltipFont = 30;

// From the last registration; cleared between tests with the templates.
Parts& InstalledParts() {
  // The hook is added once, by the initialiser of the second static: the comma expression drops
  // the result of AddResetHook and yields true. A reset empties the parts but leaves that flag
  // alone, so later calls don't add the hook again.
  static Parts parts;
  static const bool hooked = (engine::AddResetHook([] { parts = {}; }), true);
  (void)hooked;
  return parts;
}

// A dimming cover over the tab for one of its looks.
GameObject* Cover(GameObject& tab, const char* name, engine::Color color) {
  GameObject* cover = GameObject::CreateWith<RectTransform>(name, &tab.GetTransform());
  // Anchors on opposite corners with a zero size delta stretch the cover over the whole tab,
  // whatever size the tab has.
  RectOf(*cover).SetAnchors({0, 0}, {1, 1});
  RectOf(*cover).SetSizeDelta({0, 0});
  // The cover takes no raycasts, so a tap on a dimmed tab still reaches the button below it.
  Fill(*cover, color)->raycastTarget = false;
  cover->SetActive(false);
  return cover;
}

// The badge that something waits behind the tab, for the tabs that have one.
TabNotifier* AddBadge(GameObject& tab, TabId id) {
  // Null means no badge, and BuildTab then makes no dot. That happens for the home tab, which
  // falls to the default case, and for the boss tab when no builder was installed. The deck's
  // badge reads the tab's button, so BuildTab has to add the Button before calling this.
  const Parts& parts = InstalledParts();
  switch (id) {
    case TabId::Deck: {
      auto* badge = tab.AddComponent<DeckTabController>();
      badge->_button = tab.GetComponent<engine::Button>();
      return badge;
    }
    case TabId::IAPShop: return tab.AddComponent<ShopTabController>();
    case TabId::Skill: return tab.AddComponent<SkillsTabController>();
    case TabId::Boss: return parts.AddBossTabBadge ? parts.AddBossTabBadge(tab) : nullptr;
    case TabId::Gacha: return tab.AddComponent<GachaTabController>();
    default: return nullptr;
  }
}

// The flights of the items a tab counts (the deck's gears, the summon
// tokens, the boss tickets) land on its icon, which pulses as each arrives;
// with nothing on screen to count them they would call in the side panel.
void AddAttractor(GameObject& tab, TabId id, engine::Image& icon) {
  TabElementAttractorBase* attractor = nullptr;
  switch (id) {
    case TabId::Deck: attractor = tab.AddComponent<DeckAttractor>(); break;
    case TabId::Gacha: attractor = tab.AddComponent<SummonAttractor>(); break;
    case TabId::Boss: attractor = tab.AddComponent<BossTicketAttractor>(); break;
    default: return;
  }
  // The counting component sits on the tab, but the particle attractor and the container are the
  // icon's, so flights end at the icon and not at the middle of the tab.
  attractor->_attractor = icon.GetGameObject().AddComponent<UIParticleAttractor>();
  attractor->_container = &RectOf(icon.GetGameObject());
}

// Makes one tray tab and, if its screen is registered, instantiates that screen under the shared
// screens root and lists it in the screen system. It ends in one of three ways: without a screen
// the tab is locked, without a lock id it is unlocked, and otherwise it gets a level locker.
Tab* BuildTab(GameObject& tray, const MainMenuTabs::Entry& entry, float x, Vector2 size, ScreenSystem& screens) {
  GameObject* go = At(tray, entry.name, {x, 0}, size);
  Fill(*go, {0.32f, 0.38f, 0.52f, 1});
  go->AddComponent<engine::Button>();
  // The feature-unlocked popup flies this icon onto the tab.
  engine::Image* icon = TemplateParts::IconAboveLabel(*go, std::string("Icons/Tabs/") + entry.name,
                                                      *TranslatedLabel(*go, entry.labelKey, 34), 56);
  AddAttractor(*go, entry.id, *icon);
  // "UIMenu_<name>Tab": where a tutorial points the player to open the tab.
  go->AddComponent<TutorialTarget>(std::string("UIMenu_") + entry.name + "Tab",
                                   TutorialTarget::RegisterBehaviour::OnEnable);
  auto* access = go->AddComponent<AccessControlButton>();
  access->_allowForeshadowed = true;
  // The teaser's cover is half as opaque as the lock's (0.35 against 0.7), so a teased tab looks
  // halfway between locked and open. Unlocked is given no cover at all.
  access->_stateObjects[AccessState::Locked] = {Cover(*go, "Lock", {0.05f, 0.05f, 0.06f, 0.7f})};
  access->_stateObjects[AccessState::Foreshadowed] = {Cover(*go, "Teaser", {0.05f, 0.05f, 0.06f, 0.35f})};
  auto* tab = go->AddComponent<Tab>();
  tab->Id = entry.id;
  tab->Button = access;
  if (TabNotifier* badge = AddBadge(*go, entry.id)) {
    // The dot's centre lies 22 units in from the tab's right and top edges; with a half-width of
    // 18 that leaves a 4-unit gap to both.
    GameObject* dot = At(*go, "Badge", {size.x / 2 - 22, size.y / 2 - 22}, {36, 36});
    Fill(*dot, {0.9f, 0.2f, 0.2f, 1})->raycastTarget = false;
    dot->SetActive(false);
    badge->_notif = dot;
  }
  // The lookup is made once, while the tab is being built, so a screen registered afterwards
  // doesn't reach this menu.
  const engine::Prefab* screen = engine::Templates::Find(MainMenuTabs::ScreenPath(entry.id));
  if (!screen) {
    // Nothing to open yet: the tab stays locked.
    access->SetAccessState(AccessState::Locked);
    return tab;
  }
  tab->Screen = engine::Instantiate<UI::Screen>(*screen, screens._screensRoot.Get());
  screens._screens.emplace_back(tab->Screen);
  // Reached only when the tab's own screen was found, so a sub screen registered alone never
  // enters the menu.
  if (const engine::Prefab* sub = engine::Templates::Find(MainMenuTabs::SubScreenPath(entry.id)))
    screens._screens.emplace_back(engine::Instantiate<UI::Screen>(*sub, screens._screensRoot.Get()));
  // Only the first character is tested, so a row without a lock needs an empty string and not a
  // null pointer.
  if (*entry.lockId == '\0') {
    access->SetAccessState(AccessState::Unlocked);
    return tab;
  }
  // No access state is set on this path: the locker receives the button together with the levels.
  // A tab that returned earlier has no locker, so code that looks for one on a tab must accept
  // null.
  auto* locker = go->AddComponent<LevelFeatureLocker>();
  locker->_accessButton = access;
  locker->LockId = entry.lockId;
  locker->_unlockLevel = entry.unlockLevel;
  locker->_foreshadowLevel = entry.foreshadowLevel;
  locker->_hasFeatureUnlockPopup = true;
  locker->_featureUnlockTextLocKey = entry.unlockTextKey;
  locker->_targetImage = icon;
  return tab;
}

// A bubble just over the tab tray at `x`, saying the translation of `key`.
GameObject* Tooltip(GameObject& root, const char* name, float x, engine::Color color, const char* key) {
  // The root's lower edge is at -kScreen.y / 2 and the tray fills the first kTrayHeight units
  // above it. Half the bubble's height (60) plus a gap of 10 puts the bubble's centre 70 units
  // above the top of the tray.
  GameObject* bubble = At(root, name, {x, kTrayHeight + kTooltipSize.y / 2 + 10 - kScreen.y / 2}, kTooltipSize);
  Fill(*bubble, color)->raycastTarget = false;
  engine::Text* text = TranslatedLabel(*bubble, key, kTooltipFont);
  text->color = {0.1f, 0.1f, 0.12f, 1};
  text->wordWrap = true;
  return bubble;
}

// The bubble over the deck tab that nudges a weak deck towards upgrades; it
// hides the deck tab's badge while it shows.
void BuildUpgradeTooltip(GameObject& root, MainMenuScreen& menu) {
  Tab* deck = nullptr;
  for (const auto& tab : menu._tabsController->_tabs)
    if (tab->Id == TabId::Deck) deck = tab.Get();
  // Leaving the menu's reference unset is enough, because MainMenuScreen::InitializeTooltips tests
  // it before use.
  if (!deck) return;
  // The tab's x can be used for the bubble unchanged, since the tray is as wide as the root and
  // centred in it, so both measure from the same middle.
  const float x = static_cast<RectTransform&>(deck->GetTransform()).AnchoredPosition().x;
  GameObject* bubble = Tooltip(root, "UpgradeTooltip", x, {0.95f, 0.85f, 0.4f, 1}, "upgrade_tooltip");
  auto* tooltip = bubble->AddComponent<UpgradeTooltip>();
  auto* badge = deck->GetComponent<DeckTabController>();
  // The two components refer to each other: the tooltip gets the badge it hides, and the badge
  // gets the tooltip. The badge is tested before the second link because the tab may not carry
  // one.
  tooltip->_deckTabController = badge;
  if (badge) badge->_upgradeTooltip = tooltip;
  menu._upgradeTooltip = tooltip;
  bubble->SetActive(false);
}

// The bubble over the summon tab that tells of a free summon on the home tab.
void BuildFreeSummonTooltip(GameObject& root, MainMenuScreen& menu) {
  Tab* summon = nullptr;
  for (const auto& tab : menu._tabsController->_tabs)
    if (tab->Id == TabId::Gacha) summon = tab.Get();
  if (!summon) return;
  const float x = static_cast<RectTransform&>(summon->GetTransform()).AnchoredPosition().x;
  GameObject* bubble = Tooltip(root, "FreeSummonTooltip", x, {0.55f, 0.85f, 0.45f, 1}, "l_free");
  auto* tooltip = bubble->AddComponent<FreeSummonTooltip>();
  // Null when the summon tab was built without a screen, since BuildTab then returns before adding
  // a locker.
  tooltip->_gachaFeatureLocker = summon->GetComponent<FeatureLocker>();
  menu._freeSummonTooltip = tooltip;
  bubble->SetActive(false);
}

// The order of the steps matters. The screen system and its root come before the tabs, because
// BuildTab puts screens under that root; the tooltips come after the loop, because they search the
// finished tab list.
void BuildMainMenu(GameObject& root) {
  RectOf(root).SetSizeDelta(kScreen);
  auto* menu = root.AddComponent<MainMenuScreen>();
  menu->tabChangeSource = root.AddComponent<engine::AudioSource>();
  menu->tabChangeSource->clip = std::make_shared<const engine::AudioClip>(engine::AudioClip{"TabChange", 0.2f});

  // The area for screens is the full screen less the tray. Raising its centre by half the tray's
  // height while cutting its height by the whole of it places its lower edge exactly on the tray's
  // top.
  GameObject* screensObject = At(root, "TabScreens", {0, kTrayHeight / 2}, {kScreen.x, kScreen.y - kTrayHeight});
  auto* screens = screensObject->AddComponent<ScreenSystem>();
  screens->_screensRoot = &screensObject->GetTransform();
  menu->_screenSystem = screens;
  root.AddComponent<MainMenuTutorialPort>();

  GameObject* tray = At(root, "Tabs", {0, (kTrayHeight - kScreen.y) / 2}, {kScreen.x, kTrayHeight});
  Fill(*tray, {0.12f, 0.13f, 0.17f, 1});
  auto* tabs = tray->AddComponent<TabsController>();
  tabs->_screenSystem = screens;
  tabs->_canvasGroup = tray->AddComponent<engine::CanvasGroup>();
  tabs->_defaultTab = TabId::Root;
  menu->_tabsController = tabs;
  const auto& entries = MainMenuTabs::Entries();
  // The screen's width is shared equally, so adding a row to the table narrows each tab. With six
  // entries the centres run from -2.5 to 2.5 widths: index 2 gives 2.5 - 3 = -0.5. Each tab is 8
  // units narrower than its share, which leaves that gap between neighbours.
  const float width = kScreen.x / static_cast<float>(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const float x = (static_cast<float>(i) + 0.5f) * width - kScreen.x / 2;
    tabs->_tabs.emplace_back(BuildTab(*tray, entries[i], x, {width - 8, kTrayHeight - 20}, *screens));
  }

  BuildUpgradeTooltip(root, *menu);
  BuildFreeSummonTooltip(root, *menu);

  // The bar has the same position and size as the tray, so it starts inactive to leave the tabs in
  // view.
  GameObject* bar = At(root, "BottomScreenBar", {0, (kTrayHeight - kScreen.y) / 2}, {kScreen.x, kTrayHeight});
  Fill(*bar, {0.12f, 0.13f, 0.17f, 1});
  auto* bottom = bar->AddComponent<BottomScreenBar>();
  GameObject* back = At(*bar, "Back", {0, 0}, {450, 150});
  Fill(*back, {0.45f, 0.45f, 0.5f, 1});
  TranslatedLabel(*back, "l_back", 48);
  bottom->_button = back->AddComponent<engine::Button>();
  bar->SetActive(false);
  menu->_bottomScreenBar = bottom;
}

void BuildMissionPanel(GameObject& panel, PreGameRootCanvasController& screen) {
  auto* mission = panel.AddComponent<MainMissionPanel>();
  GameObject* title = At(panel, "ChapterName", {0, 95}, {900, 80});
  mission->_chapterNameText = title->AddComponent<engine::Text>();
  mission->_chapterNameText->fontSize = TemplateParts::kTitleFont;
  GameObject* counter = At(panel, "MissionProgress", {0, 15}, {900, 60});
  mission->_missionProgressText = counter->AddComponent<engine::Text>();
  mission->_missionProgressText->fontSize = TemplateParts::kBodyFont;
  // The bar spans x from -420 to 300 and the chest button from 320 to 460, so they sit side by
  // side within the 960-wide panel with 20 units between them.
  GameObject* barObject = At(panel, "ProgressBar", {-60, -85}, {720, 44});
  Fill(*barObject, {0.2f, 0.2f, 0.24f, 1});
  auto* bar = barObject->AddComponent<UIProgressBar>();
  // Both strips start with zero width at the bar's left edge. With both horizontal anchors at 0
  // and the pivot on the left, changing the width alone grows a strip to the right, while the
  // vertical anchors 0 and 1 keep it as tall as the bar.
  auto fill = [&](const char* name, engine::Color color) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, &barObject->GetTransform());
    RectOf(*go).SetAnchors({0, 0}, {0, 1});
    RectOf(*go).SetPivot({0, 0.5f});
    RectOf(*go).SetSizeDelta({0, 0});
    Fill(*go, color)->raycastTarget = false;
    return &RectOf(*go);
  };
  bar->_fillBackground = fill("FillBackground", {0.55f, 0.45f, 0.2f, 1});
  bar->_fill = fill("Fill", {0.95f, 0.75f, 0.25f, 1});
  mission->_progressBar = bar;
  GameObject* chest = At(panel, "ChestButton", {390, -85}, {140, 140});
  Fill(*chest, {0.7f, 0.5f, 0.25f, 1})->sprite = "Chest";
  mission->_chestButton = chest->AddComponent<engine::Button>();
  screen._mainMissionPanel = mission;
}

// The preview of what the next level can give, with the chapter's final chest on its last level.
void BuildRewardPreview(GameObject& panel, PreGameRootCanvasController& screen) {
  auto* preview = panel.AddComponent<MenuRewardView>();
  panel.AddComponent<TutorialTarget>("UIMenuReward", TutorialTarget::RegisterBehaviour::OnEnable);
  // The cells end at x = 290 and the final chest begins at 315, so the chest has its own place and
  // never overlaps the reward area.
  GameObject* cells = At(panel, "Rewards", {-90, 0}, {760, 220});
  cells->AddComponent<engine::HorizontalLayoutGroup>()->spacing = 15;
  preview->_container = &cells->GetTransform();
  GameObject* finalChest = At(panel, "FinalChest", {390, 0}, {150, 150});
  Fill(*finalChest, {0.7f, 0.5f, 0.25f, 1})->raycastTarget = false;
  preview->_finalChestContainer = finalChest;
  screen._menuRewardView = preview;
  // This display is as large as the whole panel, covering the place of both the cells and the
  // chest. It is handed to the screen and not to the preview.
  GameObject* chestReward = At(panel, "ChestRewardDisplay", {0, 0}, {960, 240});
  screen.chestRewardDisplay = chestReward;
}

// The normal and the elite button both come from here and share one position, so only one of them
// should be active at a time. The object is returned, not the button, because the elite one still
// gets an icon as its child.
GameObject* FightButton(GameObject& root, const char* name, engine::Color color) {
  GameObject* fight = At(root, name, {0, -370}, {480, 210});
  Fill(*fight, color);
  fight->AddComponent<engine::Button>();
  TranslatedLabel(*fight, "l_play", 84);
  return fight;
}

// One offer pack button under `parent`; the first type is its main pack.
void AddOfferButton(GameObject& parent, Vector2 position, std::vector<OfferType> types, bool calendarBased) {
  GameObject* go = At(parent, "OfferPackButton", position, {135, 135});
  Fill(*go, {0.85f, 0.45f, 0.2f, 1});
  TranslatedLabel(*go, "l_offer", 34);
  auto* button = go->AddComponent<OfferPackButton>();
  button->_button = go->AddComponent<engine::Button>();
  button->_offerTypes = std::move(types);
  button->_isCalendarBasedOffer = calendarBased;
  auto* lock = go->AddComponent<LockedTabButtonController>();
  lock->button = button->_button;
  lock->unlockedParent = TemplateParts::Child(*go, "Unlocked", {135, 135});
  lock->lockedParent = TemplateParts::Child(*go, "Locked", {135, 135});
  button->_lockedTabButtonController = lock;
  // The pill sticks out of the button's top right corner: its edge reaches 57 + 18 = 75, while the
  // button ends at 67.5.
  GameObject* pill = At(*go, "Notification", {57, 57}, {36, 36});
  Fill(*pill, {0.9f, 0.15f, 0.15f, 1});
  button->_notificationPill = pill;
  // The timer hangs just below the button, its top at -70 against the button's lower edge at
  // -67.5.
  GameObject* timer = At(*go, "Timer", {0, -92}, {145, 44});
  button->_timerContainer = timer;
  button->_countdownText = TemplateParts::FillingText(*timer, "Text", 26);
}

// The offer packs' buttons in a row under the fight button; each locks itself
// for good when none of its packs is on offer.
void AddOfferButtons(GameObject& root) {
  using enum OfferType;
  // Each row makes one button from the offer types it can stand for and whether the offer follows
  // the calendar, which only the two pyramid rows do. The order inside a row matters, since the
  // first type is the main one.
  const std::vector<std::pair<std::vector<OfferType>, bool>> buttons{
      {{StarterPack}, false},
      {{STARTER_SHADE, STARTER_JIRO}, false},
      {{GearPack1, GearPack2}, false},
      {{RankPack1, RankPack2, RankPack3}, false},
      {{SummonPack1, SummonPack2, SummonPack3}, false},
      {{RANK_PYRAMID_1, RANK_PYRAMID_2, RANK_PYRAMID_3}, true},
      {{SUMMON_PYRAMID_1, SUMMON_PYRAMID_2, SUMMON_PYRAMID_3}, true}};
  // Seven buttons at steps of 150 run from -450 to 450 and so are centred; each is 135 wide,
  // leaving 15 units between them. An eighth row would land at 600 and put the row off centre.
  for (size_t i = 0; i < buttons.size(); ++i)
    AddOfferButton(root, {-450 + 150 * static_cast<float>(i), -580}, buttons[i].first, buttons[i].second);
}

void BuildPreGameRoot(GameObject& root) {
  // This is the size of the TabScreens area in BuildMainMenu, not of the full screen, so the
  // offsets below are measured from the middle of the space above the tray.
  const Vector2 size{kScreen.x, kScreen.y - kTrayHeight};
  RectOf(root).SetSizeDelta(size);
  auto* screen = root.AddComponent<PreGameRootCanvasController>();
  // The top bar: the player's profile on the left, the settings on the right.
  const float topBarY = size.y / 2 - kMargin - 75;
  // Where the player's profile shows once leaderboards are on.
  GameObject* profile = At(root, "PlayerProfile", {-size.x / 2 + kMargin + 200, topBarY}, {400, 150});
  Fill(*profile, {0.32f, 0.38f, 0.52f, 1});
  ProfileTemplates::AddOpener(*profile);
  screen->_playerProfileRoot = profile;
  // Half of each object's width, 200 for the profile and 100 here, is added to kMargin, which
  // leaves the same margin on both sides. The 75 in topBarY does this at the top for their shared
  // height of 150.
  GameObject* settings = At(root, "SettingsButton", {size.x / 2 - kMargin - 100, topBarY}, {200, 150});
  Fill(*settings, {0.45f, 0.45f, 0.5f, 1});
  TranslatedLabel(*settings, "l_settings", 36);
  screen->_settingsButton = settings->AddComponent<engine::Button>();

  BuildMissionPanel(*At(root, "MainMissionPanel", {0, 500}, {960, 300}), *screen);
  BuildRewardPreview(*At(root, "MenuRewardView", {0, 215}, {960, 240}), *screen);
  // The strip is found by its path and recognised by its interface, so its concrete class isn't
  // needed here. The holder object is created only if the template exists, and the first matching
  // component ends the search; without a match the screen's reference stays unset.
  if (const engine::Prefab* strip = engine::Templates::Find(IDailyChestStrip::kStripPath))
    if (GameObject* made = engine::Instantiate(*strip, &At(root, "DailyChest", {0, -75}, {960, 240})->GetTransform()))
      for (engine::Component* component : made->GetComponentsInChildren<engine::Component>(true))
        if (dynamic_cast<IDailyChestStrip*>(component)) {
          screen->_dailyChestView = component;
          break;
        }
  screen->_normalButtonFight = FightButton(root, "FightButton", {0.22f, 0.6f, 0.3f, 1})->GetComponent<engine::Button>();
  BlessingsTemplates::AddButton(root, {-375, -370});
  QuestTemplates::AddOpener(root, {375, -370});
  AddOfferButtons(root);
  // The pointer is read whenever a home screen is built, so it follows the latest RegisterAll
  // call; if it is unset, the screen simply has no event bar.
  if (const Parts& parts = InstalledParts(); parts.AddEventBar) parts.AddEventBar(root, {0, -740});
  // Shown instead when the level has an elite fight: the elite's head on it.
  GameObject* elite = FightButton(root, "EliteFightButton", {0.6f, 0.25f, 0.22f, 1});
  screen->_eliteButtonFight = elite->GetComponent<engine::Button>();
  screen->_eliteFightIcon = Fill(*At(*elite, "EliteHead", {-170, 0}, {120, 120}), engine::Color::white());
  screen->_eliteFightIcon->raycastTarget = false;
  // Hidden from the start, because it lies exactly over the normal fight button.
  elite->SetActive(false);
}

void BuildFeatureUnlockedPopup(GameObject& root) {
  RectOf(root).SetSizeDelta(kScreen);
  auto* popup = root.AddComponent<FeatureUnlockedPopup>();
  // Unlike the icon, the full-screen background keeps its raycast target, so taps land on the
  // popup and not on the menu behind it.
  popup->_backgroundImage = Fill(root, {0, 0, 0, 0.6f});
  GameObject* text = At(root, "Text", {0, 300}, {960, 180});
  popup->_text = text->AddComponent<engine::Text>();
  popup->_text->fontSize = TemplateParts::kTitleFont;
  popup->_text->wordWrap = true;
  popup->_image = Fill(*At(root, "Icon", {0, 0}, {300, 300}), engine::Color::white());
  popup->_image->raycastTarget = false;
}

// The camera move of the chapter reveal: three seconds, then its end event.
std::shared_ptr<const engine::AnimatorController> ZoneRevealController() {
  // One constant controller is made on first use and shared by later popups. The event's time
  // equals the clip's length of 3, so it comes at the very end; change the two together, or the
  // popup closes before the move is over or the event falls outside the clip.
  static const auto controller = std::make_shared<const engine::AnimatorController>(engine::AnimatorController{
      .states = {{.name = "Reveal",
                  .clip = {.name = "Reveal",
                           .length = 3,
                           .events = {{.functionName = "TriggerEvent",
                                       .time = 3,
                                       .stringParameter = ZoneUnlockedDisplayController::kCompletedEvent}}}}},
  });
  return controller;
}

void BuildZoneUnlockedPopup(GameObject& root) {
  RectOf(root).SetSizeDelta(kScreen);
  auto* popup = root.AddComponent<ZoneUnlockedDisplayController>();
  Fill(root, {0, 0, 0, 0.35f});
  GameObject* title = At(root, "ChapterName", {0, 390}, {960, 150});
  popup->textForChapterName = title->AddComponent<engine::Text>();
  popup->textForChapterName->fontSize = 84;
  GameObject* description = At(root, "Description", {0, 240}, {960, 120});
  popup->textForDescription = description->AddComponent<engine::Text>();
  popup->textForDescription->fontSize = TemplateParts::kBodyFont;
  popup->textForDescription->wordWrap = true;
  // Inactive until the reveal starts; its end event closes the popup.
  GameObject* camera = GameObject::Create("RevealCamera", &root.GetTransform());
  // Deactivated before the animator is added, so nothing plays while the controller and the events
  // are still being set.
  camera->SetActive(false);
  popup->cameraAnimator = camera->AddComponent<engine::Animator>();
  popup->cameraAnimator->SetController(ZoneRevealController());
  popup->cameraEvents = camera->AddComponent<AnimatorEventComponent>();
  // The id is the same constant that ZoneRevealController passes as the event's string parameter.
  // The two have to agree for the end of the clip to be matched to this entry.
  popup->cameraEvents->_animatorEvents.emplace_back().Id = ZoneUnlockedDisplayController::kCompletedEvent;
}

// The reward view announcing a new deck slot, beside a level's rewards.
void BuildSlotUnlockView(GameObject& root) {
  RectOf(root).SetSizeDelta({240, 240});
  Fill(root, {0.32f, 0.38f, 0.52f, 1})->raycastTarget = false;
  TranslatedLabel(root, "feature_unlocked_slot", 36)->wordWrap = true;
}

}  // namespace

SideInventory* BuildSideInventory(GameObject& uiRoot) {
  GameObject* panel = GameObject::CreateWith<RectTransform>("SideInventory", &uiRoot.GetTransform());
  // The panel is inactive while its component is added and its fields are filled, and is activated
  // as the last step, so it becomes active only once fully wired.
  panel->SetActive(false);
  RectTransform& rect = RectOf(*panel);
  // Anchors and pivot are all at the middle of the left edge, so the x position is the distance
  // between the root's left edge and the panel's. Sliding the panel in or out takes a change of x
  // alone.
  rect.SetAnchors({0, 0.5f}, {0, 0.5f});
  rect.SetPivot({0, 0.5f});
  rect.SetSizeDelta({200, 200});
  rect.SetAnchoredPosition({SideInventory::kHiddenX, 0});
  Fill(*panel, {0.12f, 0.13f, 0.17f, 0.9f})->raycastTarget = false;
  auto* side = panel->AddComponent<SideInventory>();
  side->_sideInventoryRoot = &rect;
  GameObject* icon = At(*panel, "Icon", {0, 0}, {120, 120});
  // No picture until an item flies in.
  side->_iconImage = icon->AddComponent<engine::Image>();
  side->_iconImage->raycastTarget = false;
  side->_iconImage->SetEnabled(false);
  side->_sideInventoryIcon = &icon->GetTransform();
  side->_attractor = icon->AddComponent<UIParticleAttractor>();
  panel->SetActive(true);
  return side;
}

PopupTemplate FeatureUnlockedPopupTemplate() {
  return PopupTemplate::Of<FeatureUnlockedPopup>(TemplateParts::UiPrefab("FeatureUnlockedPopup", BuildFeatureUnlockedPopup));
}

PopupTemplate InfoPopupTemplate() {
  return PopupTemplate::Of<InfoPopupController>(TemplateParts::UiPrefab("InfoPopupController", [](GameObject& go) {
    auto* popup = go.AddComponent<InfoPopupController>();
    GameObject* bubble = TemplateParts::Child(go, "Bubble", {600, 160});
    Fill(*bubble, {0.05f, 0.05f, 0.06f, 0.9f})->raycastTarget = false;
    // The bubble, not the popup's own root, is set as rootRect. No background is laid behind it,
    // so unlike the other two popups this one doesn't dim the screen.
    popup->rootRect = &bubble->GetTransform();
    popup->displayText = TemplateParts::FillingText(*bubble, "Text", 36);
    popup->displayText->wordWrap = true;
    popup->offsetValue = 180;
  }));
}

PopupTemplate ZoneUnlockedPopupTemplate() {
  return PopupTemplate::Of<ZoneUnlockedDisplayController>(TemplateParts::UiPrefab("ZoneUnlockedPopup", BuildZoneUnlockedPopup));
}

void RegisterAll(Parts parts) {
  // The parts are replaced as a whole, not merged: a call with the default argument drops those
  // given earlier, and menus built afterwards have no event bar and no boss badge.
  InstalledParts() = parts;
  engine::Templates::Register(MainMenuTabs::ScreenPath(TabId::Root),
                              TemplateParts::UiPrefab("PreGameRootScreen", BuildPreGameRoot));
  engine::Templates::Register(FeatureUnlockerServiceSO::SlotUnlockViewPath, TemplateParts::UiPrefab("SlotUnlock", BuildSlotUnlockView));
}

// The prefab is returned to the caller and, unlike the home screen, isn't registered under a path.
engine::Prefab MainMenu() { return TemplateParts::UiPrefab("MainMenuScreen", BuildMainMenu); }

}  // namespace MainMenuTemplates
