/*
 * Builds the boss tab's screens, popups and reusable pieces in code and registers them under
 * template paths. RegisterAll pairs a path with a builder that adds components to a root object,
 * sizes it and fills in the references the controllers read later. Larger layouts go to helpers,
 * two of them shared: BuildChest serves the row's chests and the fixed big chest, and
 * BuildTicketShop serves both ticket popups. Some builders look up other templates by path, so
 * those must be registered by the time the builder runs. AddPopups reads the same registry and has
 * to come after RegisterAll.
 */
#include "game/battle/flow/boss/screens/BossViewTemplates.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/battle/flow/boss/screens/BossBattleCanvasController.h"
#include "game/battle/flow/boss/screens/BossChestMissionPanel.h"
#include "game/battle/flow/boss/BossTicketViews.h"
#include "game/battle/flow/boss/screens/BossDisplayParts.h"
#include "game/battle/flow/boss/screens/BossHardModeSkulls.h"
#include "game/battle/flow/boss/screens/BossMenuParts.h"
#include "game/battle/flow/boss/screens/BossModeChapterSelectionScreen.h"
#include "game/battle/flow/boss/screens/BossModePlayTransitionPopup.h"
#include "game/battle/flow/boss/screens/OutOfBossTicketsPopup.h"
#include "game/battle/flow/boss/screens/PowerPanelView.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/core/localization/Translator.h"
#include "game/meta/menu/screens/MainMenuTemplates.h"
#include "game/ui/screens/PopupDictionnarySO.h"
#include "game/ui/screens/TemplateParts.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using TemplateParts::AnimatorOn;
using TemplateParts::At;
using TemplateParts::Child;
using TemplateParts::LabelledButton;
using TemplateParts::TextChild;
using TemplateParts::TextIn;
using TemplateParts::UiPrefab;

// The boss tab's screens: the reference screen above the menu's tab tray.
constexpr Vector2 kScreenSize{TemplateParts::kReferenceScreen.x,
                              TemplateParts::kReferenceScreen.y - TemplateParts::kTabBarHeight};

// A popup's panel of `size`.
void Panel(GameObject& root, Vector2 size) {
  TemplateParts::RectOf(root).SetSizeDelta(size);
  TemplateParts::Fill(root, TemplateParts::kPanelColor);
}

// Lays the rewards under `container` out in a centred row.
void RewardRow(GameObject& container) {
  // Children keep their own sizes and leftover width isn't shared out, so the items stay packed in
  // the middle. Three rewards 100 wide take 3 * 100 + 2 * 15 = 330, which in a container 400 wide
  // leaves 35 free on each side.
  auto* row = container.AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 15;
  row->childAlignment = engine::TextAnchor::MiddleCenter;
  row->childControlWidth = row->childControlHeight = false;
  row->childForceExpandWidth = row->childForceExpandHeight = false;
}

// Registration and lookup both use these paths as keys, so a path changed here changes for both.
// The selection button's path is also written in the missions, which have to be changed along with
// it.
constexpr const char* kBattleScreen = "Views/Screens/BossBattleCanvasController";
constexpr const char* kSelectionScreen = "Views/Screens/BossModeChapterSelectionScreen";
constexpr const char* kUnlockedPopup = "Views/PopUps/BossUnlockedPopup";
// The missions' selection button (their _chapterButtonPrefab).
constexpr const char* kSelectionButton = "Views/Boss/BossModeChapterSelectionButton";
constexpr const char* kTransitionPopup = "Views/PopUps/BossModePlayTransitionPopup";
constexpr const char* kOutOfTicketsPopup = "Views/PopUps/OutOfBossTicketsPopup";
constexpr const char* kTicketPurchasePopup = "Views/PopUps/BossTicketPurchasePopup";
constexpr const char* kChest = "Views/Boss/BossChest";
constexpr const char* kSkull = "Views/Boss/HardModeSkull";
constexpr const char* kSkullPopup = "Views/PopUps/BossHardModeSkullSequencePopup";
constexpr const char* kBigChestPopup = "Views/PopUps/BigChestRewardPopup";

