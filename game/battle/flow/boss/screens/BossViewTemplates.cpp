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
#include "game/meta/menu/screens/MainMenuTemplates.h"
#include "game/ui/screens/PopupDictionnarySO.h"
#include "game/ui/screens/TemplateParts.h"

namespace {

using engine::GameObject;
using TemplateParts::AnimatorOn;
using TemplateParts::Child;
using TemplateParts::TextChild;
using TemplateParts::UiPrefab;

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

// One set for every rarity until the chest art comes per rarity.
const BossChestConfig& ChestConfig() {
  static const BossChestConfig config{{{nullptr, "Sprites/Boss/ChestClosed", "Sprites/Boss/ChestOpen"}}};
  return config;
}

void BuildChest(GameObject& root, BossChestView& chest) {
  chest._bossChestConfig = &ChestConfig();
  chest._levelText = TextChild(root, "Level");
  chest._levelTextBackground = Child(root, "LevelBackground")->AddComponent<engine::Image>();
  chest._openedView = Child(root, "Opened");
  chest._closedView = Child(root, "Closed");
  chest._openChestImage = chest._openedView->AddComponent<engine::Image>();
  chest._closedChestImage = chest._closedView->AddComponent<engine::Image>();
  chest._rewardButton = root.AddComponent<engine::Button>();
  GameObject* bubble = Child(root, "Rewards");
  chest._bossChestRewardView = bubble->AddComponent<BossChestMenuRewardView>();
  chest._bossChestRewardView->_container = &bubble->GetTransform();
  bubble->SetActive(false);  // until the chest is tapped
}

// The chest row over a bar 600 wide whose right end stands 60 inside the row.
BossChestMissionPanel* BuildChestPanel(GameObject& display, BossBattleDisplayController& controller) {
  GameObject* root = Child(display, "MissionPanel");
  auto* panel = root->AddComponent<BossChestMissionPanel>();
  panel->_displayController = &controller;
  panel->_chestTemplate = engine::Templates::Find(kChest);
  // The row scrolls sideways inside a view narrower than ten chests.
  panel->_scrollViewRoot = Child(*root, "ScrollView", {640, 220});
  auto* scroll = panel->_scrollViewRoot->AddComponent<engine::ScrollRect>();
  scroll->vertical = false;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  panel->_scrollRect = scroll;
  panel->_uiDragListener = panel->_scrollViewRoot->AddComponent<UIDragListener>();
  GameObject* chests = Child(*panel->_scrollViewRoot, "Chests", {640, 200});
  auto& row = static_cast<engine::RectTransform&>(chests->GetTransform());
  row.SetAnchorMin({0, 0.5f});
  row.SetAnchorMax({0, 0.5f});
  row.SetPivot({0, 0.5f});
  auto* layout = chests->AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = 20;
  layout->childControlWidth = layout->childControlHeight = false;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  chests->AddComponent<engine::ContentSizeFitter>()->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = &row;
  panel->_chestContainer = &row;
  GameObject* big = Child(*panel->_scrollViewRoot, "BigChest");
  BuildChest(*big, *big->AddComponent<BossChestView>());
  panel->_lastChest = big->GetComponent<BossChestView>();
  GameObject* bar = Child(*panel->_scrollViewRoot, "ProgressBar", {600, 40});
  static_cast<engine::RectTransform&>(bar->GetTransform()).SetAnchoredPosition({-240, 0});
  auto* progress = bar->AddComponent<UIProgressBar>();
  progress->_fill = &static_cast<engine::RectTransform&>(Child(*bar, "Fill", {600, 40})->GetTransform());
  progress->_fillBackground = &static_cast<engine::RectTransform&>(Child(*bar, "FillBackground", {600, 40})->GetTransform());
  panel->_progressBar = progress;
  return panel;
}

BossMissionPanel* BuildClassicPanel(GameObject& display) {
  GameObject* root = Child(display, "ClassicMissionPanel");
  auto* panel = root->AddComponent<BossMissionPanel>();
  panel->_missionProgressText = TextChild(*root, "Progress");
  GameObject* bar = Child(*root, "ProgressBar", {600, 40});
  auto* progress = bar->AddComponent<UIProgressBar>();
  progress->_fill = &static_cast<engine::RectTransform&>(Child(*bar, "Fill", {600, 40})->GetTransform());
  progress->_fillBackground = &static_cast<engine::RectTransform&>(Child(*bar, "FillBackground", {600, 40})->GetTransform());
  panel->_progressBar = progress;
  return panel;
}

template <class Part>
Part* PartChild(GameObject& display, const char* name) {
  return Child(display, name)->AddComponent<Part>();
}

engine::Image* ImageChild(GameObject& parent, const char* name) {
  return Child(parent, name)->AddComponent<engine::Image>();
}

// The display's parts, one per area of the screen.
void BuildDisplayParts(GameObject& display, BossBattleCanvasController& screen, BossBattleDisplayController& controller) {
  auto* text = PartChild<BossDisplayText>(display, "Name");
  text->_displayText = TextChild(text->GetGameObject(), "Text");
  controller._displayText = text;
  auto* sprite = PartChild<BossDisplaySprite>(display, "Sprites");
  sprite->_bigBossDisplayImage = ImageChild(sprite->GetGameObject(), "Boss");
  sprite->_smallTroopDisplayImage = ImageChild(sprite->GetGameObject(), "Troop");
  controller._displaySprite = sprite;
  auto* background = PartChild<BossDisplayBackground>(display, "Background");
  background->_backgroundImage = background->GetGameObject().AddComponent<engine::Image>();
  controller._displayBackground = background;
  auto* timer = PartChild<BossDisplayLockedTimer>(display, "LockedTimer");
  timer->_timerDisplay = TextChild(timer->GetGameObject(), "Time");
  controller._lockedTimer = timer;
  auto* rewards = PartChild<BossMenuRewardView>(display, "Rewards");
  rewards->_container = &rewards->GetTransform();
  controller._rewardView = rewards;
  auto* mission = PartChild<BossDisplayMissionPanel>(display, "Mission");
  mission->_bossChestMissionPanel = BuildChestPanel(mission->GetGameObject(), controller);
  mission->_bossMissionPanel = BuildClassicPanel(mission->GetGameObject());
  controller._missionPanel = mission;
  GameObject* power = Child(display, "PowerPanel");
  auto* powerPanel = power->AddComponent<PowerPanelView>();
  powerPanel->_powerText = TextChild(*power, "Power");
  powerPanel->_lowPowerIcon = Child(*power, "LowPower");
  controller._powerPanelView = powerPanel;
  auto* bubble = PartChild<BossModeSpeechBubble>(display, "SpeechBubble");
  bubble->_text = TextChild(bubble->GetGameObject(), "Taunt");
  bubble->_socketName = "BossBubble";
  bubble->_offset = {0, 1.5f, 0};
  controller._speechBubble = bubble;
  auto* lockInfo = PartChild<BossDisplayLockedInfoText>(display, "LockInfo");
  lockInfo->_lockedInfoText = TextChild(lockInfo->GetGameObject(), "Text");
  controller._lockedInfoText = lockInfo;
  controller._comingSoonRoot = PartChild<BossDisplayComingSoonRoot>(display, "ComingSoon");
  auto* buttons = PartChild<BossDisplayPlayButtons>(display, "PlayButtons");
  buttons->_lockedButton = TemplateParts::ButtonChild(buttons->GetGameObject(), "Locked");
  buttons->_lockedTimerButton = TemplateParts::ButtonChild(buttons->GetGameObject(), "LockedTimer");
  buttons->_maxButton = TemplateParts::ButtonChild(buttons->GetGameObject(), "Max");
  buttons->_playButton = TemplateParts::ButtonChild(buttons->GetGameObject(), "Play");
  buttons->_playButtonTicket = TemplateParts::ButtonChild(buttons->GetGameObject(), "PlayTicket");
  controller._playButtons = buttons;
  auto* hardMode = PartChild<BossDisplayHardMode>(display, "HardMode");
  hardMode->_hardModeRoot = &hardMode->GetGameObject();
  auto* skulls = hardMode->GetGameObject().AddComponent<BossHardModeSkullContainer>();
  skulls->_skullTemplate = engine::Templates::Find(kSkull);
  skulls->_container = &Child(hardMode->GetGameObject(), "Skulls")->GetTransform();
  skulls->_skullCountText = TextChild(hardMode->GetGameObject(), "Count");
  hardMode->_skullContainer = skulls;
  controller._hardMode = hardMode;
  auto* currencies = PartChild<BossDisplayTopCurrencySection>(display, "TopCurrencies");
  currencies->_topCurrencySection = Child(currencies->GetGameObject(), "Classic");
  currencies->_topCurrencySectionTicket = Child(currencies->GetGameObject(), "Tickets");
  controller._topCurrencySection = currencies;
  auto* deck = PartChild<BossDisplayDeckButton>(display, "DeckButton");
  deck->_button = deck->GetGameObject().AddComponent<engine::Button>();
  deck->GetGameObject().AddComponent<engine::Image>();
  deck->_bossBattleCanvasController = &screen;
  controller._deckButton = deck;
  controller._bossBattleCanvasController = &screen;
  controller.lockedPlaySource = display.AddComponent<engine::AudioSource>();
  controller.lockedPlaySource->clip = std::make_shared<const engine::AudioClip>(engine::AudioClip{"LockedPlay", 0.3f});
  GameObject* restore = Child(display, "RestoreTimer");
  controller._bossModeRestoreTimer = restore->AddComponent<BossModeRestoreTimer>();
  controller._bossModeRestoreTimer->_timerText = TextChild(*restore, "Time");
}


// Three packs, each a diamond buy button with its ticket count and its
// daily-limit feedback, and the allowance label.
void BuildTicketShop(GameObject& root, OutOfBossTicketsPopup& popup) {
  popup._cappingText = TextChild(root, "Capping");
  popup._outOfTicketsAnimator =
      AnimatorOn(*Child(root, "OutOfTickets"), {{.name = "Trigger", .type = engine::AnimatorParameterType::Trigger}});
  for (const char* name : {"Pack0", "Pack1", "Pack2"}) {
    GameObject* pack = Child(root, name);
    pack->AddComponent<engine::Image>();
    auto* button = pack->AddComponent<PurchaseButton>();
    button->Button = pack->AddComponent<engine::Button>();
    button->_allowGetMorePopups = false;  // the popup answers a failed purchase itself, over the menu
    button->_priceText = TextChild(*pack, "Price");
    auto* feedback = pack->AddComponent<OutOfBossTicketFeedback>();
    feedback->_objects.emplace_back(Child(*pack, "LimitReached"));
    popup._purchaseButtons.emplace_back(button);
    popup._priceTexts.emplace_back(TextChild(*pack, "Tickets"));
  }
}

template <class P>
void AddPopup(PopupDictionnarySO& dictionary, const char* path) {
  if (const engine::Prefab* prefab = engine::Templates::Find(path))
    dictionary.Popups.push_back(PopupTemplate::Of<P>(*prefab));
}

}  // namespace

