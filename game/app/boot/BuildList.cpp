#include "game/app/boot/BuildList.h"

#include "engine/anim/Animator.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/boot/AppUpdatePopup.h"
#include "game/app/context/BrassmoorContext.h"
#include "game/app/modes/MainMenu.h"
#include "game/app/modes/ModeManager.h"
#include "game/app/scenes/TransitionManager.h"
#include "game/core/debug/DebugHooks.h"
#include "game/ui/views/UIService.h"
#include "game/battle/flow/ChapterBattle.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/scene/BattlePresentation.h"
#include "game/battle/flow/scene/BattleScene.h"
#include "game/battle/flow/boss/screens/BossMenuParts.h"
#include "game/battle/flow/boss/screens/BossViewTemplates.h"
#include "game/battle/flow/scene/BattleViewTemplates.h"
#include "game/battle/troops/TroopLibrary.h"
#include "game/data/CairnManager.h"
#include "game/meta/patches/CompensationPopup.h"
#include "game/meta/menu/account/AccountPopupTemplates.h"
#include "game/meta/menu/account/MenuAccountScreens.h"
#include "game/items/chapters/ChapterRewardsManager.h"
#include "game/items/views/ItemViewTemplates.h"
#include "game/liveops/game/LiveOpsTemplates.h"
#include "game/data/WorldMetaLockManager.h"
#include "game/meta/menu/flying/FlyingCurrencyService.h"
#include "game/meta/menu/flying/SideInventory.h"
#include "game/meta/menu/screens/MainMenuTemplates.h"
#include "game/meta/progression/quests/QuestManager.h"
#include "game/meta/progression/quests/QuestTemplates.h"
#include "game/meta/progression/quests/QuestTutorialPort.h"
#include "game/meta/progression/skilltree/SkillTreeManager.h"
#include "game/meta/progression/skilltree/SkillTreeTemplates.h"
#include "game/meta/progression/summon/SummonBanners.h"
#include "game/meta/progression/summon/SummonManager.h"
#include "game/meta/progression/summon/SummonTemplates.h"
#include "game/shop/dailychest/DailyChestTemplates.h"
#include "game/shop/offers/OfferTemplates.h"
#include "game/shop/BlessingsManager.h"
#include "game/shop/blessings/BlessingsTemplates.h"
#include "game/meta/menu/leaderboards/LeaderboardTemplates.h"
#include "game/meta/menu/profile/ProfileTemplates.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/ResolutionScaler.h"
#include "game/ui/screens/TemplateParts.h"
#include "game/ui/screens/UIManager.h"
#include "game/kernel/ContextLookup.h"
#include "game/shop/purchase/BuyGemsCanvasController.h"
#include "game/shop/purchase/ShopProducts.h"
#include "game/meta/collection/views/CollectionTemplates.h"
#include "game/shop/purchase/ShopTemplates.h"
#include "game/sdk/ads/AdPopUps.h"
#include "game/tutorial/SkipTicketTutorialController.h"
#include "game/tutorial/TutorialOverlayTemplate.h"
#include "game/tutorial/TutorialSystemSO.h"
#include "game/data/tutorial/TutorialHelpers.h"
#include "game/items/ItemService.h"
#include "game/meta/collection/ScriptableGear.h"