// One set for every rarity until the chest art comes per rarity; the big
// chest keeps the same art, authored on it.
constexpr const char* kClosedChest = "Sprites/Boss/ChestClosed";
constexpr const char* kOpenChest = "Sprites/Boss/ChestOpen";
// A chest's level stands on grey once won, gold while it is the one to win and
// dark after it, in white either way.
const BossChestConfig& ChestConfig() {
  // Built once and kept for the whole run, because the chest views store a pointer to it and don't
  // own a copy.
  static const BossChestConfig config{.ChestsGraphicsRaritySets = {{nullptr, kClosedChest, kOpenChest}},
                                      .ChestLevelBackgroundColorForPreviousLevel = {0.4f, 0.4f, 0.45f, 1},
                                      .ChestLevelBackgroundColorForCurrentLevel = {0.85f, 0.6f, 0, 1},
                                      .ChestLevelBackgroundColorForNextLevel = {0.1f, 0.1f, 0.12f, 1}};
  return config;
}

// Fills a chest in place on an object the caller has already made. The opened and closed views
// take the same rectangle, so only one of them is meant to be visible at a time; the choice
// between them isn't made here.
void BuildChest(GameObject& root, BossChestView& chest) {
  chest._bossChestConfig = &ChestConfig();
  TemplateParts::RectOf(root).SetSizeDelta({150, 170});
  chest._openedView = At(root, "Opened", {0, 15}, {140, 140});
  chest._closedView = At(root, "Closed", {0, 15}, {140, 140});
  chest._levelTextBackground = At(root, "LevelBackground", {0, -62}, {90, 44})->AddComponent<engine::Image>();
  chest._levelTextBackground->color = {0.1f, 0.1f, 0.12f, 1};
  chest._levelText = TextIn(root, "Level", {0, -62}, {90, 44}, 28);
  chest._openChestImage = chest._openedView->AddComponent<engine::Image>();
  chest._closedChestImage = chest._closedView->AddComponent<engine::Image>();
  chest._rewardButton = root.AddComponent<engine::Button>();
  // The bubble reaches from 95 to 245 above the chest's centre. The chest itself ends at 85, which
  // leaves a gap of 10 between them.
  GameObject* bubble = At(root, "Rewards", {0, 170}, {400, 150});
  RewardRow(*bubble);
  chest._bossChestRewardView = bubble->AddComponent<BossChestMenuRewardView>();
  // The bubble is its own container: the rewards become its direct children, which is where the
  // row layout just added will arrange them.
  chest._bossChestRewardView->_container = &bubble->GetTransform();
  bubble->SetActive(false);  // until the chest is tapped
}

