/*
 * Builds the battle's screens, popups and pooled field objects in code, as prefabs whose build
 * functions create the objects and fill in their controllers' references. RegisterAll stores them
 * under string paths; Screens, AddPopups and BuildBattlefieldPresentation look those paths up
 * later and silently skip what they do not find, so registration has to come first.
 * BuildBattlefieldPresentation also makes the things that stand in the scene once: the camera
 * target and setups, the pools, the camp, the opening overlay and the tap input. The small helpers
 * at the top keep anchors, captions and raycast settings alike across the templates.
 */
#include "game/battle/flow/scene/BattleViewTemplates.h"

#include <algorithm>

#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearLockDisplayController.h"
#include "game/battle/flow/end/ADTicketABTestingDisabler.h"
#include "game/battle/flow/end/EndScreen.h"
#include "game/battle/flow/end/TransitionCanvases.h"
#include "game/battle/flow/end/FailGameCanvasController.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/scene/BattleHud.h"
#include "game/battle/flow/scene/BattleScene.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/flow/scene/GameplayScreen.h"
#include "game/battle/flow/scene/HealthBarController.h"
#include "game/battle/flow/MiniBossPopups.h"
#include "game/battle/flow/scene/InGamePausePopUp.h"
#include "game/battle/flow/scene/MiniBossCollectableHead.h"
#include "game/battle/flow/scene/PlayerCombatInputController.h"
#include "game/battle/flow/scene/PreGameFirePitCharacterManager.h"
#include "game/battle/shop/PlayerLoadoutService.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "game/battle/troops/ScriptableTroop.h"
#include "game/battle/troops/TroopLibrary.h"
#include "game/core/debug/DebugHooks.h"
#include "game/core/pools/ResourceManager.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/views/CurrencyView.h"
#include "game/kernel/ContextLookup.h"
#include "game/battle/flow/scene/SpeedUpButtonActivationController.h"
#include "game/ui/screens/PopupDictionnarySO.h"
#include "game/ui/screens/TemplateParts.h"