namespace Boot {

std::shared_ptr<const engine::AnimatorController> CurtainController() {
  using Condition = engine::AnimatorCondition;
  static const auto controller = std::make_shared<const engine::AnimatorController>(engine::AnimatorController{
      .parameters = {{.name = "Active", .type = engine::AnimatorParameterType::Bool}},
      .states = {{.name = "Hidden", .clip = {.name = "Hidden", .length = 0.5f}},
                 {.name = "Shown", .clip = {.name = "Shown", .length = 0.5f}}},
      .transitions =
          {{.from = "Hidden", .to = "Shown", .conditions = {{.mode = Condition::Mode::If, .parameter = "Active"}}},
           {.from = "Shown", .to = "Hidden", .conditions = {{.mode = Condition::Mode::IfNot, .parameter = "Active"}}}},
  });
  return controller;
}

engine::Prefab AppUpdatePopupTemplate() {
  return engine::Prefab{
      .name = "AppUpdatePopup",
      .build =
          [](engine::GameObject& root) {
            using engine::GameObject;
            auto* group = root.AddComponent<engine::CanvasGroup>();
            group->alpha = 0;
            GameObject* graphics = GameObject::CreateWith<engine::RectTransform>("Graphics", &root.GetTransform());
            auto button = [graphics](const char* name) {
              GameObject* go = GameObject::CreateWith<engine::RectTransform>(name, &graphics->GetTransform());
              go->AddComponent<engine::Image>();
              return go->AddComponent<engine::Button>();
            };
            engine::Button* ok = button("OkButton");
            engine::Button* close = button("CloseButton");
            root.AddComponent<AppUpdatePopup>()->SetLinks(ok, &graphics->GetTransform(), group, close);
          },
      .makeTransform = [] { return std::make_unique<engine::RectTransform>(); },
  };
}

namespace {

// The transition curtain (hidden) and the start-up images that dissolve once
// the game is ready.
void BuildTransitions() {
  using engine::GameObject;
  GameObject* root = GameObject::Create("TransitionManager");
  GameObject* curtain = GameObject::CreateWith<engine::RectTransform>("TransitionCanvas", &root->GetTransform());
  curtain->AddComponent<engine::Canvas>();
  auto* curtainAnimator = curtain->AddComponent<engine::Animator>();
  curtainAnimator->SetController(CurtainController());
  GameObject* burnAway = GameObject::CreateWith<engine::RectTransform>("BurnAwayCanvas", &root->GetTransform());
  auto* startupCanvas = burnAway->AddComponent<engine::Canvas>();
  auto* image = TemplateParts::Stretched(*burnAway, "StartupImage")->AddComponent<engine::Image>();
  image->SetMaterial(std::make_shared<engine::Material>("BurnAway"));
  root->AddComponent<TransitionManager>()->SetLinks({.animator = curtainAnimator,
                                                     .burnAwayCanvasRoot = burnAway,
                                                     .burnAwayImages = {image},
                                                     .raycaster = startupCanvas});
}

}  // namespace

// The context with its settings and full-screen image, and the scene services
// the context finds by type.
void BuildBootScene(const std::function<BrassmoorContext*(engine::GameObject&)>& addContext) {
  using engine::GameObject;
  GameObject* context = GameObject::Create("GameContext");
  BrassmoorContext* brassmoor = addContext(*context);
  auto settings = std::make_unique<BrassmoorContextSettings>();
  settings->AppUpdatePopupTemplate = AppUpdatePopupTemplate();
  brassmoor->SetSettings(std::move(settings));
  brassmoor->SetFullscreenImageCanvas(GameObject::Create("FullscreenImageCanvas", &context->GetTransform()));
  brassmoor->SetAppUpdatePopupContainer(
      &GameObject::Create("AppUpdatePopupContainer", &context->GetTransform())->GetTransform());
  brassmoor->SetGameVersionText(
      GameObject::CreateWith<engine::RectTransform>("GameVersionText", &context->GetTransform())
          ->AddComponent<engine::Text>());

  // The framework's views draw on a canvas of their own, over the game's UI.
  GameObject* views = GameObject::CreateWith<engine::RectTransform>("UIService");
  views->AddComponent<engine::Canvas>()->SetSortingOrder(10);
  views->AddComponent<ResolutionScaler>()->_canvasScalers = {ResolutionScaler::AddReferenceScaler(*views)};
  auto root = [views](const char* name) { return &TemplateParts::Stretched(*views, name)->GetTransform(); };
  views->AddComponent<UIService>()->SetRoots(root("Screens"), root("PopUps"), root("Overlays"));

  GameObject::Create("CairnManager")->AddComponent<CairnManager>();
  BuildTransitions();
}

// The game's UI root with its popup system and the popup templates of the
// items, the compensation and the account flows. As a root object it survives scene loads, so a reloaded main
// scene keeps the first.
void BuildUIManager() {
  if (UIManager::Instance()) return;
  using engine::GameObject;
  using engine::RectTransform;
  GameObject* ui = GameObject::CreateWith<RectTransform>("UIManager");
  ui->AddComponent<engine::Canvas>();
  auto* manager = ui->AddComponent<UIManager>();
  manager->_canvasScalers.emplace_back(ResolutionScaler::AddReferenceScaler(*ui));
  ui->AddComponent<ResolutionScaler>();
  manager->_canvasGroup = ui->AddComponent<engine::CanvasGroup>();
  auto* screens = TemplateParts::Stretched(*ui, "Screens");
  manager->_screenSystem = screens->AddComponent<ScreenSystem>();
  manager->_screenSystem->_screensRoot = &screens->GetTransform();
  // The battle's screens live as long as the UI root: registered once, never per scene.
  for (const engine::Prefab* screen : BattleViewTemplates::Screens())
    manager->_screenSystem->_screens.emplace_back(engine::Instantiate<UI::Screen>(*screen, &screens->GetTransform()));
  // The shop is the menu's shop tab, the boss screens its boss tab.
  if (const ShopProducts* products = ShopProducts::OfContext())
    engine::Templates::Register(MainMenuTabs::ScreenPath(TabId::IAPShop), ShopTemplates::ShopScreen(*products));
  manager->_screenSystem->_screens.emplace_back(
      engine::Instantiate<UI::Screen>(MainMenuTemplates::MainMenu(), &screens->GetTransform()));
  manager->_screenSystem->InitScreens();

  auto* popups = ui->AddComponent<PopupSystem>();
  manager->_popupSystem = popups;
  ui->AddComponent<GemPacksRequestListener>();
  ui->AddComponent<MenuAccountScreens>();
  GameObject* root = TemplateParts::Stretched(*ui, "PopUps");
  popups->_root = &static_cast<RectTransform&>(root->GetTransform());
  // Dims the screen under the open popups; shown only while one is open.
  GameObject* backdrop = TemplateParts::Stretched(*root, "Backdrop");
  backdrop->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
  popups->_backdrop = backdrop->AddComponent<engine::Button>();
  backdrop->SetActive(false);
  auto dictionary = std::make_shared<PopupDictionnarySO>();
  ItemViewTemplates::AddPopups(*dictionary);
  BattleViewTemplates::AddPopups(*dictionary);
  BossViewTemplates::AddPopups(*dictionary);
  dictionary->Popups.push_back(CompensationPopup::Template());
  dictionary->Popups.push_back(MainMenuTemplates::FeatureUnlockedPopupTemplate());
  dictionary->Popups.push_back(MainMenuTemplates::ZoneUnlockedPopupTemplate());
  for (PopupTemplate& account : AccountPopupTemplates::All()) dictionary->Popups.push_back(std::move(account));
  for (PopupTemplate& shop : ShopTemplates::Popups()) dictionary->Popups.push_back(std::move(shop));
  for (PopupTemplate& liveOps : LiveOpsTemplates::Popups()) dictionary->Popups.push_back(std::move(liveOps));
  Items::CollectionTemplates::AddPopups(*dictionary);
  for (PopupTemplate& tree : SkillTreeTemplates::Popups()) dictionary->Popups.push_back(std::move(tree));
  for (PopupTemplate& summon : SummonTemplates::Popups()) dictionary->Popups.push_back(std::move(summon));
  dictionary->Popups.push_back(BlessingsTemplates::Popup());
  for (PopupTemplate& chest : DailyChestTemplates::Popups()) dictionary->Popups.push_back(std::move(chest));
  for (PopupTemplate& offer : OfferTemplates::Popups()) dictionary->Popups.push_back(std::move(offer));
  dictionary->Popups.push_back(QuestTemplates::Popup());
  dictionary->Popups.push_back(LeaderboardTemplates::Popup());
  dictionary->Popups.push_back(ProfileTemplates::ProfilePopup());
  dictionary->Popups.push_back(ProfileTemplates::PeekPopup());
  popups->_popupDictionnary = std::move(dictionary);
  // The progress toasts stack over everything but the popups.
  if (QuestManager* quests = QuestManager::Instance()) {
    GameObject* toasts = GameObject::CreateWith<RectTransform>("QuestToasts", &ui->GetTransform());
    // Under the menu's top bar.
    static_cast<RectTransform&>(toasts->GetTransform())
        .SetAnchoredPosition({0, TemplateParts::kReferenceScreen.y / 2 - TemplateParts::kTopBarHeight - 100});
    quests->notificationsContainer = &toasts->GetTransform();
  }
  if (auto* flying = ContextLookup::Find<FlyingCurrencyService>()) {
    flying->SetParticlesRoot(&ui->GetTransform());
    flying->SetSideInventory(MainMenuTemplates::BuildSideInventory(*ui));
  }
  // Over the screens and the popups.
  TutorialOverlayTemplate::Build(*ui);
  // Over everything, shown while the tester gate is open.
  if (auto build = DebugHooks::Installed().BuildUIOverlay) manager->_cheatOverlay = build(*ui);
}

namespace {

// Guides a new player's first use of the battle shop's free gear; it takes
// its place under the battle camera when it starts. The scene holds it only
// within the first levels: it sets no completion of its own, and would guide
// (and reroll) every battle's first shop.
void AddSkipTicketTutorial() {
  if (TutorialHelpers::AreMainTutorialsCompleted()) return;
  auto* tutorial = engine::GameObject::Create("SkipTicketTutorial")->AddComponent<SkipTicketTutorialController>();
  engine::GameObject* hand = engine::GameObject::Create("Hand", &tutorial->GetTransform());
  hand->SetActive(false);
  tutorial->handObject = hand;
  if (auto* items = ContextLookup::Find<ItemService>(); items && items->Contains(ItemNames::GearArrow))
    tutorial->freeGear = &items->Get<ScriptableGear>(ItemNames::GearArrow);
}

}  // namespace

// The played battle's scene (board, shops and loadout included) and the mode
// manager with one object per mode (the main menu and the battle); the main
// menu is entered first, so the scene is complete before it. The chapter rewards manager is there before the menu's entry sequence pays
// pending chapters, and the items' views are registered for its popups.
void BuildMainScene() {
  ItemViewTemplates::RegisterAll();
  BattleViewTemplates::RegisterAll();
  BossViewTemplates::RegisterAll();
  ShopTemplates::RegisterAll();
  DailyChestTemplates::RegisterAll();
  MainMenuTemplates::RegisterAll({&LiveOpsTemplates::AddEventBar, [](engine::GameObject& tab) -> TabNotifier* {
                                     return tab.AddComponent<BossTabController>();
                                   }});
  Items::CollectionTemplates::RegisterAll();
  SkillTreeTemplates::RegisterAll();
  SummonTemplates::RegisterAll();
  // The banners of the summon tab, tuned at start-up.
  if (!SummonManager::Instance()) engine::Instantiate(SummonBanners::Manager());
  QuestTemplates::RegisterAll();
  AdPopUpTemplates::RegisterAll();
  if (auto registerTemplates = DebugHooks::Installed().RegisterTemplates) registerTemplates();
  // The skill values are rebuilt from the bought nodes before the battle reads
  // them, and the skills tab's screen shows the tree it builds.
  if (!SkillTreeManager::Instance()) engine::GameObject::Create("SkillTreeManager")->AddComponent<SkillTreeManager>();
  // The timed boosts the battle multiplies by, and the menu's blessings popup shows.
  if (!BlessingsManager::Instance()) engine::GameObject::Create("BlessingsManager")->AddComponent<BlessingsManager>();
  // Before the menu, whose quests badge reads it; the tutorials see the quests through its port.
  if (!QuestManager::Instance()) {
    engine::GameObject* quests = engine::GameObject::Create("QuestManager");
    quests->AddComponent<QuestManager>();
    quests->AddComponent<QuestTutorialPort>();
  }
  BuildUIManager();
  // It survives scene loads: a reloaded scene keeps the first.
  if (!ChapterRewardsManager::Instance())
    engine::GameObject::Create("ChapterRewardsManager")->AddComponent<ChapterRewardsManager>();
  // The meta locks the gear upgrades open and the level-locked buttons read.
  if (!WorldMetaLockManager::Instance())
    engine::GameObject::Create("WorldMetaLockManager")->AddComponent<WorldMetaLockManager>();
  BattleScene battle = BattleScene::BuildPlayed(
      [](const std::string& id) { return TroopLibrary::Get("Troops/Definitions/" + id); });
  // The main scene has the UI to show the battle on (a headless battle has none).
  battle.gameplay->presentation = std::make_unique<BattlePresentation>();
  BattleViewTemplates::BuildBattlefieldPresentation(battle);
  AddSkipTicketTutorial();
  // The bosses' own scenes stand behind the boss screens.
  engine::GameObject::Create("BossPreGameEnvironmentUpdater")->AddComponent<BossPreGameEnvironmentUpdater>();
  // The battle progress picks its level when it is created.
  ChapterBattle::SetLevel(*battle.progress);
  TutorialOverlayTemplate::CreateSystem();
  engine::GameObject* modes = engine::GameObject::Create("Modes");
  auto* mainMenu = engine::GameObject::Create("MainMenu", &modes->GetTransform())->AddComponent<MainMenu>();
  mainMenu->_defaultTutorial = TutorialSystemSO::Load("Tutorials/Sets/Default");
  mainMenu->_defaulTutoAbNewUpgrade = TutorialSystemSO::Load("Tutorials/Sets/DefaultAbNewUpgrade");
  mainMenu->_abFtue = TutorialSystemSO::Load("Tutorials/Sets/AbFtue");
  mainMenu->_abFtueAbNewUpgrade = TutorialSystemSO::Load("Tutorials/Sets/AbFtueAbNewUpgrade");
  mainMenu->_upgradingPlayersTutorial = TutorialSystemSO::Load("Tutorials/Sets/UpgradingPlayers");
  mainMenu->_gxpMigrationTutorial = TutorialSystemSO::Load("Tutorials/Sets/GxpMigration");
  modes->AddComponent<ModeManager>()->SetModes({mainMenu, battle.gameplay}, mainMenu);
}

void RegisterBuildList() {
  engine::SceneManager::SetBuildList({
      {"Boot", [] { BuildBootScene([](engine::GameObject& go) { return go.AddComponent<BrassmoorContext>(); }); }},
      {"MainScene", BuildMainScene},
  });
}

}  // namespace Boot