// The chest row over a bar 600 wide whose right end stands 60 inside the row.
BossChestMissionPanel* BuildChestPanel(GameObject& display, BossBattleDisplayController& controller) {
  GameObject* root = At(display, "MissionPanel", {0, -360}, {960, 240});
  auto* panel = root->AddComponent<BossChestMissionPanel>();
  panel->_displayController = &controller;
  // The path is looked up when this builder runs and not when the battle screen is registered.
  // RegisterAll can therefore register the chest after the screen, as long as no battle screen is
  // built in between.
  panel->_chestTemplate = engine::Templates::Find(kChest);
  // The row scrolls sideways inside a view narrower than ten chests, which
  // ends short of the big chest and reaches up over the reward bubbles.
  panel->_scrollViewRoot = Child(*root, "ScrollView", {900, 220});
  auto* scroll = panel->_scrollViewRoot->AddComponent<engine::ScrollRect>();
  scroll->vertical = false;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  panel->_scrollRect = scroll;
  panel->_uiDragListener = panel->_scrollViewRoot->AddComponent<UIDragListener>();
  constexpr float kBubbleRoom = 150;
  // Centred at -85 and 730 wide, the view runs from -450, the left edge of the scroll area, to
  // 280; the big chest starts at 295. Its height of 370 centred at 75 runs from -110 to 260, so
  // the bottom edges agree and the extra 150 lies on top, enough for bubbles that end at 245 over
  // a chest centred at 0.
  GameObject* viewport = At(*panel->_scrollViewRoot, "Viewport", {-85, kBubbleRoom / 2}, {730, 220 + kBubbleRoom});
  scroll->viewport = &static_cast<engine::RectTransform&>(viewport->GetTransform());
  GameObject* chests = Child(*viewport, "Chests", {640, 200});
  // The casts in this file are unchecked and rely on these objects carrying a RectTransform, as UI
  // objects do.
  auto& row = static_cast<engine::RectTransform&>(chests->GetTransform());
  // Anchors and pivot sit on the left edge, so the row starts at the view's left side and grows
  // only to the right when the fitter widens it. With a centred pivot, a long row would spread out
  // on both sides.
  row.SetAnchorMin({0, 0.5f});
  row.SetAnchorMax({0, 0.5f});
  row.SetPivot({0, 0.5f});
  // The view's centre was raised by 75 to make room for the bubbles; this lowers the row by the
  // same 75, which puts it level with the big chest at 0.
  row.SetAnchoredPosition({0, -kBubbleRoom / 2});
  auto* layout = chests->AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = 20;
  layout->childControlWidth = layout->childControlHeight = false;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  // The width of 640 given above is only a start: the fitter replaces it with the width of the
  // chests. Four chests take 4 * 150 + 3 * 20 = 660 and fit in the view's 730; five take 830 and
  // make the row scroll.
  chests->AddComponent<engine::ContentSizeFitter>()->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = &row;
  panel->_chestContainer = &row;
  // The big chest hangs on the scroll area and not on the row inside the viewport, so it keeps its
  // place while the other chests scroll past.
  GameObject* big = At(*panel->_scrollViewRoot, "BigChest", {370, 0}, {150, 170});
  BuildChest(*big, *big->AddComponent<BossChestView>());
  panel->_lastChest = big->GetComponent<BossChestView>();
  panel->_lastChest->_closedChestImage->sprite = kClosedChest;
  panel->_lastChest->_openChestImage->sprite = kOpenChest;
  GameObject* bar = Child(*panel->_scrollViewRoot, "ProgressBar", {600, 40});
  static_cast<engine::RectTransform&>(bar->GetTransform()).SetAnchoredPosition({-240, 0});
  auto* progress = bar->AddComponent<UIProgressBar>();
  progress->_fill = &static_cast<engine::RectTransform&>(Child(*bar, "Fill", {600, 40})->GetTransform());
  progress->_fillBackground = &static_cast<engine::RectTransform&>(Child(*bar, "FillBackground", {600, 40})->GetTransform());
  panel->_progressBar = progress;
  return panel;
}

// Has the same position and size as the chest panel, since both belong to one mission part and
// stand in for each other. The bar here is centred, from -300 to 300, while the one behind the
// chests is shifted left.
BossMissionPanel* BuildClassicPanel(GameObject& display) {
  GameObject* root = At(display, "ClassicMissionPanel", {0, -360}, {960, 240});
  auto* panel = root->AddComponent<BossMissionPanel>();
  panel->_missionProgressText = TextIn(*root, "Progress", {0, 60}, {900, 55}, TemplateParts::kBodyFont);
  GameObject* bar = Child(*root, "ProgressBar", {600, 40});
  auto* progress = bar->AddComponent<UIProgressBar>();
  progress->_fill = &static_cast<engine::RectTransform&>(Child(*bar, "Fill", {600, 40})->GetTransform());
  progress->_fillBackground = &static_cast<engine::RectTransform&>(Child(*bar, "FillBackground", {600, 40})->GetTransform());
  panel->_progressBar = progress;
  return panel;
}

// Makes the child and its component in one step and returns the component, because that is what
// the controller's fields hold; the object is still reached through GetGameObject.
template <class Part>
Part* PartChild(GameObject& display, const char* name, Vector2 position, Vector2 size) {
  return At(display, name, position, size)->AddComponent<Part>();
}

engine::Image* ImageAt(GameObject& parent, const char* name, Vector2 position, Vector2 size) {
  return At(parent, name, position, size)->AddComponent<engine::Image>();
}