namespace {

using engine::GameObject;
using TemplateParts::AnimatorOn;

// RegisterAll fills these paths by index, the gameplay screen at 0 and the end screen at 1, so a
// change of order here has to be made there too.
constexpr const char* kScreens[] = {"Views/Screens/GameplayScreen", "Views/Screens/EndScreen"};
// Goes by index with the tags and sizes in BuildBattlefieldPresentation and with the calls in
// RegisterAll. Moving one entry alone would pair a tag with another object's prefab.
constexpr const char* kPoolTemplates[] = {"Battle/MiniBossHead", "Battle/StructureChest", "Battle/Tap",
                                          "Battle/TapCrit", "Board/Pieces/GearBlocker", "Battle/HealthBar"};
// Seconds a coin takes to fly into the counter.
constexpr float kCoinFlight = 0.8f;
// The level's progress bar has one set of segments per number of structure
// fights (1 to 6): segment j of k fills [j / k, (j + 1) / k].
constexpr int32_t kMaxStructures = 6;

using TemplateParts::Pinned;
using TemplateParts::RectOf;
using TemplateParts::Stretched;
using TemplateParts::UiPrefab;

// Anchors are fractions of the parent, x from the left and y from the bottom. An offset from the
// top or the right edge is therefore negative when it points into the screen.
constexpr engine::Vector2 kTop{0.5f, 1}, kTopLeft{0, 1}, kTopRight{1, 1}, kMiddle{0.5f, 0.5f};
constexpr engine::Color kPanel{0.12f, 0.13f, 0.17f, 0.92f};
constexpr engine::Color kCounter{0, 0, 0, 0.45f};
constexpr engine::Color kButton{0.22f, 0.45f, 0.75f, 1};
constexpr float kMargin = 30;  // reference pixels between the HUD and the screen's edge

// A sound source on the object, with the clip it plays.
engine::AudioSource* SoundOn(GameObject& go, std::string clip, float seconds) {
  auto* source = go.AddComponent<engine::AudioSource>();
  source->clip = std::make_shared<const engine::AudioClip>(engine::AudioClip{std::move(clip), seconds});
  return source;
}

// A child placed on its parent's middle (the popups' panels and buttons).
GameObject* Child(GameObject& parent, const char* name, engine::Vector2 at = {}, engine::Vector2 size = {100, 100}) {
  return Pinned(parent, name, kMiddle, at, size);
}

engine::Text* TextChild(GameObject& parent, const char* name, engine::Vector2 at = {}, engine::Vector2 size = {600, 80},
                        float fontSize = 44) {
  auto* text = Child(parent, name, at, size)->AddComponent<engine::Text>();
  text->fontSize = fontSize;
  // Labels ignore raycasts, so a tap on the letters reaches whatever lies beneath them.
  text->raycastTarget = false;
  return text;
}

// A text covering its parent.
engine::Text* Caption(GameObject& parent, const char* name, std::string text, float fontSize = 44) {
  auto* caption = Stretched(parent, name)->AddComponent<engine::Text>();
  caption->fontSize = fontSize;
  caption->raycastTarget = false;
  caption->SetText(std::move(text));
  return caption;
}

// A button with its caption over it (under its icon, when it has one);
// without one, drawn as its sprite, named after the button, whose label the
// sprite shows until art replaces it.
engine::Button* ButtonOn(GameObject& go, std::string caption, float fontSize = 44, const char* icon = nullptr) {
  // The image is the surface a tap hits, since the caption over it takes no raycasts. It is needed
  // with and without a caption.
  auto* image = go.AddComponent<engine::Image>();
  if (caption.empty()) {
    image->sprite = go.GetName();
  } else {
    image->color = kButton;
    engine::Text* text = Caption(go, "Caption", std::move(caption), fontSize);
    if (icon) TemplateParts::IconAboveLabel(go, icon, *text, fontSize * 1.2f);
  }
  return go.AddComponent<engine::Button>();
}
engine::Button* ButtonChild(GameObject& parent, const char* name, engine::Vector2 at = {},
                            engine::Vector2 size = {420, 130}, std::string caption = {}) {
  return ButtonOn(*Child(parent, name, at, size), std::move(caption));
}

// A popup's dimmed cover and its panel, the popup's parts on the panel.
GameObject* PopupPanel(GameObject& root, engine::Vector2 size) {
  // With the anchors in opposite corners the size delta is the difference from the parent's size,
  // so zero makes the root exactly as large as its parent.
  RectOf(root).SetAnchors({0, 0}, {1, 1});
  RectOf(root).SetSizeDelta({0, 0});
  GameObject* panel = Child(root, "Panel", {0, 0}, size);
  TemplateParts::Fill(*panel, kPanel);
  return panel;
}

engine::ParticleSystem* Emitter(GameObject& parent, const char* name) {
  auto* particles = Child(parent, name, {}, {0, 0})->AddComponent<engine::ParticleSystem>();
  // The emitter stays idle until something plays it, so no coins fly as the screen opens.
  particles->playOnAwake = false;
  particles->startLifetime = kCoinFlight;
  return particles;
}

// A counter of the top bar: a dark plate with its icon and its amount.
GameObject* Counter(GameObject& root, const char* name, const char* icon, engine::Vector2 corner, engine::Vector2 at,
                    engine::Text*& amount) {
  // Returns the plate for the caller's controller and hands the text back through amount. Of the
  // 320 pixels the icon takes 10 to 100 and the amount 110 to 310, so a wider icon needs a
  // narrower amount.
  GameObject* go = Pinned(root, name, corner, at, {320, 110});
  TemplateParts::Fill(*go, kCounter)->raycastTarget = false;
  Pinned(*go, "Icon", {0, 0.5f}, {10, 0}, {90, 90})->AddComponent<engine::Image>()->sprite = icon;
  GameObject* text = Pinned(*go, "Amount", {1, 0.5f}, {-10, 0}, {200, 90});
  amount = text->AddComponent<engine::Text>();
  amount->fontSize = 56;
  amount->raycastTarget = false;
  return go;
}

// The HUD's rows: the pause, settings and double-speed buttons; the coins on
// the left, the base's health on the right and the level's progress between
// them; the enemies left under the progress.
constexpr float kSecondRow = -190;
// Measured down from the top, the buttons span 30 to 160 and the counters 190 to 300, which leaves
// 20 before this row at 320. A taller row above has to push this one down.
constexpr float kThirdRow = -320;

// Builds the parts and gives each display controller the references it works with. The amounts,
// the wave and the enemy count get no text here; that is left to the controllers.
void BuildHud(GameObject& root) {
  engine::Text* coinsText = nullptr;
  GameObject* coins = Counter(root, "Coins", "Coin", kTopLeft, {kMargin, kSecondRow}, coinsText);
  auto* coinDisplay = coins->AddComponent<CoinDisplayController>();
  coinDisplay->displayText = coinsText;
  coinDisplay->particleImage = Emitter(*coins, "Flow");
  coinDisplay->particleImageBurst = Emitter(*coins, "Burst");
  coinDisplay->source = SoundOn(*coins, "Audio/Battle/Coin", 0.3f);

  engine::Text* healthText = nullptr;
  GameObject* health = Counter(root, "BaseHealth", "Icons/Hud/Health", kTopRight, {-kMargin, kSecondRow}, healthText);
  auto* healthDisplay = health->AddComponent<PlayerHealthDisplayer>();
  healthDisplay->displayValue = healthText;
  // Animator parameters are addressed by name, so renaming one here, its spelling included, cuts
  // off any code that sets it.
  healthDisplay->animator = AnimatorOn(*health, {{.name = "Increment", .type = engine::AnimatorParameterType::Trigger},
                                                 {.name = "Deincrement", .type = engine::AnimatorParameterType::Trigger}});

  // The bar is 70 tall against the counters' 110, so standing 20 lower centres it on their row:
  // both have their middle 245 below the top.
  GameObject* progress = Pinned(root, "Progress", kTop, {0, kSecondRow - 20}, {330, 70});
  auto* bar = progress->AddComponent<ProgressIndicator>();
  // Later siblings draw over earlier ones, so the background has to be made before the fill and
  // the label after both.
  bar->backgroundImage = Stretched(*progress, "Background")->AddComponent<engine::Image>();
  bar->backgroundImage->color = {0.3f, 0.3f, 0.35f, 1};
  bar->fillImage = Stretched(*progress, "Fill")->AddComponent<engine::Image>();
  // A filled image can show a part of itself by its fill amount; as a plain image the bar would
  // show its full length whatever the progress.
  bar->fillImage->type = engine::Image::Type::Filled;
  bar->fillImage->color = {0.35f, 0.75f, 0.35f, 1};
  for (engine::Image* image : {bar->backgroundImage.Get(), bar->fillImage.Get()}) image->raycastTarget = false;
  bar->progressText = Caption(*progress, "Wave", "", 40);
  // The entry for k structures ends up at index k - 1. For k = 3 that is index 2, with
  // ProgressBar3 and ProgressFill3, starts 0, 1/3, 2/3 and ends 1/3, 2/3, 1.
  for (int32_t k = 1; k <= kMaxStructures; ++k) {
    ProgressIndicator::SliderNodeDetail detail{.BackgroundSprite = "ProgressBar" + std::to_string(k),
                                               .FillSprite = "ProgressFill" + std::to_string(k)};
    for (int32_t j = 0; j < k; ++j) {
      // Both numbers are cast before the division. In whole numbers each start would be 0, and so
      // would each end but the last.
      detail.NodeFillStart.push_back(static_cast<float>(j) / static_cast<float>(k));
      detail.NodeFillEnd.push_back(static_cast<float>(j + 1) / static_cast<float>(k));
    }
    bar->allNodeDetails.push_back(std::move(detail));
  }

  GameObject* enemies = Pinned(root, "EnemiesLeft", kTop, {0, kThirdRow}, {280, 80});
  auto* enemiesDisplay = enemies->AddComponent<FightEnemyRemainingDisplayer>();
  // The displayer sits on the outer object and its plate and count below this child, so switching
  // the child off hides both while the displayer keeps running.
  enemiesDisplay->root = Stretched(*enemies, "Shown");
  TemplateParts::Fill(*enemiesDisplay->root, kCounter)->raycastTarget = false;
  enemiesDisplay->displayValue = Caption(*enemiesDisplay->root, "Count", "", 44);
}

// The double-speed button, in the top right corner.
void BuildSpeedUpButton(GameObject& root, const std::vector<engine::AnimatorParameter>& active) {
  GameObject& go = *Pinned(root, "SpeedUp", kTopRight, {-kMargin, -kMargin}, {190, 130});
  go.AddComponent<engine::Image>()->color = kButton;
  engine::Button* button = go.AddComponent<engine::Button>();
  auto* speedUp = go.AddComponent<SpeedUpButtonActivationController>();
  speedUp->_button = button;
  speedUp->anim = AnimatorOn(go, active);
  // Both looks fill the whole button and start active, so they lie over each other until one is
  // switched off. The controller gets both roots for that.
  speedUp->activeRoot = Stretched(go, "On");
  speedUp->inactiveRoot = Stretched(go, "Off");
  for (auto [look, caption] : {std::pair{speedUp->activeRoot.Get(), "x2"}, std::pair{speedUp->inactiveRoot.Get(), "x1"}})
    TemplateParts::IconAboveLabel(*look, "Icons/Hud/Speed", *Caption(*look, "Caption", caption, 48), 56);
}

engine::Prefab GameplayScreenTemplate() {
  return UiPrefab("GameplayScreen", [](GameObject& root) {
    RectOf(root).SetAnchors({0, 0}, {1, 1});
    RectOf(root).SetSizeDelta({0, 0});
    auto* screen = root.AddComponent<GameplayScreen>();
    const std::vector<engine::AnimatorParameter> active{{.name = "Active", .type = engine::AnimatorParameterType::Bool}};
    // The two counters share a row that makes room for each as it shows.
    GameObject* row = Pinned(root, "Currencies", kTopLeft, {kMargin, kThirdRow}, {400, 90});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->childForceExpandWidth = false;  // each counter keeps its own width
    // Makes one counter and returns its animator, so the helper and the screen hold the same one.
    // Two counters at 190 take 380 of the row's 400; a third would not fit.
    auto counter = [&](const char* name) {
      GameObject* go = Child(*row, name, {}, {190, 90});
      auto* helper = go->AddComponent<InGameCurrencyDisplayLayoutRebuilderHelper>();
      helper->animator = AnimatorOn(*go, active);
      helper->layoutGroup = layout;
      return helper->animator.Get();
    };
    screen->diamondDisplayAnimator = counter("Diamonds");
    screen->skipTicketDisplayAnimator = counter("SkipTickets");
    // The name serves both as the object's name and as the caption the player reads, so changing
    // it changes both. Pause spans 30 to 220 from the left, and Settings starts at 240, leaving a
    // gap of 20.
    auto corner = [&root](const char* name, float x, const char* icon) {
      return ButtonOn(*Pinned(root, name, kTopLeft, {x, -kMargin}, {190, 130}), name, 38, icon);
    };
    screen->pauseButton = corner("Pause", kMargin, "Icons/Hud/Pause");
    screen->settingsButton = corner("Settings", kMargin + 210, "Icons/Hud/Settings");
    BuildHud(root);
    BuildSpeedUpButton(root, active);
    // Runs last, so the hook gets a root that already has the HUD and the buttons. An empty hook
    // is skipped.
    if (auto decorate = DebugHooks::Installed().DecorateBattleScreen) decorate(root);
  });
}

// The parts both end popups share, on the popup's panel; the collect and
// continue buttons stand outside the go-to-menu group, so every loss keeps a
// way back.
GameObject* BuildEndPopup(GameObject& root, EndGameCanvasController& popup, const char* title) {
  popup._canvasGroup = root.AddComponent<engine::CanvasGroup>();
  GameObject* panel = PopupPanel(root, {920, 1200});
  // Positions count from the panel's middle, so on a height of 1200 the edges lie at 600 and -600.
  // The Collect button at -480 is 140 tall and ends at -550, 50 above the lower edge.
  TextChild(*panel, "Title", {0, 500}, {800, 110}, 72)->SetText(title);
  popup._rewardText = &TextChild(*panel, "RewardsTitle", {0, 180}, {800, 70})->GetGameObject();
  GameObject* rewards = Child(*panel, "Rewards", {0, 40}, {800, 200});
  auto* row = rewards->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 20;
  row->childAlignment = engine::TextAnchor::MiddleCenter;
  row->childForceExpandWidth = false;
  row->childControlWidth = row->childControlHeight = false;  // each view keeps the popup's reward size
  popup._rewardsContainer = &rewards->GetTransform();
  popup._noRewardsGraphics = Child(*panel, "NoRewards", {0, 40}, {800, 200});
  Caption(*popup._noRewardsGraphics, "Caption", "No rewards");
  // The caption lies on the same 800 by 200 area as the rewards row, so it starts hidden to keep
  // the two from overlapping.
  popup._noRewardsGraphics->SetActive(false);
  engine::Button* collect = ButtonChild(*panel, "Collect", {0, -480}, {460, 140}, "Collect");
  engine::Button* proceed = ButtonChild(*panel, "Continue", {0, -480}, {460, 140}, "Continue");
  // Collect and Continue stand in the same spot, so just Collect starts active. Both go into
  // _collectClicks, which lets the popup treat a click on either one alike.
  proceed->GetGameObject().SetActive(false);
  popup._collectButtons.emplace_back(&collect->GetGameObject());
  popup._continueButton = &proceed->GetGameObject();
  popup._collectClicks = {collect, proceed};
  GameObject* bar = Child(*panel, "Progress", {0, 330}, {760, 60});
  popup.slider = bar->AddComponent<engine::Slider>();
  TemplateParts::Fill(*bar, {0.3f, 0.3f, 0.35f, 1})->raycastTarget = false;
  popup.progressText = Caption(*bar, "Percent", "", 40);
  popup.characterMovementAnimator = AnimatorOn(*Pinned(*bar, "Walker", {0, 0.5f}, {0, 50}, {60, 60}),
                                               {{.name = "Alive", .type = engine::AnimatorParameterType::Bool}});
  // The ad-ticket counter, shown once the player has had a ticket or the remote switch allows tickets.
  GameObject* tickets = Pinned(root, "AdTickets", kTopRight, {-kMargin, -kMargin}, {220, 80});
  // Either lookup can come back empty. Without the service or the ticket's definition ticket stays
  // null: the view is then given no currency, and the disabler below receives the null.
  const auto* currencies = CurrencyServiceExtensions::Find();
  const CurrencySO* ticket = currencies ? currencies->Get(ItemNames::SkipTicket) : nullptr;
  // The view and the disabler sit on the outer object, the visible parts on this child. Hiding the
  // child leaves both components running, so they can bring it back.
  GameObject* shown = Stretched(*tickets, "Counter");
  TemplateParts::Fill(*shown, kCounter)->raycastTarget = false;
  Pinned(*shown, "Icon", {0, 0.5f}, {5, 0}, {70, 70})->AddComponent<engine::Image>()->sprite = "SkipTicket";
  auto* counter = tickets->AddComponent<CurrencyView>();
  counter->_amount = TextChild(*shown, "Amount", {40, 0}, {130, 70});
  counter->_root = shown->GetComponent<engine::RectTransform>();
  if (ticket) counter->SetCurrency(ticket);
  tickets->AddComponent<ADTicketABTestingDisabler>()->currency = ticket;
  return panel;
}

// A button paying with diamonds, shared by two revive offers. The location passed in is what tells
// their transactions apart, so each new use needs its own.
CurrencyTransactionButton* DiamondButton(GameObject& parent, TransactionLocation location) {
  GameObject* go = Child(parent, "DiamondButton", {0, 0}, {420, 130});
  auto* button = go->AddComponent<CurrencyTransactionButton>();
  go->AddComponent<engine::Image>()->sprite = "Diamond";
  button->_button = go->AddComponent<engine::Button>();
  button->_priceText = TextChild(*go, "Price", {60, 0}, {260, 90});
  // Made last, so the shade lies over the icon and the price. It ignores raycasts, so a tap still
  // reaches the button while the shade shows.
  button->_notPurchasableStateGameObject = Stretched(*go, "NotPurchasable");
  TemplateParts::Fill(*button->_notPurchasableStateGameObject, {0, 0, 0, 0.4f})->raycastTarget = false;
  button->_location = location;
  return button;
}

engine::Prefab WinPopupTemplate() {
  return UiPrefab("WinGameCanvasController", [](GameObject& root) {
    auto* popup = root.AddComponent<WinGameCanvasController>();
    GameObject* panel = BuildEndPopup(root, *popup, "Victory!");
    // The two parents take the same place, and the x2 button hangs under the rewarded one, so
    // switching that parent off takes the button with it. They end at -370 and Collect starts at
    // -410, which keeps the two rows of buttons 40 apart.
    popup->rewardedADParent = Child(*panel, "RewardedAds", {0, -300}, {460, 140});
    popup->notRewardedADParent = Child(*panel, "NoRewardedAds", {0, -300}, {460, 140});
    engine::Button* x2 = ButtonChild(*popup->rewardedADParent, "CollectX2", {}, {460, 140}, "Collect x2");
    popup->_collectX2Button = &x2->GetGameObject();
    popup->_collectX2Click = x2;
  });
}

engine::Prefab FailPopupTemplate() {
  return UiPrefab("FailGameCanvasController", [](GameObject& root) {
    auto* popup = root.AddComponent<FailGameCanvasController>();
    GameObject* panel = BuildEndPopup(root, *popup, "Defeat");
    popup->waveText = TextChild(*panel, "Wave", {0, 410}, {800, 70});
    popup->_failHintText = TextChild(*panel, "FailHint", {0, -120}, {820, 70}, 36);
    popup->_gotoMenuRoot = Stretched(*panel, "GoToMenu");
    // One revive offer shows at a time, all in the same place.
    auto offer = [panel](const char* name) { return Child(*panel, name, {0, -300}, {460, 140}); };
    // Each offer gets its own parent with its parts below it, so the popup can show or hide an
    // offer by that one object. They are all left active here; picking one is up to the popup that
    // holds the references.
    popup->revivePremiumObject = offer("RevivePremium");
    popup->_premiumReviveButton = ButtonChild(*popup->revivePremiumObject, "WatchVideo", {}, {460, 140}, "Revive");
    popup->reviveRegularObject = offer("ReviveRegular");
    popup->reviveDiamondObject = offer("ReviveDiamond");
    GameObject* sinks = popup->reviveDiamondObject.Get();
    // The controller sits on the offer's own object and its price button on a child, so hiding the
    // offer stops both together.
    auto* sinksOffer = sinks->AddComponent<ABTesting_DiamondSinksAlternativeReviveController>();
    sinksOffer->_currencyTransactionButton = DiamondButton(*sinks, TransactionLocation::ABRevive);
    popup->_abTestingDiamondSinksAlternativeReviveController = sinksOffer;
    popup->reviveRVObject = offer("ReviveVideo");
    popup->_rvReviveButton = ButtonChild(*popup->reviveRVObject, "WatchVideo", {}, {460, 140}, "Revive");
    popup->reviveBossDiamondObject = offer("ReviveBossDiamond");
    GameObject* boss = popup->reviveBossDiamondObject.Get();
    auto* bossOffer = boss->AddComponent<BossReviveDiamondController>();
    bossOffer->_currencyTransactionButton = DiamondButton(*boss, TransactionLocation::BossModeRevive);
    bossOffer->_remainingText = TextChild(*boss, "Remaining", {0, -60}, {460, 60}, 34);
    // The first position repeats where the text was just made, so the two have to be changed
    // together. The second is 60 lower: the text, 60 tall, then spans -90 to -150 and clears the
    // button, whose lower edge is at -65.
    bossOffer->_textPosition = {0, -60, 0};
    bossOffer->_textPositionWithPanel = {0, -120, 0};
    popup->_reviveBossDiamondButton = bossOffer;
  });
}

engine::Prefab PausePopupTemplate() {
  return UiPrefab("InGamePausePopUp", [](GameObject& root) {
    auto* popup = root.AddComponent<InGamePausePopUp>();
    // The framework's popups have no backdrop of the popup system: it dims the battle itself.
    TemplateParts::Fill(*Stretched(root, "Cover"), {0, 0, 0, 0.55f});
    GameObject* panel = PopupPanel(root, {860, 720});
    TextChild(*panel, "Title", {0, 250}, {700, 110}, 72)->SetText("Paused");
    popup->_okButton = ButtonChild(*panel, "Ok", {0, 40}, {520, 140}, "Resume");
    popup->_endRunButton = ButtonChild(*panel, "EndRun", {0, -160}, {520, 140}, "End run");
    // Made after the Resume and End run buttons and stretched over the panel, so it covers them
    // when it shows. Its own two buttons are children and appear and vanish with it, which makes
    // ending a run take a second tap.
    GameObject* confirm = Stretched(*panel, "Confirmation");
    TemplateParts::Fill(*confirm, kPanel);
    confirm->SetActive(false);
    popup->_confirmationPanel = confirm;
    TextChild(*confirm, "Question", {0, 200}, {760, 110}, 56)->SetText("End this run?");
    popup->_confirmEndRunButton = ButtonChild(*confirm, "Confirm", {0, 0}, {520, 140}, "End run");
    popup->_confirmationEndRunCancelButton = ButtonChild(*confirm, "Cancel", {0, -190}, {520, 140}, "Cancel");
    // The source goes on before the audio controller, so it is already on the object when the
    // controller is added.
    root.AddComponent<engine::AudioSource>();
    root.AddComponent<AudioController_GamePaused>();
  });
}

engine::Prefab MiniBossPopupTemplate() {
  return UiPrefab("MiniBossCanvasController", [](GameObject& root) {
    auto* popup = root.AddComponent<MiniBossCanvasController>();
    popup->_canvasGroup = root.AddComponent<engine::CanvasGroup>();
    GameObject* panel = PopupPanel(root, {920, 1100});
    popup->titleText = TextChild(*panel, "Title", {0, 460}, {800, 100}, 64);
    popup->headImage = Child(*panel, "Head", {0, 250}, {260, 260})->AddComponent<engine::Image>();
    popup->headImage->sprite = "MiniBossHead";
    GameObject* cards = Child(*panel, "Cards", {0, -60}, {820, 300});
    auto* row = cards->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 20;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    row->childForceExpandWidth = false;
    popup->cardsParent = &cards->GetTransform();
    popup->animator = AnimatorOn(root, {{.name = "Claim Active", .type = engine::AnimatorParameterType::Bool},
                                        {.name = "Active", .type = engine::AnimatorParameterType::Bool}});
    // The button sits in an area of its own, so the whole claim part can be switched by one object
    // without touching the cards.
    popup->claimRoot = Child(*panel, "ClaimArea", {0, -420}, {460, 140});
    popup->claimButton = ButtonChild(*popup->claimRoot, "Claim", {}, {460, 140}, "Claim");
    popup->claimAudio = SoundOn(root, "Audio/Battle/Claim", 0.45f);
    // The card sound has its source on a separate, zero-sized child. The claim sound keeps the
    // root's source to itself, and either can play without replacing the other's clip.
    popup->cardPlayAudio = SoundOn(*Child(root, "CardSound", {}, {0, 0}), "Audio/Battle/Card", 0.2f);
  });
}

// An announcement with no button of its own: nothing built here closes it, so that is left to its
// controller or to whoever opened it.
engine::Prefab MiniBossSpottedTemplate() {
  return UiPrefab("MiniBossSpottedCanvasController", [](GameObject& root) {
    auto* popup = root.AddComponent<MiniBossSpottedCanvasController>();
    popup->_canvasGroup = root.AddComponent<engine::CanvasGroup>();
    GameObject* panel = PopupPanel(root, {760, 560});
    TextChild(*panel, "Title", {0, 200}, {700, 100}, 60)->SetText("Mini-boss ahead!");
    popup->headImage = Child(*panel, "Head", {0, -40}, {300, 300})->AddComponent<engine::Image>();
    popup->headImage->sprite = "MiniBossHead";
  });
}

// A head (or a chest) thrown onto the field, with its glow and its shadow.
engine::Prefab CollectableTemplate(const char* name, const char* sprite) {
  // The build function keeps the sprite's pointer, not a copy of the text, so the name must live
  // as long as the prefab. The string literals passed by RegisterAll do.
  return {name, [sprite](GameObject& root) {
            root.AddComponent<engine::SpriteRenderer>()->sprite = sprite;
            auto* head = root.AddComponent<MiniBossCollectableHead>();
            head->displaySprite = root.GetComponent<engine::SpriteRenderer>();
            head->shineObject = GameObject::Create("Shine", &root.GetTransform());
            head->shineObject->AddComponent<engine::SpriteRenderer>()->sprite = "Shine";
            head->landingSource = SoundOn(root, "Audio/Battle/HeadLanding", 0.45f);
            GameObject* shadow = GameObject::Create("Shadow", &root.GetTransform());
            shadow->AddComponent<engine::SpriteRenderer>()->sprite = "Shadow";
            // A child moves with its parent, so a thrown head would carry its shadow along. The
            // projector therefore gets both transforms, the shadow's and the one it goes by.
            auto* projector = root.AddComponent<ShadowProjector>();
            projector->shadow = &shadow->GetTransform();
            projector->tracked = &root.GetTransform();
            head->shadowProjector = projector;
          }};
}

engine::Prefab TapTemplate(const char* name) {
  // Both kinds of tap get the same particles and differ in name alone; a critical tap that should
  // look different needs its own settings here.
  return {name, [](GameObject& root) {
            auto* particles = root.AddComponent<engine::ParticleSystem>();
            particles->startLifetime = 0.3f;
            particles->duration = 0.3f;
          }};
}

// The bar over every unit: a small canvas of four stacked fills, the health
// fill green over allies and red over enemies.
engine::Prefab HealthBarTemplate() {
  return UiPrefab("HealthBar", [](GameObject& root) {
    // The sizes in this template are on the battlefield's scale, 1 by 0.15, and not in the HUD's
    // reference pixels.
    static_cast<engine::RectTransform&>(root.GetTransform()).SetSizeDelta({1, 0.15f});
    auto* bar = root.AddComponent<HealthBarController>();
    bar->canvas = root.AddComponent<engine::Canvas>();
    auto fill = [&root](const char* name, engine::Color color) {
      GameObject* go = GameObject::CreateWith<engine::RectTransform>(name, &root.GetTransform());
      static_cast<engine::RectTransform&>(go->GetTransform()).SetSizeDelta({1, 0.15f});
      auto* image = go->AddComponent<engine::Image>();
      image->type = engine::Image::Type::Filled;
      image->color = color;
      image->raycastTarget = false;  // a tap on the battlefield is the battlefield's
      return image;
    };
    // The order of these calls is the stacking order, from the bottom up. Damage shows just where
    // it reaches past the fills above it: with damage at 0.8 and health at 0.6, white is seen from
    // 0.6 to 0.8. Made after the health fill, it would hide it.
    bar->damageImage = fill("Damage", {1, 1, 1, 1});
    bar->healingImage = fill("Healing", {0.6f, 1, 0.6f, 1});
    // White stands in until the bar takes one of the two colours given below.
    bar->healthImage = fill("Health", {1, 1, 1, 1});
    bar->shieldingImage = fill("Shield", {0.3f, 0.6f, 1, 1});
    bar->alliedHealthColor = {0.2f, 0.85f, 0.2f, 1};
    bar->enemyHealthColor = {0.9f, 0.2f, 0.2f, 1};
  });
}

// The deck's troops: each gear's troop is the troop definition naming that gear.
std::vector<const ScriptableTroop*> DeckTroops() {
  std::vector<const ScriptableTroop*> troops;
  const auto* loadout = ContextLookup::Find<PlayerLoadoutService>();
  // With no loadout service, or with one that has no gear source, the deck counts as empty and the
  // camp gets an empty list, not an error.
  const ILoadoutGearSource* source = loadout ? loadout->GearSource() : nullptr;
  if (!source) return troops;
  const std::vector<const ScriptableTroop*> all = TroopLibrary::All();
  // The result keeps the deck's order and its duplicates, and drops gears without settings or
  // without a troop. A deck of eight gears with one of each kind missing gives six troops, so an
  // index here is not a deck slot.
  for (const Gear& gear : source->DeckGears()) {
    if (!gear.GearSettings) continue;
    // The first troop naming the gear wins, so two definitions for one gear would leave the second
    // unused. Null entries in the library are passed over.
    auto produced = std::find_if(all.begin(), all.end(), [&](const ScriptableTroop* troop) {
      return troop && troop->scriptableGear == gear.GearSettings->Id;
    });
    if (produced != all.end()) troops.push_back(*produced);
  }
  return troops;
}

// The camp's place, left of the battlefield.
constexpr engine::Vector3 kCampPosition{-20, -1, 0};
// The camera over the shop stands this much higher than over the field.
constexpr float kShopHeight = 4.41f;

void BuildCameraSetups(BattleScene& scene) {
  auto* cameras = engine::Object::FindObjectOfType<CameraManager2D>();
  // These three are required, and the check stands before the first object is created, so leaving
  // early makes no stray target. The progress, the board and the shops are optional and are
  // checked one by one below.
  if (!cameras || !scene.cameraObject || !scene.gameplay) return;
  GameObject* target = GameObject::Create("CameraTarget");
  // The target has to be in place before anything is hung on it. Moved afterwards, it would drag
  // the board and the shops along by the same distance.
  target->GetTransform().SetPosition(scene.cameraObject->GetTransform().Position());
  scene.gameplay->_cameraTracking = target;
  // The progress shares the battle mode's target, so a move made by either one carries the same
  // camera and board.
  if (scene.progress) scene.progress->cameraTracking = target;
  // The board and the shops go along with the camera from fight to fight.
  for (engine::Component* piece : std::initializer_list<engine::Component*>{scene.board, scene.defaultShop, scene.premiumShop})
    if (piece) piece->GetTransform().SetParent(&target->GetTransform(), true);
  // The sell area is hung on the target directly, and the final true keeps it where it stands in
  // the world, as it does for the pieces above.
  if (scene.defaultShop && scene.defaultShop->SellCan) scene.defaultShop->SellCan->GetTransform().SetParent(&target->GetTransform(), true);
  // The three setups share the scene camera's size, so going from one to another moves the view
  // without zooming it. Without a camera the size falls back to 5.
  const float zoom = cameras->cam ? cameras->cam->orthographicSize : 5.0f;
  auto setup = [&](const char* name, engine::Transform* follow, engine::Vector3 offset) {
    auto* made = GameObject::Create(name)->AddComponent<CameraSetup>();
    made->follow = follow;
    made->offset = offset;
    made->orthographicSize = zoom;
    // Made disabled, so none of the setups is in force until something enables it.
    made->SetEnabled(false);
    return made;
  };
  const float depth = scene.cameraObject->GetTransform().Position().z;
  // Both keep the world's height at any aspect: over a fight the battlefield
  // at the view's bottom with the board above it, over the shop the board
  // with the shop above it.
  cameras->combatCamera = setup("CombatCamera", &target->GetTransform(), {0, 0, 0});
  // Follows the same target as the combat setup, only higher: with the target at height 0 the view
  // stands at 4.41. Its sideways place still goes along from fight to fight.
  cameras->storeCamera = setup("StoreCamera", &target->GetTransform(), {0, kShopHeight, 0});
  // The other two follow a target that already has the camera's depth, so their offsets leave z at
  // 0. This one follows nothing, so its offset has to hold the whole position, depth included:
  // with the camera at z -10 it is {-20, 0, -10}.
  cameras->pregameCamera = setup("PregameCamera", nullptr, {kCampPosition.x, 0, depth});
}

// The camp left of the battlefield: eight stand points around the fire, a
// torch mirrored on either side.
// The overlay over the battle scene as it opens: shown for half a second
// over everything, letting taps through, then hidden by its animation's end.
void BuildPreGameTransition() {
  GameObject* go = GameObject::CreateWith<engine::RectTransform>("PreGameTransitionCanvas");
  // The high sorting order draws this canvas over those with a lower one.
  go->AddComponent<engine::Canvas>()->SetSortingOrder(100);
  auto* cover = TemplateParts::Stretched(*go, "Cover")->AddComponent<engine::Image>();
  cover->color = {0, 0, 0, 0.5f};
  cover->raycastTarget = false;
  go->AddComponent<PreGameTransitionCanvasController>();
  engine::AnimationClip clip{.name = "Transition", .length = 0.5f};
  // The event stands at the clip's very end, 0.5 in both places. When the length changes the time
  // has to follow: earlier, it would cut the fade short; past the end, it would not be reached.
  // The event's name comes from the controller's own constant, so the two cannot drift apart.
  clip.events.push_back({.functionName = PreGameTransitionCanvasController::kCompletedEvent, .time = 0.5f});
  go->AddComponent<engine::Animator>()->SetController(std::make_shared<const engine::AnimatorController>(
      engine::AnimatorController{.states = {{.name = "Transition", .clip = clip}}}));
}

void BuildCamp() {
  constexpr int32_t kStandPoints = 8;
  GameObject* root = GameObject::Create("FirePit");
  root->GetTransform().SetPosition(kCampPosition);
  auto* camp = root->AddComponent<PreGameFirePitCharacterManager>();
  for (int32_t i = 0; i < kStandPoints; ++i) {
    GameObject* stand = GameObject::Create("Stand", &root->GetTransform());
    // Stands come in pairs, even ones left and odd ones right, and the whole-number i / 2 is the
    // pair. Stands 0 and 1 are at -1 and 1 with height 0, 2 and 3 at -1.6 and 1.6 with height 0.1,
    // and the last pair at -2.8 and 2.8 with 0.3. That stays inside the left torch at -3.5.
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    stand->GetTransform().SetLocalPosition({side * (1.0f + 0.6f * static_cast<float>(i / 2)), 0.1f * static_cast<float>(i / 2), 0});
    // The list runs from the innermost pair outwards, so taking the stands in order fills the
    // places nearest the fire first.
    camp->_allSpawns.emplace_back(&stand->GetTransform());
  }
  GameObject* left = GameObject::Create("TorchLeft", &root->GetTransform());
  left->GetTransform().SetLocalPosition({-3.5f, 0.5f, 0});
  GameObject* right = GameObject::Create("TorchRight", &root->GetTransform());
  // Just the left torch was given a place; the right one is paired with it here so that the camp
  // can mirror it. A further pair needs its own entry.
  camp->_reflections.push_back({&left->GetTransform(), &right->GetTransform()});
  // The function is stored, not its result, so the deck is read when the camp asks for it and not
  // while the scene is being built.
  camp->deckTroops = DeckTroops;
}

// The type P and the name are given separately, and the name has to match the path used in
// RegisterAll. A misspelt name raises no error: the popup is simply missing from the dictionary.
template <class P>
void AddPopup(PopupDictionnarySO& dictionary, const std::string& type) {
  if (const engine::Prefab* prefab = engine::Templates::Find("Views/PopUps/" + type))
    dictionary.Popups.push_back(PopupTemplate::Of<P>(*prefab));
}

}  // namespace

