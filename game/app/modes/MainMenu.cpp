/*
 * Runs the menu from entry to the start of a battle. Entering prepares the next fight and the
 * tutorial set and opens the menu screen, then takes one of two paths. A new player goes straight
 * to a battle; an established one gets the save migrations and then a queued sequence of popups,
 * rewards, offers and tutorials that ends in the Pregame state. PlayGame holds the checks that
 * stand before the change to Gameplay. Many steps are simply skipped when the manager or service
 * they look up is absent.
 */
#include "game/app/modes/MainMenu.h"

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "game/meta/menu/ContextVariables.h"
#include "game/core/debug/DebugHooks.h"
#include "game/kernel/BaseGameContext.h"
#include "game/app/scenes/TransitionManager.h"
#include "game/app/sequences/AnimateRewardsSequenceItem.h"
#include "game/core/sequences/SequenceItems.h"
#include "game/core/sequences/SequenceService.h"
#include "game/app/sequences/ZoneUnlockedPopUpSequenceItem.h"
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
#include "game/core/config/records/CollectionRecords.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/data/CairnManager.h"
#include "game/data/records/EconomyRecords.h"
#include "game/data/records/KeptRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/kernel/ContextLookup.h"
#include "game/core/events/NotificationService.h"
#include "game/data/SaveGameService.h"
#include "game/meta/patches/CompensationPopup.h"
#include "game/meta/patches/CompensationService.h"
#include "game/data/records/ItemNames.h"
#include "game/items/ItemService.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/views/DeckBuildingScreen.h"
#include "game/items/chapters/ChapterRewardsPopUpSequenceItem.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/meta/menu/flying/FlyingCurrencyService.h"
#include "game/meta/menu/locks/FeatureLockerSequenceItem.h"
#include "game/meta/menu/locks/FeatureUnlockerService.h"
#include "game/battle/flow/end/GameUpgradeRedirector.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/meta/menu/screens/MainMenuTemplates.h"
#include "game/meta/menu/screens/PreGameRootCanvasController.h"
#include "game/meta/progression/quests/QuestManager.h"
#include "game/sdk/ads/RvConsecutiveLoss.h"
#include "game/sdk/analytics/GameAnalyticsService.h"
#include "game/shop/dailychest/DailyChestService.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/shop/offers/OfferPackConfig.h"
#include "game/shop/offers/OfferSequenceItem.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/UIManager.h"

namespace {

void SetState(GameStateManager::GameState state) {
  if (GameStateManager* states = GameStateManager::Instance()) states->SetGameState(state);
}

// The time scale follows the battle state (a pause stops only a fight), for
// every player: the first battle of a new one included.
void AttachWorldSettings() {
  if (GameStateManager* states = GameStateManager::Instance())
    if (WorldSettingsManager* settings = WorldSettingsManager::Instance()) settings->AttachToGameStateManager(*states);
}

// The tester's switch that keeps the first-time tutorials from starting.
bool FtueDisabled() {
  // With no hook installed the tutorials stay enabled.
  auto disabled = DebugHooks::Installed().IsFtueDisabled;
  return disabled && disabled();
}

// The players past the first tutorial or a won level see the menu; the others play at once.
bool IsEstablishedPlayer() {
  // Either record is enough to pass; when both are missing the player counts as new.
  const GameVariables* variables = CairnManager::Find<GameVariables>();
  const GameParams* params = CairnManager::Find<GameParams>();
  return (variables && variables->FirstTutorial) || (params && params->AnalyticsTracking != 0);
}

}  // namespace

// The first match wins: the cohort set, then the upgrading players' set, then one of four sets by
// the two config switches. With newUpgrade on and abFtue off, for example, the result is
// _defaulTutoAbNewUpgrade. The first two are passed over when their asset is unset; the last four
// are returned as they are, so the caller must check for null.
std::shared_ptr<const TutorialSystemSO> MainMenu::ChooseTutorialSet() const {
  const RollbackSave* rollback = CairnManager::Find<RollbackSave>();
  if (rollback && rollback->WasInGxpCohort && _gxpMigrationTutorial) return _gxpMigrationTutorial;
  auto* saves = ContextLookup::Find<SaveGameService>();
  if (saves && saves->Records().MigrationHelperSave.InMigrationTutorial && _upgradingPlayersTutorial)
    return _upgradingPlayersTutorial;
  const bool newUpgrade = RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate;
  const bool abFtue = RemoteConfigOrDefaults<ABTestingFTUE>().Activate;
  if (newUpgrade && abFtue) return _abFtueAbNewUpgrade;
  if (newUpgrade) return _defaulTutoAbNewUpgrade;
  if (abFtue) return _abFtue;
  return _defaultTutorial;
}