// The display's parts, one per area of the screen: the boss's name over its
// picture, its rewards and mission under it, the power, the play buttons and
// the restore timer at the foot.
void BuildDisplayParts(GameObject& display, BossBattleCanvasController& screen, BossBattleDisplayController& controller) {
  // The background is put on the display object itself, so it covers the whole area without a
  // child of its own. With raycastTarget off, it doesn't catch presses meant for something else.
  auto* background = display.AddComponent<BossDisplayBackground>();
  background->_backgroundImage = display.AddComponent<engine::Image>();
  background->_backgroundImage->color = {0.14f, 0.12f, 0.16f, 1};
  background->_backgroundImage->raycastTarget = false;
  controller._displayBackground = background;
  auto* text = PartChild<BossDisplayText>(display, "Name", {0, 620}, {900, 90});
  text->_displayText = TemplateParts::FillingText(text->GetGameObject(), "Text", TemplateParts::kTitleFont);
  controller._displayText = text;
  auto* sprite = PartChild<BossDisplaySprite>(display, "Sprites", {0, 250}, {600, 560});
  sprite->_bigBossDisplayImage = ImageAt(sprite->GetGameObject(), "Boss", {0, 0}, {480, 480});
  sprite->_smallTroopDisplayImage = ImageAt(sprite->GetGameObject(), "Troop", {220, -200}, {150, 150});
  controller._displaySprite = sprite;
  auto* timer = PartChild<BossDisplayLockedTimer>(display, "LockedTimer", {0, -80}, {600, 60});
  timer->_timerDisplay = TemplateParts::FillingText(timer->GetGameObject(), "Time", TemplateParts::kSmallFont);
  controller._lockedTimer = timer;
  auto* lockInfo = PartChild<BossDisplayLockedInfoText>(display, "LockInfo", {0, -140}, {900, 60});
  lockInfo->_lockedInfoText = TemplateParts::FillingText(lockInfo->GetGameObject(), "Text", 34);
  controller._lockedInfoText = lockInfo;
  auto* rewards = PartChild<BossMenuRewardView>(display, "Rewards", {0, -210}, {900, 150});
  // The part serves as its own reward container, so RewardRow has to be applied to the same object
  // for the rewards to be arranged.
  rewards->_container = &rewards->GetTransform();
  RewardRow(rewards->GetGameObject());
  controller._rewardView = rewards;
  // The part fills the whole screen area and is centred on it, so the offsets of the two panels
  // inside it read the same as offsets on the display. A smaller or shifted part would move both
  // panels.
  auto* mission = PartChild<BossDisplayMissionPanel>(display, "Mission", {0, 0}, kScreenSize);
  mission->_bossChestMissionPanel = BuildChestPanel(mission->GetGameObject(), controller);
  mission->_bossMissionPanel = BuildClassicPanel(mission->GetGameObject());
  controller._missionPanel = mission;
  auto* hardMode = PartChild<BossDisplayHardMode>(display, "HardMode", {0, -520}, {600, 60});
  hardMode->_hardModeRoot = &hardMode->GetGameObject();
  auto* skulls = hardMode->GetGameObject().AddComponent<BossHardModeSkullContainer>();
  skulls->_skullTemplate = engine::Templates::Find(kSkull);
  // The skulls run from -280 to 80 and the count from 120 to 280, both inside the part's 600. With
  // skulls 50 wide and 15 apart, five take 310 and fit in the 360; six would take 375 and stick
  // out.
  GameObject* skullRow = At(hardMode->GetGameObject(), "Skulls", {-100, 0}, {360, 60});
  RewardRow(*skullRow);
  skulls->_container = &skullRow->GetTransform();
  skulls->_skullCountText = TextIn(hardMode->GetGameObject(), "Count", {200, 0}, {160, 60}, 34);
  hardMode->_skullContainer = skulls;
  controller._hardMode = hardMode;
  GameObject* power = At(display, "PowerPanel", {-290, -600}, {420, 70});
  auto* powerPanel = power->AddComponent<PowerPanelView>();
  powerPanel->_powerText = TemplateParts::FillingText(*power, "Power", 38);
  powerPanel->_lowPowerIcon = At(*power, "LowPower", {185, 0}, {50, 50});
  controller._powerPanelView = powerPanel;
  // The foot of the screen is stacked by hand. The deck button ends at -645, where the play
  // buttons begin; those end at -775, and the restore timer starts at -780. Making any of them
  // taller means moving its neighbours.
  auto* deck = PartChild<BossDisplayDeckButton>(display, "DeckButton", {390, -600}, {240, 90});
  deck->_button = deck->GetGameObject().AddComponent<engine::Button>();
  deck->GetGameObject().AddComponent<engine::Image>()->color = TemplateParts::kButtonColor;
  TemplateParts::TranslatedLabel(deck->GetGameObject(), "tab_deck", 38);
  // The deck button and the controller both hold a reference to the screen that owns this display,
  // so the screen component has to exist before the parts are built.
  deck->_bossBattleCanvasController = &screen;
  controller._deckButton = deck;
  auto* buttons = PartChild<BossDisplayPlayButtons>(display, "PlayButtons", {0, -710}, {480, 130});
  // One of them shows at a time, each filling the place.
  auto play = [&](const char* name, const char* key) {
    return LabelledButton(buttons->GetGameObject(), name, {0, 0}, {480, 130}, key, nullptr, 60);
  };
  // Five buttons share three labels: both locked ones read the same, and so do both play ones.
  // They are separate objects, so the part can switch between them without rewriting a label.
  buttons->_lockedButton = play("Locked", "l_locked");
  buttons->_lockedTimerButton = play("LockedTimer", "l_locked");
  buttons->_maxButton = play("Max", "Max_m");
  buttons->_playButton = play("Play", "l_play");
  buttons->_playButtonTicket = play("PlayTicket", "l_play");
  controller._playButtons = buttons;
  auto* bubble = PartChild<BossModeSpeechBubble>(display, "SpeechBubble", {230, 480}, {420, 120});
  bubble->_text = TemplateParts::FillingText(bubble->GetGameObject(), "Taunt", TemplateParts::kSmallFont);
  bubble->_text->wordWrap = true;
  // The bubble finds its scene point by this exact name, so a Socket in the boss's scene must
  // carry the same one. The offset then places the bubble 1.5 above that point.
  bubble->_socketName = "BossBubble";
  bubble->_offset = {0, 1.5f, 0};
  controller._speechBubble = bubble;
  // Covers the same rectangle as the boss's sprites, so a change to the size or place of one
  // should be made to the other.
  controller._comingSoonRoot = PartChild<BossDisplayComingSoonRoot>(display, "ComingSoon", {0, 250}, {600, 560});
  auto* currencies = PartChild<BossDisplayTopCurrencySection>(display, "TopCurrencies", {0, 760}, {480, 100});
  // Both sections have the same size and neither is shifted, so they overlap and only one is meant
  // to show, depending on whether tickets are in use.
  currencies->_topCurrencySection = Child(currencies->GetGameObject(), "Classic", {480, 100});
  currencies->_topCurrencySectionTicket = Child(currencies->GetGameObject(), "Tickets", {480, 100});
  controller._topCurrencySection = currencies;
  controller._bossBattleCanvasController = &screen;
  controller.lockedPlaySource = display.AddComponent<engine::AudioSource>();
  controller.lockedPlaySource->clip = std::make_shared<const engine::AudioClip>(engine::AudioClip{"Audio/Menu/LockedPlay", 0.3f});
  GameObject* restore = At(display, "RestoreTimer", {0, -805}, {600, 50});
  controller._bossModeRestoreTimer = restore->AddComponent<BossModeRestoreTimer>();
  controller._bossModeRestoreTimer->_timerText = TemplateParts::FillingText(*restore, "Time", 30);
}