namespace BattleViewTemplates {

void RegisterAll() {
  engine::Templates::Register(kScreens[0], GameplayScreenTemplate());
  engine::Templates::Register(kScreens[1], UiPrefab("EndScreen", [](GameObject& root) { root.AddComponent<EndScreen>(); }));
  engine::Templates::Register("Views/PopUps/WinGameCanvasController", WinPopupTemplate());
  engine::Templates::Register("Views/PopUps/FailGameCanvasController", FailPopupTemplate());
  engine::Templates::Register("Views/PopUps/InGamePausePopUp", PausePopupTemplate());
  engine::Templates::Register("Views/PopUps/MiniBossCanvasController", MiniBossPopupTemplate());
  engine::Templates::Register("Views/PopUps/MiniBossSpottedCanvasController", MiniBossSpottedTemplate());
  engine::Templates::Register(kPoolTemplates[0], CollectableTemplate("MiniBossHead", "MiniBossHead"));
  engine::Templates::Register(kPoolTemplates[1], CollectableTemplate("StructureChest", "StructureChest"));
  engine::Templates::Register(kPoolTemplates[2], TapTemplate("Tap"));
  engine::Templates::Register(kPoolTemplates[3], TapTemplate("TapCrit"));
  // Index 4, the gear blocker, is not registered by this function. Its pool is made if that path
  // has been registered by the time the battlefield is built.
  engine::Templates::Register(kPoolTemplates[5], HealthBarTemplate());
}

void BuildBattlefieldPresentation(BattleScene& scene) {
  BuildCameraSetups(scene);
  using Manager = Tallowmere::Managers::ResourceManager;
  const char* tags[] = {"MiniBossHead", "StructureChest", "Tap", "TapCrit", GearLockDisplayController::PoolTag,
                        "HealthBar"};
  // One size for each tag, in the same order: index 3 is TapCrit, built from Battle/TapCrit, with
  // 4. The loop below counts by the tags, so a size list left shorter would be read past its end.
  const int32_t sizes[] = {1, 1, 8, 4, 4, 32};
  std::vector<Manager::Pool> pools;
  for (size_t i = 0; i < std::size(tags); ++i)
    if (const engine::Prefab* prefab = engine::Templates::Find(kPoolTemplates[i]))
      pools.push_back({tags[i], prefab, sizes[i], nullptr});
  // The list is set in the prefab's build function, so the manager has it as part of being
  // instantiated. The function holds its own copy, since the local list ends with this call.
  engine::Instantiate(engine::Prefab{"BattlefieldPools", [pools](GameObject& root) {
                                       root.AddComponent<Manager>()->pools = pools;
                                     }});
  BuildCamp();
  BuildPreGameTransition();
  GameObject* input = GameObject::Create("PlayerCombatInput");
  auto* taps = input->AddComponent<PlayerCombatInputController>();
  taps->audioSource = SoundOn(*input, "Audio/Battle/Tap", 0.1f);
}

// Keeps the order of kScreens but leaves out unregistered paths, so the list can be shorter and a
// position in it is no sure sign of which screen it is. The pointers are the ones the template
// store returned.
std::vector<const engine::Prefab*> Screens() {
  std::vector<const engine::Prefab*> screens;
  for (const char* path : kScreens)
    if (const engine::Prefab* prefab = engine::Templates::Find(path)) screens.push_back(prefab);
  return screens;
}

// Entries are appended without a look at what the dictionary already holds, so a second call on
// the same one would add them again. The pause popup is registered above but is not among these.
void AddPopups(PopupDictionnarySO& dictionary) {
  AddPopup<WinGameCanvasController>(dictionary, "WinGameCanvasController");
  AddPopup<FailGameCanvasController>(dictionary, "FailGameCanvasController");
  AddPopup<MiniBossCanvasController>(dictionary, "MiniBossCanvasController");
  AddPopup<MiniBossSpottedCanvasController>(dictionary, "MiniBossSpottedCanvasController");
}

}  // namespace BattleViewTemplates