void MainMenu::OnEnterInternal() {
  // The UI outlives the battle scene: the end screen must not stay current in the menu.
  if (UIManager* ui = UIManager::Instance(); ui && ui->_screenSystem) {
    ui->_screenSystem->CloseCurrentScreen();
  }
  // The slots are loaded before the strip shows them and the pending chests drop in.
  if (auto* chests = ContextLookup::Find<DailyChestService>()) chests->Refresh();
  // The seed is replaced on every entry, before the fight is generated.
  BattleStreams::SetBattleSeed(BattleStreams::NewBattleSeed());
  if (GameProgressManager* progress = GameProgressManager::Instance()) ChapterBattle::GenerateFight(*progress);
  if (TutorialSystem* tutorials = TutorialSystem::Instance()) {
    // Cleared first, so that when tutorials are disabled or no set is found the system does not
    // stay marked as initialised from an earlier visit.
    tutorials->SetIsInitialized(false);
    if (!FtueDisabled()) {
      if (auto set = ChooseTutorialSet()) tutorials->InitializeData(std::move(set));
    }
  }
  if (QuestManager* quests = QuestManager::Instance()) quests->TryToActivateQuestsSystem();
  // Must come before InitGameState, whose portal migration looks up lockers that register as the
  // menu opens.
  OpenMenuScreen();
  InitGameState();
}

void MainMenu::OnExitInternal() {
  if (auto* flying = ContextLookup::Find<FlyingCurrencyService>()) flying->CancelAnimations();
  StopAllCoroutines();
  _playPressed.Reset();
}

void MainMenu::OpenMenuScreen() {
  UIManager* ui = UIManager::Instance();
  _mainScreen = ui ? ui->Open<MainMenuScreen>() : nullptr;
  if (!_mainScreen) return;
  _home = MainMenuScreenExtensions::GetMainMenuSubScreen<PreGameRootCanvasController>();
  if (_home) {
    _home->OnMenuEntered();
    // The handler holds a plain this, so the subscription must not outlive the object;
    // OnExitInternal resets it, and a press after that no longer starts a battle from here.
    _playPressed = _home->OnPlayButtonPressed.Subscribe([this] { PlayNormalGameplay(); });
  }
  if (auto* boss = MainMenuScreenExtensions::GetMainMenuSubScreen<BossBattleCanvasController>()) {
    // No subscription is kept for this callback, so it holds a checked reference instead and
    // answers false once the mode is gone.
    engine::Ref<MainMenu> self = this;
    boss->SetOnBossBattleStartedCallback([self] { return self && self->PlayBossGameplay(); });
    // Back from a battle started on the boss screen: that screen again, on the boss tab.
    boss->OnMenuEntered(*_mainScreen);
  }
}

// New players get here directly and the others through the CallbackInitTutorial step, so the
// tester's switch is checked here for both.
void MainMenu::StartTutorials() {
  if (FtueDisabled()) return;
  if (TutorialSystem* tutorials = TutorialSystem::Instance()) tutorials->StartTutorials();
}

void MainMenu::InitGameState() {
  if (!IsEstablishedPlayer()) {
    // A player this new skips the menu: the first battle starts at once.
    AttachWorldSettings();
    if (auto* gameplay = ContextLookup::Find<GameplayService>())
      gameplay->SetGameplayImplementation(GameplayImplementationType::Default);
    if (ChapterSetupController* chapter = ChapterSetupController::Instance()) chapter->Setup();
    // A fight was already generated on entry, before the chapter was set up; it is generated again
    // now that the level is set.
    if (GameProgressManager* progress = GameProgressManager::Instance()) {
      ChapterBattle::SetLevel(*progress);
      ChapterBattle::GenerateFight(*progress);
    }
    PlayNormalGameplay();
    // Called here because this path returns without queuing the sequence that starts the tutorials
    // for other players.
    StartTutorials();
    return;
  }
  // Holds while the popups and rewards play; the sequence's StateCallback step then sets Pregame.
  SetState(GameStateManager::GameState::PregameLoading);
  AttachWorldSettings();
  MigrateGxpCohort();
  // Must run before the sequence is built: it can clear _showOffers and refresh the lockers to
  // unlock, and BuildEntrySequence reads both.
  MigratePortalUnlock();
  if (SharedData* shared = CairnManager::Find<SharedData>()) {
    if (const GameParams* params = CairnManager::Find<GameParams>()) {
      // The two counters add up and chapters count from 1: SceneOn 2 with OverScene 0 gives 3,
      // SceneOn 4 with OverScene 5 gives 10.
      shared->Chapter = params->SceneOn + params->OverScene + 1;
      shared->Save();
    }
  }
  OpenPopupsThenPayoutAndRefreshUISequence();
}