// Three packs, each a diamond buy button with its ticket count and its
// daily-limit feedback, and the allowance label.
void BuildTicketShop(GameObject& root, OutOfBossTicketsPopup& popup) {
  // Takes the base popup type, which BossTicketPurchasePopup also is, so both popups get the same
  // layout and the same filled fields.
  Panel(root, {TemplateParts::kPopupWidth, 800});
  TemplateParts::Translated(TextIn(root, "Title", {0, 330}, {900, 80}, TemplateParts::kTitleFont), "l_boss_tickets");
  popup._cappingText = TextIn(root, "Capping", {0, 250}, {900, 60}, TemplateParts::kBodyFont);
  popup._outOfTicketsAnimator =
      AnimatorOn(*Child(root, "OutOfTickets"), {{.name = "Trigger", .type = engine::AnimatorParameterType::Trigger}});
  // The packs stand at -300, 0 and 300. Being 270 wide, they leave gaps of 30 and reach from -435
  // to 435, inside the title's 900.
  float x = -300;
  for (const char* name : {"Pack0", "Pack1", "Pack2"}) {
    GameObject* pack = At(root, name, {x, -40}, {270, 420});
    x += 300;
    pack->AddComponent<engine::Image>()->color = {0.22f, 0.26f, 0.36f, 1};
    auto* button = pack->AddComponent<PurchaseButton>();
    button->Button = pack->AddComponent<engine::Button>();
    // _priceTexts receives the ticket count, while the price in diamonds goes to the button's own
    // _priceText below. _priceTexts and _purchaseButtons grow together, once per pack, so the same
    // index means the same pack in both.
    popup._priceTexts.emplace_back(TextIn(*pack, "Tickets", {0, 140}, {250, 70}, TemplateParts::kBodyFont));
    button->_allowGetMorePopups = false;  // the popup answers a failed purchase itself, over the menu
    button->_priceText = TextIn(*pack, "Price", {0, -150}, {250, 70}, 38);
    // The feedback isn't stored in the popup; it sits on the same object as its purchase button
    // and can be reached from there.
    auto* feedback = pack->AddComponent<OutOfBossTicketFeedback>();
    feedback->_objects.emplace_back(Child(*pack, "LimitReached"));
    popup._purchaseButtons.emplace_back(button);
  }
}

