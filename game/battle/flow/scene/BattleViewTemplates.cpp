#include "game/battle/flow/scene/BattleViewTemplates.h"

#include <algorithm>

#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/board/GearLockDisplayController.h"
#include "game/battle/flow/end/ADTicketABTestingDisabler.h"
#include "game/battle/flow/end/EndScreen.h"
#include "game/battle/flow/end/TransitionCanvases.h"
#include "game/battle/flow/end/FailGameCanvasController.h"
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
#include "game/battle/troops/ScriptableTroop.h"
#include "game/battle/troops/TroopLibrary.h"
#include "game/core/pools/ResourceManager.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/views/CurrencyView.h"
#include "game/kernel/ContextLookup.h"
#include "game/shop/boosts/SpeedUpButtonActivationController.h"
#include "game/ui/screens/PopupDictionnarySO.h"
#include "game/ui/screens/TemplateParts.h"

#ifdef BRASSMOOR_DEBUG_TOOLS
#include "game/debug/CheatTemplates.h"
#endif

namespace {

using engine::GameObject;
using TemplateParts::AnimatorOn;

constexpr const char* kScreens[] = {"Views/Screens/GameplayScreen", "Views/Screens/EndScreen"};
constexpr const char* kPoolTemplates[] = {"Battle/MiniBossHead", "Battle/StructureChest", "Battle/Tap",
                                          "Battle/TapCrit", "Board/Pieces/GearBlocker", "Battle/HealthBar"};
// Seconds a coin takes to fly into the counter.
constexpr float kCoinFlight = 0.8f;
// The level's progress bar has one set of segments per number of structure
// fights (1 to 6): segment j of k fills [j / k, (j + 1) / k].
constexpr int32_t kMaxStructures = 6;

// A sound source on the object, with the clip it plays.
engine::AudioSource* SoundOn(GameObject& go, std::string clip, float seconds) {
  auto* source = go.AddComponent<engine::AudioSource>();
  source->clip = std::make_shared<const engine::AudioClip>(engine::AudioClip{std::move(clip), seconds});
  return source;
}

engine::Prefab UiPrefab(std::string name, std::function<void(GameObject&)> build) {
  return {std::move(name), std::move(build), [] { return std::make_unique<engine::RectTransform>(); }};
}

GameObject* Child(GameObject& parent, const char* name) {
  return GameObject::CreateWith<engine::RectTransform>(name, &parent.GetTransform());
}

engine::Text* TextChild(GameObject& parent, const char* name) { return Child(parent, name)->AddComponent<engine::Text>(); }

engine::Button* ButtonChild(GameObject& parent, const char* name) {
  GameObject* go = Child(parent, name);
  go->AddComponent<engine::Image>();
  return go->AddComponent<engine::Button>();
}

engine::ParticleSystem* Emitter(GameObject& parent, const char* name) {
  auto* particles = Child(parent, name)->AddComponent<engine::ParticleSystem>();
  particles->playOnAwake = false;
  particles->startLifetime = kCoinFlight;
  return particles;
}

void BuildHud(GameObject& root) {
  GameObject* coins = Child(root, "Coins");
  auto* coinDisplay = coins->AddComponent<CoinDisplayController>();
  coinDisplay->displayText = TextChild(*coins, "Amount");
  coinDisplay->particleImage = Emitter(*coins, "Flow");
  coinDisplay->particleImageBurst = Emitter(*coins, "Burst");
  coinDisplay->source = SoundOn(*coins, "Audio/Battle/Coin", 0.3f);

  GameObject* health = Child(root, "BaseHealth");
  auto* healthDisplay = health->AddComponent<PlayerHealthDisplayer>();
  healthDisplay->displayValue = TextChild(*health, "Amount");
  healthDisplay->animator = AnimatorOn(*health, {{.name = "Increment", .type = engine::AnimatorParameterType::Trigger},
                                                 {.name = "Deincrement", .type = engine::AnimatorParameterType::Trigger}});

  GameObject* enemies = Child(root, "EnemiesLeft");
  auto* enemiesDisplay = enemies->AddComponent<FightEnemyRemainingDisplayer>();
  enemiesDisplay->root = Child(*enemies, "Shown");
  enemiesDisplay->displayValue = TextChild(*enemiesDisplay->root, "Count");

  GameObject* progress = Child(root, "Progress");
  auto* bar = progress->AddComponent<ProgressIndicator>();
  bar->backgroundImage = Child(*progress, "Background")->AddComponent<engine::Image>();
  bar->fillImage = Child(*progress, "Fill")->AddComponent<engine::Image>();
  bar->progressText = TextChild(*progress, "Wave");
  for (int32_t k = 1; k <= kMaxStructures; ++k) {
    ProgressIndicator::SliderNodeDetail detail{.BackgroundSprite = "ProgressBar" + std::to_string(k),
                                               .FillSprite = "ProgressFill" + std::to_string(k)};
    for (int32_t j = 0; j < k; ++j) {
      detail.NodeFillStart.push_back(static_cast<float>(j) / static_cast<float>(k));
      detail.NodeFillEnd.push_back(static_cast<float>(j + 1) / static_cast<float>(k));
    }
    bar->allNodeDetails.push_back(std::move(detail));
  }
}

// The double-speed button, in the top right corner.
void BuildSpeedUpButton(GameObject& root, const std::vector<engine::AnimatorParameter>& active) {
  engine::Button* button = ButtonChild(root, "SpeedUp");
  GameObject& go = button->GetGameObject();
  static_cast<engine::RectTransform&>(go.GetTransform()).SetSizeDelta({120, 90});
  static_cast<engine::RectTransform&>(go.GetTransform()).SetAnchoredPosition({280, 560});
  auto* speedUp = go.AddComponent<SpeedUpButtonActivationController>();
  speedUp->_button = button;
  speedUp->anim = AnimatorOn(go, active);
  speedUp->activeRoot = Child(go, "On");
  speedUp->inactiveRoot = Child(go, "Off");
}

engine::Prefab GameplayScreenTemplate() {
  return UiPrefab("GameplayScreen", [](GameObject& root) {
    auto* screen = root.AddComponent<GameplayScreen>();
    const std::vector<engine::AnimatorParameter> active{{.name = "Active", .type = engine::AnimatorParameterType::Bool}};
    // The two counters share a row that makes room for each as it shows.
    GameObject* row = Child(root, "Currencies");
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->childForceExpandWidth = false;  // each counter keeps its own width
    auto counter = [&](const char* name) {
      GameObject* go = Child(*row, name);
      auto* helper = go->AddComponent<InGameCurrencyDisplayLayoutRebuilderHelper>();
      helper->animator = AnimatorOn(*go, active);
      helper->layoutGroup = layout;
      return helper->animator.Get();
    };
    screen->diamondDisplayAnimator = counter("Diamonds");
    screen->skipTicketDisplayAnimator = counter("SkipTickets");
    screen->pauseButton = ButtonChild(root, "Pause");
    screen->settingsButton = ButtonChild(root, "Settings");
    BuildHud(root);
    BuildSpeedUpButton(root, active);
#ifdef BRASSMOOR_DEBUG_TOOLS
    Cheats::CheatTemplates::AddGearDrawer(root);
#endif
  });
}

// The parts both end popups share; the collect and continue buttons stand
// outside the go-to-menu group, so every loss keeps a way back.
void BuildEndPopup(GameObject& root, EndGameCanvasController& popup) {
  popup._canvasGroup = root.AddComponent<engine::CanvasGroup>();
  popup._rewardsContainer = &Child(root, "Rewards")->GetTransform();
  popup._rewardText = &TextChild(root, "RewardsTitle")->GetGameObject();
  popup._noRewardsGraphics = Child(root, "NoRewards");
  popup._noRewardsGraphics->SetActive(false);
  engine::Button* collect = ButtonChild(root, "Collect");
  engine::Button* proceed = ButtonChild(root, "Continue");
  proceed->GetGameObject().SetActive(false);
  popup._collectButtons.emplace_back(&collect->GetGameObject());
  popup._continueButton = &proceed->GetGameObject();
  popup._collectClicks = {collect, proceed};
  GameObject* bar = Child(root, "Progress");
  popup.slider = bar->AddComponent<engine::Slider>();
  popup.progressText = TextChild(*bar, "Percent");
  popup.characterMovementAnimator =
      AnimatorOn(*Child(*bar, "Walker"), {{.name = "Alive", .type = engine::AnimatorParameterType::Bool}});
  // The ad-ticket counter, shown once the player has had a ticket or the remote switch allows tickets.
  GameObject* tickets = Child(root, "AdTickets");
  const auto* currencies = CurrencyServiceExtensions::Find();
  const CurrencySO* ticket = currencies ? currencies->Get(ItemNames::SkipTicket) : nullptr;
  GameObject* shown = Child(*tickets, "Counter");
  auto* counter = tickets->AddComponent<CurrencyView>();
  counter->_amount = TextChild(*shown, "Amount");
  counter->_root = shown->GetComponent<engine::RectTransform>();
  if (ticket) counter->SetCurrency(ticket);
  tickets->AddComponent<ADTicketABTestingDisabler>()->currency = ticket;
}

CurrencyTransactionButton* DiamondButton(GameObject& parent, TransactionLocation location) {
  GameObject* go = Child(parent, "DiamondButton");
  auto* button = go->AddComponent<CurrencyTransactionButton>();
  go->AddComponent<engine::Image>();
  button->_button = go->AddComponent<engine::Button>();
  button->_priceText = TextChild(*go, "Price");
  button->_notPurchasableStateGameObject = Child(*go, "NotPurchasable");
  button->_location = location;
  return button;
}

engine::Prefab WinPopupTemplate() {
  return UiPrefab("WinGameCanvasController", [](GameObject& root) {
    auto* popup = root.AddComponent<WinGameCanvasController>();
    BuildEndPopup(root, *popup);
    popup->rewardedADParent = Child(root, "RewardedAds");
    popup->notRewardedADParent = Child(root, "NoRewardedAds");
    engine::Button* x2 = ButtonChild(*popup->rewardedADParent, "CollectX2");
    popup->_collectX2Button = &x2->GetGameObject();
    popup->_collectX2Click = x2;
  });
}

engine::Prefab FailPopupTemplate() {
  return UiPrefab("FailGameCanvasController", [](GameObject& root) {
    auto* popup = root.AddComponent<FailGameCanvasController>();
    BuildEndPopup(root, *popup);
    popup->waveText = TextChild(root, "Wave");
    popup->_failHintText = TextChild(root, "FailHint");
    popup->_gotoMenuRoot = Child(root, "GoToMenu");
    popup->revivePremiumObject = Child(root, "RevivePremium");
    popup->_premiumReviveButton = ButtonChild(*popup->revivePremiumObject, "WatchVideo");
    popup->reviveRegularObject = Child(root, "ReviveRegular");
    popup->reviveDiamondObject = Child(root, "ReviveDiamond");
    GameObject* sinks = popup->reviveDiamondObject.Get();
    auto* sinksOffer = sinks->AddComponent<ABTesting_DiamondSinksAlternativeReviveController>();
    sinksOffer->_currencyTransactionButton = DiamondButton(*sinks, TransactionLocation::ABRevive);
    popup->_abTestingDiamondSinksAlternativeReviveController = sinksOffer;
    popup->reviveRVObject = Child(root, "ReviveVideo");
    popup->_rvReviveButton = ButtonChild(*popup->reviveRVObject, "WatchVideo");
    popup->reviveBossDiamondObject = Child(root, "ReviveBossDiamond");
    GameObject* boss = popup->reviveBossDiamondObject.Get();
    auto* bossOffer = boss->AddComponent<BossReviveDiamondController>();
    bossOffer->_currencyTransactionButton = DiamondButton(*boss, TransactionLocation::BossModeRevive);
    bossOffer->_remainingText = TextChild(*boss, "Remaining");
    bossOffer->_textPosition = {0, -60, 0};
    bossOffer->_textPositionWithPanel = {0, -120, 0};
    popup->_reviveBossDiamondButton = bossOffer;
  });
}

engine::Prefab PausePopupTemplate() {
  return UiPrefab("InGamePausePopUp", [](GameObject& root) {
    auto* popup = root.AddComponent<InGamePausePopUp>();
    popup->_okButton = ButtonChild(root, "Ok");
    popup->_endRunButton = ButtonChild(root, "EndRun");
    GameObject* confirm = Child(root, "Confirmation");
    confirm->SetActive(false);
    popup->_confirmationPanel = confirm;
    popup->_confirmEndRunButton = ButtonChild(*confirm, "Confirm");
    popup->_confirmationEndRunCancelButton = ButtonChild(*confirm, "Cancel");
    root.AddComponent<engine::AudioSource>();
    root.AddComponent<AudioController_GamePaused>();
  });
}

engine::Prefab MiniBossPopupTemplate() {
  return UiPrefab("MiniBossCanvasController", [](GameObject& root) {
    auto* popup = root.AddComponent<MiniBossCanvasController>();
    popup->_canvasGroup = root.AddComponent<engine::CanvasGroup>();
    popup->cardsParent = &Child(root, "Cards")->GetTransform();
    popup->headImage = Child(root, "Head")->AddComponent<engine::Image>();
    popup->titleText = TextChild(root, "Title");
    popup->animator = AnimatorOn(root, {{.name = "Claim Active", .type = engine::AnimatorParameterType::Bool},
                                        {.name = "Active", .type = engine::AnimatorParameterType::Bool}});
    popup->claimRoot = Child(root, "ClaimArea");
    popup->claimButton = ButtonChild(*popup->claimRoot, "Claim");
    popup->claimAudio = SoundOn(root, "Audio/Battle/Claim", 0.45f);
    popup->cardPlayAudio = SoundOn(*Child(root, "CardSound"), "Audio/Battle/Card", 0.2f);
  });
}

engine::Prefab MiniBossSpottedTemplate() {
  return UiPrefab("MiniBossSpottedCanvasController", [](GameObject& root) {
    auto* popup = root.AddComponent<MiniBossSpottedCanvasController>();
    popup->_canvasGroup = root.AddComponent<engine::CanvasGroup>();
    popup->headImage = Child(root, "Head")->AddComponent<engine::Image>();
  });
}

// A head (or a chest) thrown onto the field, with its glow and its shadow.
engine::Prefab CollectableTemplate(const char* name, const char* sprite) {
  return {name, [sprite](GameObject& root) {
            root.AddComponent<engine::SpriteRenderer>()->sprite = sprite;
            auto* head = root.AddComponent<MiniBossCollectableHead>();
            head->displaySprite = root.GetComponent<engine::SpriteRenderer>();
            head->shineObject = GameObject::Create("Shine", &root.GetTransform());
            head->shineObject->AddComponent<engine::SpriteRenderer>()->sprite = "Shine";
            head->landingSource = SoundOn(root, "Audio/Battle/HeadLanding", 0.45f);
            GameObject* shadow = GameObject::Create("Shadow", &root.GetTransform());
            shadow->AddComponent<engine::SpriteRenderer>()->sprite = "Shadow";
            auto* projector = root.AddComponent<ShadowProjector>();
            projector->shadow = &shadow->GetTransform();
            projector->tracked = &root.GetTransform();
            head->shadowProjector = projector;
          }};
}

engine::Prefab TapTemplate(const char* name) {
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
    bar->damageImage = fill("Damage", {1, 1, 1, 1});
    bar->healingImage = fill("Healing", {0.6f, 1, 0.6f, 1});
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
  const ILoadoutGearSource* source = loadout ? loadout->GearSource() : nullptr;
  if (!source) return troops;
  const std::vector<const ScriptableTroop*> all = TroopLibrary::All();
  for (const Gear& gear : source->DeckGears()) {
    if (!gear.GearSettings) continue;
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
  if (!cameras || !scene.cameraObject || !scene.gameplay) return;
  GameObject* target = GameObject::Create("CameraTarget");
  target->GetTransform().SetPosition(scene.cameraObject->GetTransform().Position());
  scene.gameplay->_cameraTracking = target;
  const float zoom = cameras->cam ? cameras->cam->orthographicSize : 5.0f;
  auto setup = [&](const char* name, engine::Transform* follow, engine::Vector3 offset) {
    auto* made = GameObject::Create(name)->AddComponent<CameraSetup>();
    made->follow = follow;
    made->offset = offset;
    made->orthographicSize = zoom;
    made->SetEnabled(false);
    return made;
  };
  const float depth = scene.cameraObject->GetTransform().Position().z;
  cameras->combatCamera = setup("CombatCamera", &target->GetTransform(), {0, 0, 0});
  cameras->storeCamera = setup("StoreCamera", &target->GetTransform(), {0, kShopHeight, 0});
  cameras->pregameCamera = setup("PregameCamera", nullptr, {kCampPosition.x, 0, depth});
}

// The camp left of the battlefield: eight stand points around the fire, a
// torch mirrored on either side.
// The overlay over the battle scene as it opens: shown for half a second
// over everything, letting taps through, then hidden by its animation's end.
void BuildPreGameTransition() {
  GameObject* go = GameObject::CreateWith<engine::RectTransform>("PreGameTransitionCanvas");
  go->AddComponent<engine::Canvas>()->SetSortingOrder(100);
  auto* cover = go->AddComponent<engine::Image>();
  cover->color = {0, 0, 0, 0.5f};
  cover->raycastTarget = false;
  go->AddComponent<PreGameTransitionCanvasController>();
  engine::AnimationClip clip{.name = "Transition", .length = 0.5f};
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
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    stand->GetTransform().SetLocalPosition({side * (1.0f + 0.6f * static_cast<float>(i / 2)), 0.1f * static_cast<float>(i / 2), 0});
    camp->_allSpawns.emplace_back(&stand->GetTransform());
  }
  GameObject* left = GameObject::Create("TorchLeft", &root->GetTransform());
  left->GetTransform().SetLocalPosition({-3.5f, 0.5f, 0});
  GameObject* right = GameObject::Create("TorchRight", &root->GetTransform());
  camp->_reflections.push_back({&left->GetTransform(), &right->GetTransform()});
  camp->deckTroops = DeckTroops;
}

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
  engine::Templates::Register(kPoolTemplates[5], HealthBarTemplate());
}