// Marks, once, a player who holds Gxp while the new upgrade system is off. After the flag is
// saved, later entries stop at the first check. A missing currency entry, an amount of 0 or an
// active GearGxpUpgradeSystem leaves both records untouched, so the player can still qualify on a
// later entry.
void MainMenu::MigrateGxpCohort() {
  RollbackSave* rollback = CairnManager::Find<RollbackSave>();
  CurrencySave* currencies = CairnManager::Find<CurrencySave>();
  if (!rollback || rollback->WasInGxpCohort || !currencies) return;
  auto gxp = currencies->Currencies.find(std::string(engine::json::EnumToString(ItemNames::Gxp)));
  if (gxp == currencies->Currencies.end() || gxp->second.Amount <= 0 ||
      RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate)
    return;
  rollback->WasInGxpCohort = true;
  rollback->Save();
  gxp.value().HasBeenCollected = false;
  currencies->Save();
}

void MainMenu::MigratePortalUnlock() {
  auto* saves = ContextLookup::Find<SaveGameService>();
  const GameParams* params = CairnManager::Find<GameParams>();
  if (!saves || !params) return;
  MigrationHelperSave& migration = saves->Records().MigrationHelperSave;
  // With compensation available and AnalyticsTracking at 5, the portal's level is stored as 6; at
  // 2 or below nothing is stored.
  if (CompensationService::CanCompensate() && params->AnalyticsTracking > 2) {
    migration.InMigrationTutorial = true;
    migration.PortalUnlockIndex = params->AnalyticsTracking + 1;
    saves->SaveLocalData();
  }
  // The flag is part of the save, so later entries set the portal's level again even when
  // compensation is no longer available.
  if (!migration.InMigrationTutorial) return;
  if (auto* unlocker = ContextLookup::Find<FeatureUnlockerService>()) {
    // The menu's lockers registered as it opened.
    if (auto* portal = dynamic_cast<LevelFeatureLocker*>(unlocker->GetFeatureLockerByID(MainMenuTabs::PortalLockId)))
      portal->SetUnlockLevel(migration.PortalUnlockIndex);
    // Must follow SetUnlockLevel, or the refresh would work from the portal's old level.
    unlocker->RefreshToUnlock();
  }
  _showOffers = false;
}

// True means the change to Gameplay was requested; false means the player stays in the menu,
// either because there are no fights or because the deck is incomplete. The gameMode text is only
// a label for the log and analytics and does not choose the mode entered.
bool MainMenu::PlayGame(const std::string& gameMode) {
  GameProgressManager* progress = GameProgressManager::Instance();
  if (!progress || progress->AllFights.empty()) {
    engine::Log::Error("MainMenu: the level has no fights; the battle (" + gameMode + ") does not start");
    return false;
  }
  // Without a gear service there are no deck rules to keep.
  const GearService* gears = ContextLookup::Find<GearService>();
  // An uninitialised gear service, or one told to ignore the slot restrictions, lets the battle
  // start with any deck.
  if (gears && gears->IsInitialized() && !gears->IgnoreDeckSlotRestrictions() && !gears->Deckbuilding().CanPlay()) {
    // The popup closes later, when the screen may be gone, so the callback checks both the screen
    // and its tabs.
    engine::Ref<MainMenuScreen> screen = _mainScreen;
    Popup::New<Items::IncompleteDeckPopup>()
        .SetBackdrop(BackdropUsage::TriggerEvent)
        .OnClose([screen](Items::IncompleteDeckPopup*) {
          if (screen && screen->TabsController()) screen->TabsController()->AccessTab(TabId::Deck, false);
        });
    // Closing the popup only leads to the deck tab; the battle needs a new request.
    return false;
  }
  if (GameAnalyticsService* analytics = GameAnalyticsServiceManagerExtensions::GetGameAnalyticsService())
    analytics->GameMode = gameMode;
  // The fights were generated on entry, so this switch has their power worked out again after
  // whatever the player changed in the menu.
  if (RemoteConfigOrDefaults<BalancingProcessConfig>().EvaluateProgressOnStart)
    ChapterBattle::RecalculateFightPower(*progress);
  ChangeMode<Gameplay>();
  return true;
}

void MainMenu::OpenPopupsThenPayoutAndRefreshUISequence() {
  // The end screen's upgrade shortcut asked for a tab.
  if (TabId tab; GameUpgradeRedirector::TryGetMainMenuRedirector(tab)) GameUpgradeRedirector::RedirectToTab(tab);
  // Posted however the steps ended.
  auto runner = std::make_shared<SequenceRunner>(BuildEntrySequence(), "NewRunner", [] {
    if (auto* bus = BaseGameContext::Get<NotificationService>())
      bus->Notify(ContextVariables::MAIN_MENU_SEQUENCE_COMPLETED);
  });
  // SequenceService must be registered before an established player enters the menu, since the
  // result is used at once.
  BaseGameContext::Get<SequenceService>()->StartNewSequence(runner);
}

