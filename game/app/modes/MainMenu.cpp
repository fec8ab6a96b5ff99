#include "game/app/modes/MainMenu.h"

#include "engine/log/Log.h"
#include "game/app/boot/ContextVariables.h"
#include "game/kernel/BaseGameContext.h"
#include "game/app/scenes/TransitionManager.h"
#include "game/app/sequences/AnimateRewardsSequenceItem.h"
#include "game/app/sequences/SequenceItems.h"
#include "game/app/sequences/SequenceService.h"
#include "game/battle/flow/BattleStreams.h"
#include "game/battle/flow/ChapterBattle.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/GameplayService.h"
#include "game/battle/flow/WorldSettingsManager.h"
#include "game/battle/flow/boss/screens/BossBattleCanvasController.h"
#include "game/battle/flow/boss/screens/BossMenuParts.h"
#include "game/battle/flow/boss/screens/BossModeChapterSelectionScreen.h"
#include "game/battle/flow/scene/ChapterSetupController.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/kernel/ContextLookup.h"
#include "game/core/events/NotificationService.h"
#include "game/data/SaveGameService.h"
#include "game/data/patches/CompensationPopup.h"
#include "game/data/patches/CompensationService.h"
#include "game/items/ItemService.h"
#include "game/items/chapters/ChapterRewardsPopUpSequenceItem.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/meta/menu/flying/FlyingCurrencyService.h"
#include "game/meta/menu/locks/FeatureLockerSequenceItem.h"
#include "game/meta/menu/locks/FeatureUnlockerService.h"
#include "game/meta/menu/screens/GameUpgradeRedirector.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/meta/menu/screens/MainMenuTemplates.h"
#include "game/meta/menu/screens/PreGameRootCanvasController.h"
#include "game/meta/progression/quests/QuestManager.h"
#include "game/sdk/ads/RvConsecutiveLoss.h"
#include "game/sdk/analytics/GameAnalyticsService.h"
#include "game/ui/screens/UIManager.h"

namespace {

void SetState(GameStateManager::GameState state) {
  if (GameStateManager* states = GameStateManager::Instance()) states->SetGameState(state);
}

}  // namespace

void MainMenu::OnEnterInternal() {
  // The UI outlives the battle scene: the end screen must not stay current in the menu.
  if (UIManager* ui = UIManager::Instance(); ui && ui->_screenSystem) {
    ui->_screenSystem->CloseCurrentScreen();
  }
  BattleStreams::SetBattleSeed(BattleStreams::NewBattleSeed());
  if (GameProgressManager* progress = GameProgressManager::Instance()) ChapterBattle::GenerateFight(*progress);
  InitGameState();
}

void MainMenu::OnExitInternal() {
  if (auto* flying = ContextLookup::Find<FlyingCurrencyService>()) flying->CancelAnimations();
  StopAllCoroutines();
  _playPressed.Reset();
}

void MainMenu::OpenMenuScreen() {
  UIManager* ui = UIManager::Instance();
  MainMenuScreen* menu = ui ? ui->Open<MainMenuScreen>() : nullptr;
  if (!menu) return;
  // The end screen's upgrade shortcut asked for a tab.
  if (TabId tab; GameUpgradeRedirector::TryGetMainMenuRedirector(tab)) GameUpgradeRedirector::RedirectToTab(tab);
  // Its lockers register as the menu opens, so the entry flow below sees the unlocks now due.
  if (auto* home = MainMenuScreenExtensions::GetMainMenuSubScreen<PreGameRootCanvasController>())
    _playPressed = home->OnPlayButtonPressed.Subscribe([this] { PlayNormalGameplay(); });
  if (auto* boss = MainMenuScreenExtensions::GetMainMenuSubScreen<BossBattleCanvasController>()) {
    engine::Ref<MainMenu> self = this;
    boss->SetOnBossBattleStartedCallback([self] { return self && self->PlayBossGameplay(); });
    // Back from a battle started on the boss screen: that screen again, on the boss tab.
    boss->OnMenuEntered(*menu);
  }
}

void MainMenu::InitGameState() {
  GameVariables* variables = CairnManager::Find<GameVariables>();
  GameParams* params = CairnManager::Find<GameParams>();
  const bool established = (variables && variables->FirstTutorial) || (params && params->AnalyticsTracking != 0);
  if (!established) {
    // A player this new skips the menu: the first battle starts at once.
    if (auto* gameplay = ContextLookup::Find<GameplayService>())
      gameplay->SetGameplayImplementation(GameplayImplementationType::Default);
    if (ChapterSetupController* chapter = ChapterSetupController::Instance()) chapter->Setup();
    if (GameProgressManager* progress = GameProgressManager::Instance()) {
      ChapterBattle::SetLevel(*progress);
      ChapterBattle::GenerateFight(*progress);
    }
    PlayNormalGameplay();
    return;
  }
  SetState(GameStateManager::GameState::PregameLoading);
  if (GameStateManager* states = GameStateManager::Instance())
    if (WorldSettingsManager* settings = WorldSettingsManager::Instance()) settings->AttachToGameStateManager(*states);
  if (SharedData* shared = CairnManager::Find<SharedData>(); shared && params) {
    shared->Chapter = params->SceneOn + params->OverScene + 1;
    shared->Save();
  }
  if (QuestManager* quests = QuestManager::Instance()) quests->TryToActivateQuestsSystem();
  OpenMenuScreen();
  MigratePortalUnlock();
  OpenPopupsThenPayoutAndRefreshUISequence();
}