void BuildBattlefieldPresentation(BattleScene& scene) {
  BuildCameraSetups(scene);
  using Manager = Tallowmere::Managers::ResourceManager;
  const char* tags[] = {"MiniBossHead", "StructureChest", "Tap", "TapCrit", GearLockDisplayController::PoolTag,
                        "HealthBar"};
  const int32_t sizes[] = {1, 1, 8, 4, 4, 32};
  std::vector<Manager::Pool> pools;
  for (size_t i = 0; i < std::size(tags); ++i)
    if (const engine::Prefab* prefab = engine::Templates::Find(kPoolTemplates[i]))
      pools.push_back({tags[i], prefab, sizes[i], nullptr});
  engine::Instantiate(engine::Prefab{"BattlefieldPools", [pools](GameObject& root) {
                                       root.AddComponent<Manager>()->pools = pools;
                                     }});
  BuildCamp();
  BuildPreGameTransition();
  GameObject* input = GameObject::Create("PlayerCombatInput");
  auto* taps = input->AddComponent<PlayerCombatInputController>();
  taps->audioSource = SoundOn(*input, "Audio/Battle/Tap", 0.1f);
}

std::vector<const engine::Prefab*> Screens() {
  std::vector<const engine::Prefab*> screens;
  for (const char* path : kScreens)
    if (const engine::Prefab* prefab = engine::Templates::Find(path)) screens.push_back(prefab);
  return screens;
}

void AddPopups(PopupDictionnarySO& dictionary) {
  AddPopup<WinGameCanvasController>(dictionary, "WinGameCanvasController");
  AddPopup<FailGameCanvasController>(dictionary, "FailGameCanvasController");
  AddPopup<MiniBossCanvasController>(dictionary, "MiniBossCanvasController");
  AddPopup<MiniBossSpottedCanvasController>(dictionary, "MiniBossSpottedCanvasController");
}

}  // namespace BattleViewTemplates