// Steps run in the order they are added. Pending rewards, lockers and the offer switch are read
// while the list is built, so a locker that becomes ready later gets no step in this run; the wait
// conditions are lambdas, read when their step runs.
std::shared_ptr<SequenceItemList> MainMenu::BuildEntrySequence() {
  using SequenceItemListExtensions::WrapWithControlLock;
  auto items = std::make_shared<SequenceItemList>();
  // Pairs with the Enable Controls step below; returning a list without that step would leave the
  // controls off.
  items->push_back(std::make_shared<ControlLockSequenceItem>("Disable Controls", true));
  // The condition says whether to keep waiting: true during a transition, false without a
  // TransitionManager, so its absence cannot hold up the sequence.
  items->push_back(std::make_shared<WaitBoolSequenceItem>("WaitTransition", [] {
    TransitionManager* transitions = TransitionManager::Instance();
    return transitions && transitions->IsTransitioning();
  }));
  items->push_back(std::make_shared<ZoneUnlockedPopUpSequenceItem>("ZoneUnlockedPopUp"));
  items->push_back(std::make_shared<BossUnlockedPopUpSequenceItem>("BossUnlockedPopUp"));
  WrapWithControlLock(*items, [](SequenceItemList& inner) {
    inner.push_back(std::make_shared<ChapterRewardsPopUpSequenceItem>("ChapterRewardsPopUp"));
  });
  ItemService* itemService = ContextLookup::Find<ItemService>();
  // The two pauses are added only along with the animation, so a player with nothing pending does
  // not wait the extra 0.75 seconds.
  if (itemService && itemService->Reward().HasPendingRewards()) {
    items->push_back(std::make_shared<WaitForSecondsSequenceItem>("WaitForSeconds", 0.5f));
    items->push_back(std::make_shared<AnimateRewardsSequenceItem>("AnimateRewards"));
    items->push_back(std::make_shared<WaitForSecondsSequenceItem>("WaitForSeconds", 0.25f));
  }
  WrapWithControlLock(*items, [](SequenceItemList& inner) {
    inner.push_back(std::make_shared<CompensationPopUpSequenceItem>("CompensationPopUp"));
  });
  // Keeps the unlock and offer steps from starting while currency is still flying.
  items->push_back(std::make_shared<WaitBoolSequenceItem>("WaitRewards", [] {
    auto* flying = ContextLookup::Find<FlyingCurrencyService>();
    return flying && flying->HasActiveAnimations();
  }));
  if (auto* unlocker = ContextLookup::Find<FeatureUnlockerService>())
    for (FeatureLocker* locker : unlocker->ToUnlock()) items->push_back(std::make_shared<FeatureLockerSequenceItem>(*locker));
  // Each configured pack gets its own step, named after its type. A player in the portal migration
  // gets none, because _showOffers was cleared.
  if (const auto* packs = ContextLookup::Find<OfferPackConfigService>(); packs && _showOffers)
    WrapWithControlLock(*items, [packs](SequenceItemList& offers) {
      for (const auto& [type, config] : packs->GetOfferPacks().Configs)
        offers.push_back(
            std::make_shared<OfferSequenceItem>("Offer" + std::string(engine::json::EnumToString(type)), type));
    });
  items->push_back(std::make_shared<ControlLockSequenceItem>("Enable Controls", false));
  items->push_back(std::make_shared<RvConsecutiveLossSequenceItem>("RvConsecutiveLoss"));
  // Placed after the popups, rewards and offers so that a tutorial does not start on top of them.
  items->push_back(std::make_shared<CallbackSequenceItem>("CallbackInitTutorial", [] { StartTutorials(); }));
  // The sequence is run by a service and may outlast this mode, so the step checks the reference
  // before using _home.
  engine::Ref<MainMenu> self = this;
  items->push_back(std::make_shared<CallbackSequenceItem>("CallbackUpdateUI", [self] {
    if (auto* selection = MainMenuScreenExtensions::GetMainMenuSubScreen<BossModeChapterSelectionScreen>())
      selection->Initialize();
    if (MainMenuScreen* menu = MainMenuScreen::Instance()) menu->InitializeTooltips();
    if (self && self->_home) self->_home->UpdateMainMissionPanel();
  }));
  // Kept last, so Pregame is set only after the interface has been refreshed.
  items->push_back(std::make_shared<CallbackSequenceItem>(
      "StateCallback", [] { SetState(GameStateManager::GameState::Pregame); }));
  return items;
}