namespace BossViewTemplates {

void RegisterAll() {
  engine::Templates::Register(kBattleScreen, UiPrefab("BossBattleCanvasController", [](GameObject& root) {
    auto* screen = root.AddComponent<BossBattleCanvasController>();
    screen->_inputGroup = root.AddComponent<engine::CanvasGroup>();
    screen->rightArrowRoot = Child(root, "RightArrow");
    screen->leftArrowRoot = Child(root, "LeftArrow");
    screen->_closeButton = TemplateParts::ButtonChild(root, "Return");
    screen->_leaderboardButton = &TemplateParts::ButtonChild(root, "Leaderboard")->GetGameObject();
    GameObject* display = Child(root, "Display");
    screen->bossBattleDisplay = display->AddComponent<BossBattleDisplayController>();
    screen->bossBattleDisplay->_inputGroup = display->AddComponent<engine::CanvasGroup>();
    BuildDisplayParts(*display, *screen, *screen->bossBattleDisplay);
  }));
  engine::Templates::Register(kSkull, UiPrefab("HardModeSkull", [](GameObject& root) {
    root.AddComponent<engine::Image>();
    root.AddComponent<BossHardModeSkull>();
  }));
  engine::Templates::Register(kSkullPopup, UiPrefab("BossHardModeSkullSequencePopup", [](GameObject& root) {
    auto* popup = root.AddComponent<BossHardModeSkullSequencePopup>();
    GameObject* skull = Child(root, "BigSkull", {300, 300});
    skull->AddComponent<engine::Image>();
    popup->_skullRect = &static_cast<engine::RectTransform&>(skull->GetTransform());
    root.AddComponent<engine::Image>();
    popup->_tapButton = root.AddComponent<engine::Button>();
  }));
  engine::Templates::Register(kUnlockedPopup, UiPrefab("BossUnlockedPopup", [](GameObject& root) {
    root.AddComponent<BossUnlockedPopup>()->_bossImage = ImageChild(root, "Boss");
  }));
  engine::Templates::Register(kSelectionScreen, UiPrefab("BossModeChapterSelectionScreen", [](GameObject& root) {
    root.AddComponent<BossModeChapterSelectionScreen>()->_chapterPanelContainer = &Child(root, "Chapters")->GetTransform();
  }));
  engine::Templates::Register(kSelectionButton, UiPrefab("BossModeChapterSelectionButton", [](GameObject& root) {
    auto* button = root.AddComponent<BossModeChapterSelectionButton>();
    // A locked boss's button is drawn in grey.
    static const auto locked = std::make_shared<engine::Material>("Greyscale UI Material");
    static const auto unlocked = std::make_shared<engine::Material>();
    button->_lockedStateMaterials.push_back({root.AddComponent<engine::Image>(), locked, unlocked});
    button->_button = root.AddComponent<engine::Button>();
    button->_chapterName = TextChild(root, "Name");
    button->_missionText = TextChild(root, "Mission");
    button->_lockedRoot = Child(root, "Locked");
    button->_powerRoot = Child(root, "Power");
    button->_powerText = TextChild(*button->_powerRoot, "Value");
    button->_ticketPriceRoot = Child(root, "TicketPrice");
    button->_ticketPrice = TextChild(*button->_ticketPriceRoot, "Value");
    button->_timerTextRoot = Child(root, "Timer");
    button->_timerText = TextChild(*button->_timerTextRoot, "Value");
    button->_lastPlayedVignette = Child(root, "LastPlayed");
    button->_warning = Child(root, "Warning");
    GameObject* rewards = Child(root, "Rewards");
    button->_bossChapterSelectionRewardView = rewards->AddComponent<BossChapterSelectionRewardView>();
    button->_bossChapterSelectionRewardView->_container = &rewards->GetTransform();
    GameObject* skulls = Child(root, "HardMode");
    button->_bossSkullContainer = skulls->AddComponent<BossHardModeSkullContainer>();
    button->_bossSkullContainer->_skullTemplate = engine::Templates::Find(kSkull);
    button->_bossSkullContainer->_container = &Child(*skulls, "Skulls")->GetTransform();
    button->_bossSkullContainer->_skullCountText = TextChild(*skulls, "Count");
  }));
  engine::Templates::Register(kBigChestPopup, UiPrefab("BigChestRewardPopup", [](GameObject& root) {
    root.AddComponent<BigChestRewardPopup>()->_container = &Child(root, "Rewards", {600, 200})->GetTransform();
  }));
  engine::Templates::Register(kChest, UiPrefab("BossChest", [](GameObject& root) {
    BuildChest(root, *root.AddComponent<BossChestView>());
  }));
  engine::Templates::Register(kTransitionPopup, UiPrefab("BossModePlayTransitionPopup", [](GameObject& root) {
    root.AddComponent<BossModePlayTransitionPopup>()->_ticketLoseText = TextChild(root, "TicketLoseText");
  }));
  engine::Templates::Register(kOutOfTicketsPopup, UiPrefab("OutOfBossTicketsPopup", [](GameObject& root) {
    BuildTicketShop(root, *root.AddComponent<OutOfBossTicketsPopup>());
  }));
  engine::Templates::Register(kTicketPurchasePopup, UiPrefab("BossTicketPurchasePopup", [](GameObject& root) {
    BuildTicketShop(root, *root.AddComponent<BossTicketPurchasePopup>());
  }));
  // Each boss's scenery behind the menu: an empty stage until its art comes.
  for (const char* boss : {"Wolf", "Golem", "Count"}) {
    const std::string name = std::string("PregameEnvironment_") + boss;
    engine::Templates::Register("Views/Boss/" + name, {name, [](GameObject&) {}});
  }
  // The boss tab opens the selection screen; the battle screen is its second screen.
  engine::Templates::Register(MainMenuTabs::ScreenPath(TabId::Boss), *engine::Templates::Find(kSelectionScreen));
  engine::Templates::Register(MainMenuTabs::SubScreenPath(TabId::Boss), *engine::Templates::Find(kBattleScreen));
}

const engine::Prefab* BattleScreen() { return engine::Templates::Find(kBattleScreen); }
const engine::Prefab* SelectionScreen() { return engine::Templates::Find(kSelectionScreen); }

void AddPopups(PopupDictionnarySO& dictionary) {
  AddPopup<BossModePlayTransitionPopup>(dictionary, kTransitionPopup);
  AddPopup<OutOfBossTicketsPopup>(dictionary, kOutOfTicketsPopup);
  AddPopup<BossTicketPurchasePopup>(dictionary, kTicketPurchasePopup);
  AddPopup<BossHardModeSkullSequencePopup>(dictionary, kSkullPopup);
  AddPopup<BossUnlockedPopup>(dictionary, kUnlockedPopup);
  AddPopup<BigChestRewardPopup>(dictionary, kBigChestPopup);
}

}  // namespace BossViewTemplates