template <class P>
void AddPopup(PopupDictionnarySO& dictionary, const char* path) {
  // An unregistered path is skipped without a message, so the popup would simply be absent from
  // the dictionary. This is why registration has to happen first.
  if (const engine::Prefab* prefab = engine::Templates::Find(path))
    dictionary.Popups.push_back(PopupTemplate::Of<P>(*prefab));
}

}  // namespace

namespace BossViewTemplates {

// Only the builders are handed over here. The lookups inside them wait until a template is built,
// so the order of most registrations is free; the two at the end are the exception.
void RegisterAll() {
  engine::Templates::Register(kBattleScreen, UiPrefab("BossBattleCanvasController", [](GameObject& root) {
    auto* screen = root.AddComponent<BossBattleCanvasController>();
    screen->_inputGroup = root.AddComponent<engine::CanvasGroup>();
    TemplateParts::RectOf(root).SetSizeDelta(kScreenSize);
    screen->rightArrowRoot = At(root, "RightArrow", {480, 250}, {80, 160});
    screen->leftArrowRoot = At(root, "LeftArrow", {-480, 250}, {80, 160});
    // The display gets an input group of its own, apart from the root's. The arrows and the corner
    // buttons are children of the root, so blocking the display's group leaves them usable, while
    // the root's group covers everything.
    GameObject* display = Child(root, "Display", kScreenSize);
    screen->bossBattleDisplay = display->AddComponent<BossBattleDisplayController>();
    screen->bossBattleDisplay->_inputGroup = display->AddComponent<engine::CanvasGroup>();
    // The controller is created first because the parts and the chest panel are given references
    // to it while they are built.
    BuildDisplayParts(*display, *screen, *screen->bossBattleDisplay);
    // Over the display: the way back and the leaderboard in the top corners.
    const float top = kScreenSize.y / 2 - TemplateParts::kSafeMargin - 50;
    // The 50 taken off in top is half the height of these buttons, so their upper edges lie
    // exactly on the safe margin. A different button height needs a different value there.
    screen->_closeButton = LabelledButton(root, "Return", {-410, top}, {200, 100}, "l_back");
    screen->_leaderboardButton = &LabelledButton(root, "Leaderboard", {410, top}, {200, 100}, "l_ranking")->GetGameObject();
  }));
  engine::Templates::Register(kSkull, UiPrefab("HardModeSkull", [](GameObject& root) {
    TemplateParts::RectOf(root).SetSizeDelta({50, 50});
    root.AddComponent<engine::Image>()->sprite = "Skull";
    root.AddComponent<BossHardModeSkull>();
  }));
  engine::Templates::Register(kSkullPopup, UiPrefab("BossHardModeSkullSequencePopup", [](GameObject& root) {
    auto* popup = root.AddComponent<BossHardModeSkullSequencePopup>();
    TemplateParts::RectOf(root).SetSizeDelta(TemplateParts::kReferenceScreen);
    TemplateParts::Fill(root, {0, 0, 0, 0.6f});
    GameObject* skull = At(root, "BigSkull", {0, 100}, {450, 450});
    skull->AddComponent<engine::Image>()->sprite = "Skull";
    popup->_skullRect = &static_cast<engine::RectTransform&>(skull->GetTransform());
    // The button sits on the root, which is as large as the reference screen, so a tap counts
    // anywhere and not just on the skull.
    popup->_tapButton = root.AddComponent<engine::Button>();
    TextIn(root, "Hint", {0, -300}, {900, 70}, TemplateParts::kBodyFont)
        ->GetGameObject()
        .AddComponent<Orvane::Distribution::Translator>()
        ->key = "l_tap_to_close";
  }));
  engine::Templates::Register(kUnlockedPopup, UiPrefab("BossUnlockedPopup", [](GameObject& root) {
    Panel(root, {900, 900});
    root.AddComponent<BossUnlockedPopup>()->_bossImage = ImageAt(root, "Boss", {0, 0}, {700, 700});
  }));
  engine::Templates::Register(kSelectionScreen, UiPrefab("BossModeChapterSelectionScreen", [](GameObject& root) {
    // The bosses in a column that scrolls under the tab's top.
    TemplateParts::RectOf(root).SetSizeDelta(kScreenSize);
    TemplateParts::Fill(root, {0.1f, 0.1f, 0.13f, 1});
    engine::ScrollRect* scroll = TemplateParts::VerticalScrollView(root, kScreenSize);
    GameObject& chapters = scroll->content->GetGameObject();
    auto* column = chapters.AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 30;
    // The column's height follows from its buttons. Three buttons of 300 with gaps of 30 and a
    // padding of 60 at both ends give 900 + 60 + 120 = 1080, and the fitter sets the scroll
    // content to that.
    column->padding.top = column->padding.bottom = 60;
    column->childAlignment = engine::TextAnchor::UpperCenter;
    column->childControlWidth = column->childControlHeight = false;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    chapters.AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    // The screen's Initialize creates the boss buttons under this container, so it must be the
    // scroll content; under the root they would neither line up nor scroll.
    root.AddComponent<BossModeChapterSelectionScreen>()->_chapterPanelContainer = &chapters.GetTransform();
  }));
  engine::Templates::Register(kSelectionButton, UiPrefab("BossModeChapterSelectionButton", [](GameObject& root) {
    auto* button = root.AddComponent<BossModeChapterSelectionButton>();
    TemplateParts::RectOf(root).SetSizeDelta({960, 300});
    // A locked boss's button is drawn in grey.
    static const auto locked = std::make_shared<engine::Material>("Greyscale UI Material");
    // Both materials are static: they are made with the first button and shared by all later ones.
    // Changing a property on one of them would show on every button that uses it.
    static const auto unlocked = std::make_shared<engine::Material>();
    engine::Image* face = root.AddComponent<engine::Image>();
    face->color = {0.22f, 0.26f, 0.36f, 1};
    // Only the button's face is listed, so texts and other children keep their look when the boss
    // is locked. A further image needs an entry of its own here.
    button->_lockedStateMaterials.push_back({face, locked, unlocked});
    button->_button = root.AddComponent<engine::Button>();
    // Returns the text it was given, so it can be aligned and stored in a single expression.
    auto left = [](engine::Text* text) {
      text->alignment = engine::Text::Alignment::Left;
      return text;
    };
    button->_chapterName = left(TextIn(root, "Name", {-150, 100}, {600, 70}, 48));
    // Beside the rewards' row, clear of it.
    button->_missionText = left(TextIn(root, "Mission", {-310, 35}, {280, 55}, 36));
    button->_lockedRoot = At(root, "Locked", {0, 0}, {960, 300});
    button->_powerRoot = At(root, "Power", {-330, -50}, {260, 60});
    button->_powerText = TemplateParts::FillingText(*button->_powerRoot, "Value", 34);
    button->_ticketPriceRoot = At(root, "TicketPrice", {320, 100}, {260, 60});
    button->_ticketPrice = TemplateParts::FillingText(*button->_ticketPriceRoot, "Value", 34);
    button->_timerTextRoot = At(root, "Timer", {320, 35}, {260, 55});
    button->_timerText = TemplateParts::FillingText(*button->_timerTextRoot, "Value", TemplateParts::kSmallFont);
    button->_lastPlayedVignette = At(root, "LastPlayed", {400, 130}, {120, 30});
    button->_warning = At(root, "Warning", {455, 130}, {30, 30});
    // The row runs from -170 to 470. The mission text ends exactly at -170, and the power and
    // skull areas end at -200, so widening the row to the left would run into them.
    GameObject* rewards = At(root, "Rewards", {150, -60}, {640, 160});
    RewardRow(*rewards);
    button->_bossChapterSelectionRewardView = rewards->AddComponent<BossChapterSelectionRewardView>();
    button->_bossChapterSelectionRewardView->_container = &rewards->GetTransform();
    GameObject* skulls = At(root, "HardMode", {-330, -115}, {260, 50});
    button->_bossSkullContainer = skulls->AddComponent<BossHardModeSkullContainer>();
    button->_bossSkullContainer->_skullTemplate = engine::Templates::Find(kSkull);
    // Three skulls fill this row exactly: 3 * 50 + 2 * 15 = 180. The battle screen's row is wider
    // and takes five.
    GameObject* skullRow = At(*skulls, "Skulls", {-40, 0}, {180, 50});
    RewardRow(*skullRow);
    button->_bossSkullContainer->_container = &skullRow->GetTransform();
    button->_bossSkullContainer->_skullCountText = TextIn(*skulls, "Count", {90, 0}, {80, 50}, TemplateParts::kSmallFont);
  }));
  engine::Templates::Register(kBigChestPopup, UiPrefab("BigChestRewardPopup", [](GameObject& root) {
    Panel(root, {900, 420});
    GameObject* rewards = At(root, "Rewards", {0, 0}, {840, 300});
    RewardRow(*rewards);
    root.AddComponent<BigChestRewardPopup>()->_container = &rewards->GetTransform();
  }));
  // The chest component is added to the root before BuildChest fills it, the same way as for the
  // big chest.
  engine::Templates::Register(kChest, UiPrefab("BossChest", [](GameObject& root) {
    BuildChest(root, *root.AddComponent<BossChestView>());
  }));
  engine::Templates::Register(kTransitionPopup, UiPrefab("BossModePlayTransitionPopup", [](GameObject& root) {
    Panel(root, {900, 300});
    root.AddComponent<BossModePlayTransitionPopup>()->_ticketLoseText =
        TemplateParts::FillingText(root, "TicketLoseText", TemplateParts::kBodyFont);
  }));
  engine::Templates::Register(kOutOfTicketsPopup, UiPrefab("OutOfBossTicketsPopup", [](GameObject& root) {
    BuildTicketShop(root, *root.AddComponent<OutOfBossTicketsPopup>());
  }));
  engine::Templates::Register(kTicketPurchasePopup, UiPrefab("BossTicketPurchasePopup", [](GameObject& root) {
    BuildTicketShop(root, *root.AddComponent<BossTicketPurchasePopup>());
  }));
  // Each boss's scenery behind the menu: an empty stage until its art comes.
  for (const char* boss : {"Wolf", "Golem", "Count"}) {
    // The name is used both for the object and as the end of its path: Wolf gives
    // Views/Boss/PregameEnvironment_Wolf. The empty builder leaves a bare object, which can still
    // be created and switched on or off.
    const std::string name = std::string("PregameEnvironment_") + boss;
    engine::Templates::Register("Views/Boss/" + name, {name, [](GameObject&) {}});
  }
  // The boss tab opens the selection screen; the battle screen is its second screen.
  engine::Templates::Register(MainMenuTabs::ScreenPath(TabId::Boss), *engine::Templates::Find(kSelectionScreen));
  engine::Templates::Register(MainMenuTabs::SubScreenPath(TabId::Boss), *engine::Templates::Find(kBattleScreen));
}

// Gives null until RegisterAll has run, and so does SelectionScreen.
const engine::Prefab* BattleScreen() { return engine::Templates::Find(kBattleScreen); }
const engine::Prefab* SelectionScreen() { return engine::Templates::Find(kSelectionScreen); }

// Each popup is entered with its C++ type next to its path. The type has to be the component that
// the path's builder adds to its root, so the two must be changed together.
void AddPopups(PopupDictionnarySO& dictionary) {
  AddPopup<BossModePlayTransitionPopup>(dictionary, kTransitionPopup);
  AddPopup<OutOfBossTicketsPopup>(dictionary, kOutOfTicketsPopup);
  AddPopup<BossTicketPurchasePopup>(dictionary, kTicketPurchasePopup);
  AddPopup<BossHardModeSkullSequencePopup>(dictionary, kSkullPopup);
  AddPopup<BossUnlockedPopup>(dictionary, kUnlockedPopup);
  AddPopup<BigChestRewardPopup>(dictionary, kBigChestPopup);
}

}  // namespace BossViewTemplates