void MainMenu::MigratePortalUnlock() {
  auto* saves = ContextLookup::Find<SaveGameService>();
  const GameParams* params = CairnManager::Find<GameParams>();
  if (!saves || !params) return;
  MigrationHelperSave& migration = saves->Records().MigrationHelperSave;
  if (CompensationService::CanCompensate() && params->AnalyticsTracking > 2) {
    migration.InMigrationTutorial = true;
    migration.PortalUnlockIndex = params->AnalyticsTracking + 1;
    saves->SaveLocalData();
  }
  if (!migration.InMigrationTutorial) return;
  auto* unlocker = ContextLookup::Find<FeatureUnlockerService>();
  if (!unlocker) return;
  // The menu's lockers registered as it opened.
  if (auto* portal = dynamic_cast<LevelFeatureLocker*>(unlocker->GetFeatureLockerByID(MainMenuTabs::PortalLockId)))
    portal->SetUnlockLevel(migration.PortalUnlockIndex);
  unlocker->RefreshToUnlock();
}

bool MainMenu::PlayGame(const std::string& gameMode) {
  GameProgressManager* progress = GameProgressManager::Instance();
  if (!progress || progress->AllFights.empty()) {
    engine::Log::Error("MainMenu: the level has no fights; the battle (" + gameMode + ") does not start");
    return false;
  }
  if (RemoteConfigOrDefaults<BalancingProcessConfig>().EvaluateProgressOnStart)
    ChapterBattle::RecalculateFightPower(*progress);
  if (GameAnalyticsService* analytics = GameAnalyticsServiceManagerExtensions::GetGameAnalyticsService())
    analytics->GameMode = gameMode;
  ChangeMode<Gameplay>();
  return true;
}

void MainMenu::OpenPopupsThenPayoutAndRefreshUISequence() {
  auto items = std::make_shared<SequenceItemList>();
  items->push_back(std::make_shared<ControlLockSequenceItem>("Disable Controls", true));
  items->push_back(std::make_shared<WaitBoolSequenceItem>("WaitTransition", [] {
    TransitionManager* transitions = TransitionManager::Instance();
    return transitions && transitions->IsTransitioning();
  }));
  items->push_back(std::make_shared<BossUnlockedPopUpSequenceItem>("BossUnlockedPopUp"));
  items->push_back(std::make_shared<ChapterRewardsPopUpSequenceItem>("ChapterRewards"));
  ItemService* itemService = ContextLookup::Find<ItemService>();
  if (itemService && itemService->Reward().HasPendingRewards()) {
    items->push_back(std::make_shared<WaitForSecondsSequenceItem>("WaitForSeconds", 0.5f));
    items->push_back(std::make_shared<AnimateRewardsSequenceItem>("AnimateRewards"));
    items->push_back(std::make_shared<WaitForSecondsSequenceItem>("WaitForSeconds", 0.25f));
  }
  items->push_back(std::make_shared<CompensationPopUpSequenceItem>("Compensation"));
  if (auto* unlocker = ContextLookup::Find<FeatureUnlockerService>())
    for (FeatureLocker* locker : unlocker->ToUnlock()) items->push_back(std::make_shared<FeatureLockerSequenceItem>(*locker));
  items->push_back(std::make_shared<ControlLockSequenceItem>("Enable Controls", false));
  items->push_back(std::make_shared<RvConsecutiveLossSequenceItem>("RvConsecutiveLoss"));
  items->push_back(std::make_shared<CallbackSequenceItem>(
      "StateCallback", [] { SetState(GameStateManager::GameState::Pregame); }));
  items->push_back(std::make_shared<CallbackSequenceItem>("CallbackUpdateUI", [] {
    if (auto* selection = MainMenuScreenExtensions::GetMainMenuSubScreen<BossModeChapterSelectionScreen>())
      selection->Initialize();
    if (MainMenuScreen* menu = MainMenuScreen::Instance()) menu->InitializeTooltips();
    if (auto* home = MainMenuScreenExtensions::GetMainMenuSubScreen<PreGameRootCanvasController>())
      home->UpdateMainMissionPanel();
  }));
  // Posted however the steps ended.
  auto runner = std::make_shared<SequenceRunner>(items, "NewRunner", [] {
    if (auto* bus = BaseGameContext::Get<NotificationService>())
      bus->Notify(ContextVariables::MAIN_MENU_SEQUENCE_COMPLETED);
  });
  BaseGameContext::Get<SequenceService>()->StartNewSequence(runner);
}
