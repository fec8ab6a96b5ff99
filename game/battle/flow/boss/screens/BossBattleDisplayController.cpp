/*
 * Shows one boss and carries a Play press through its checks, payment, transition and mission
 * start. SetDisplay stores the boss, computes its state and hands both to the parts; in classic
 * mode the end of the lock timer repeats that refresh. A press goes from OnPlayPressed to
 * StartBattle, directly when the battle is free and through OnPlayPressedTicketMode when tickets
 * are paid, and then to StartMission. The amount spent travels along this chain so that a refused
 * start can give it back.
 */
#include "game/battle/flow/boss/screens/BossBattleDisplayController.h"

#include "engine/log/Log.h"
#include "game/meta/menu/MainMenuService.h"
#include "game/battle/flow/ChapterBattle.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/GameplayService.h"
#include "game/battle/flow/boss/BossGameplayImplementation.h"
#include "game/battle/flow/boss/BossModeService.h"
#include "game/battle/flow/boss/BossTicketViews.h"
#include "game/battle/flow/boss/screens/BossBattleCanvasController.h"
#include "game/battle/flow/boss/screens/BossDisplayParts.h"
#include "game/battle/flow/boss/screens/BossMenuParts.h"
#include "game/battle/flow/boss/screens/PowerPanelView.h"
#include "game/battle/flow/boss/screens/BossModePlayTransitionPopup.h"
#include "game/battle/flow/boss/screens/OutOfBossTicketsPopup.h"
#include "game/battle/flow/scene/ChapterSetupController.h"
#include "game/core/scenes/ISceneTransitions.h"
#include "game/core/time/Timer.h"
#include "game/core/time/TimerExtension.h"
#include "game/core/time/TimerManager.h"
#include "game/data/CairnManager.h"
#include "game/data/records/BossSave.h"
#include "game/items/ItemService.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/ui/screens/PopupBuilder.h"
#include "game/ui/screens/PopupSystem.h"

// Null also while the service exists but is not initialized, so callers need a single check.
BossModeService* BossBattleDisplayController::Service() const {
  BossModeService* service = ContextLookup::Find<BossModeService>();
  return service && service->IsInitialized() ? service : nullptr;
}

void BossBattleDisplayController::SetDisplay(const BossMissionSO& mission) {
  // Kept by address: the mission must outlive its time on display.
  _bossMission = &mission;
  if (!BossModeService::AB_BossTicketSystemActivated())
    InitializeBossModeTimer();
  else if (_bossModeRestoreTimer)
    _bossModeRestoreTimer->Initialize();
  // The order matters: the parts draw from the state, the buttons are bound after the parts have
  // been refreshed, and listeners of the event find both up to date.
  ComputeState();
  RefreshGraphics();
  BindButtons();
  _bossLevelChanged.Invoke(mission);
}

void BossBattleDisplayController::RefreshGraphics() {
  if (!Service() || !_bossMission) return;
  const BossMissionSO& mission = *_bossMission;
  const BossUIState state = _bossUIState;
  if (_displayText) _displayText->Refresh(mission);
  if (_displaySprite) _displaySprite->Refresh(mission);
  if (_displayBackground) _displayBackground->Refresh(mission, state);
  if (_lockedTimer) _lockedTimer->Refresh(state);
  if (_rewardView) _rewardView->Refresh(mission, state);
  if (_missionPanel) _missionPanel->Refresh(mission, state);
  if (_powerPanelView) _powerPanelView->Refresh(mission, state);
  if (_speechBubble) _speechBubble->Refresh(mission, state);
  if (_lockedInfoText) _lockedInfoText->Refresh(mission, state);
  if (_comingSoonRoot) _comingSoonRoot->Refresh(mission, state);
  if (_playButtons) _playButtons->Refresh(state);
  if (_hardMode) _hardMode->Refresh(mission, state);
  if (_topCurrencySection) _topCurrencySection->Refresh(mission, state);
  if (_deckButton) _deckButton->Refresh(state);
}

// OnDisable drops the clicks and BindButtons skips an inactive object, so a boss set while this
// was hidden gets its buttons here.
void BossBattleDisplayController::OnEnable() { BindButtons(); }

void BossBattleDisplayController::InitializeBossModeTimer() {
  // The previous boss's timer is let go first, so its ticks cannot write into the countdown of the
  // boss now shown.
  _lockTimerUpdated.Reset();
  _bossModeTimer.reset();
  if (!Timer::TryGet(_bossMission->ChapterSettings.ID, _bossModeTimer) || !_bossModeTimer) return;
  _lockTimerUpdated = _bossModeTimer->onUpdate.Subscribe([this](Timer& timer) { OnBossModeTimerUpdatedCallback(timer); });
  // Called once by hand so that the countdown is filled in without waiting for a tick, and a timer
  // that is already complete is dealt with before SetDisplay computes the state.
  OnBossModeTimerUpdatedCallback(*_bossModeTimer);
}

void BossBattleDisplayController::OnBossModeTimerUpdatedCallback(Timer& timer) {
  if (timer.IsComplete()) {
    _lockTimerUpdated.Reset();
    // Has to come before ComputeState, which takes a timer still found under the boss's ID as a
    // running lock.
    if (TimerManager* timers = ContextLookup::Find<TimerManager>()) timers->RemoveTimer(timer);
    _bossModeTimer.reset();
    if (!_bossMission) return;
    ComputeState();
    RefreshGraphics();
    BindButtons();
    _bossLevelChanged.Invoke(*_bossMission);
    return;
  }
  if (_lockedTimer && _lockedTimer->_timerDisplay)
    _lockedTimer->_timerDisplay->SetText(TimerExtension::Format(timer, Timer::Display::Short, 2, 80));
}

// The Play button and the locked ones: a press on a locked or maxed boss
// must reach the refusal, and the buttons the parts show change per mode.
void BossBattleDisplayController::BindButtons() {
  // Cleared first, so that repeated calls do not bind a button twice and run the Play flow twice
  // for one press.
  _clicks.clear();
  if (!_playButtons || !GetGameObject().ActiveInHierarchy()) return;
  for (engine::Button* button : {_playButtons->PlayButton(), _playButtons->LockedButton(), _playButtons->_maxButton.Get()})
    if (button) _clicks.push_back(button->onClick.Subscribe([this] { OnPlayPressed(); }));
}

// The first matching case wins. Foreshadowed outranks the rest, and a boss that is both locked and
// maxed counts as Locked. The timer lock applies in classic mode to a boss that is neither; the
// presence of a timer under its ID is enough, its remaining time is not looked at. Without a
// service or a boss the former state stays.
void BossBattleDisplayController::ComputeState() {
  BossModeService* service = Service();
  if (!service || !_bossMission) return;
  const BossModeProgressionSubService& progression = service->ProgressionSubService();
  std::shared_ptr<Timer> lock;
  if (_bossMission->IsForeshadowed())
    _bossUIState = BossUIState::Foreshadowed;
  else if (!BossModeService::AB_BossTicketSystemActivated() && !progression.IsMaxLevel(*_bossMission) &&
           !progression.IsLock(*_bossMission) && Timer::TryGet(_bossMission->ChapterSettings.ID, lock))
    _bossUIState = BossUIState::LockedTimer;
  else if (progression.IsLock(*_bossMission))
    _bossUIState = BossUIState::Locked;
  else if (progression.IsMaxLevel(*_bossMission))
    _bossUIState = BossUIState::Maxed;
  else
    _bossUIState = BossUIState::Unlocked;
}

void BossBattleDisplayController::OnPlayPressed() {
  BossModeService* service = Service();
  if (!_bossMission || !service) return;
  // The stored state may date from the last SetDisplay, so it is computed afresh before it decides
  // about the press.
  ComputeState();
  // An incomplete deck, a boss that cannot be played or a level without
  // fights is refused before anything is spent.
  const BossLevel* level = service->ProgressionSubService().GetBossLevel(*_bossMission);
  const bool incompleteDeck = MainMenuService::HasIncompletedDeck();
  if (incompleteDeck) {
    // Its popup leads to the deck tab, which takes the boss screen's place.
    engine::Ref<BossBattleCanvasController> screen = _bossBattleCanvasController;
    if (MainMenuScreen* menu = MainMenuScreen::Instance())
      MainMenuService::TryOpenIncompleteDeckPopup(*menu, [screen] {
        // The popup calls this later, when the screen may be gone or already closed, hence both
        // checks.
        if (screen && screen->GetGameObject().ActiveSelf()) screen->Close();
      });
  }
  // An incomplete deck ends here too, after its popup was requested, so listeners hear false and
  // the refusal sound plays in that case as well.
  if (incompleteDeck || _bossUIState != BossUIState::Unlocked || !level || level->NumberOfFights < 1) {
    _playButtonPressed.Invoke(false);
    if (lockedPlaySource) lockedPlaySource->Play();
    return;
  }
  if (!BossModeService::AB_BossTicketSystemActivated()) {
    // Nothing is paid, and the 0 tells StartMission that there is nothing to give back.
    StartBattle(0);
    return;
  }
  Items::CurrencyService* currencies = ContextLookup::Find<Items::CurrencyService>();
  const CurrencySO* ticket = currencies ? currencies->Get(ItemNames::BossModeTicket) : nullptr;
  if (!ticket) {
    engine::Log::Error("BossBattleDisplayController: no ticket currency; the boss battle does not start.");
    _playButtonPressed.Invoke(false);
    return;
  }
  std::unique_ptr<CurrencyTransaction> transaction;
  // Read before the payment; the same number travels on as the amount to give back if the start is
  // refused.
  const int32_t cost = service->TicketSubService().GetBossLevelCost(*_bossMission);
  // Fills in the transaction that is executed below. On a refusal nothing has been executed yet,
  // hence the 0.
  if (!service->TicketSubService().CanPurchase(*ticket, *_bossMission, transaction)) {
    OnPlayPressedTicketMode(false, 0);
    return;
  }
  // The callback holds a Ref and checks it, so a result that arrives after this object is
  // destroyed does not touch it.
  engine::Ref<BossBattleDisplayController> self = this;
  transaction->ExecuteTransaction(
      [self, cost](bool success) {
        if (self) self->OnPlayPressedTicketMode(success, cost);
      },
      TransactionLocation::BossMode);
}

void BossBattleDisplayController::OnPlayPressedTicketMode(bool success, int32_t spent) {
  // Reached both when the tickets do not suffice and when the transaction reports failure; either
  // way the player gets the out-of-tickets popup.
  if (!success) {
    _playButtonPressed.Invoke(false);
    auto shop = Popup::New<OutOfBossTicketsPopup>();
    if (shop) shop.SetBackdrop(BackdropUsage::TriggerEvent);
    return;
  }
  auto request = Popup::New<BossModePlayTransitionPopup>();
  // The tickets are already paid at this point, so without a usable popup the battle starts
  // directly instead of being dropped.
  if (!request || !request.Data()->Template) {
    if (request) request.Cancel();
    StartBattle(spent);
    return;
  }
  engine::Ref<BossBattleDisplayController> self = this;
  request.SetBackdrop(BackdropUsage::BlockRaycast).OnOpen([self, spent](BossModePlayTransitionPopup* popup) {
    popup->Initialize(spent);
    // The subscription must outlast this lambda, so a shared pointer captured by its own callback
    // keeps it alive. The reset at the first close ends that cycle and lets one popup start one
    // battle.
    auto closed = std::make_shared<engine::Subscription>();
    *closed = popup->Closed().Subscribe([self, spent, closed] {
      closed->Reset();
      if (self) self->StartBattle(spent);
    });
  });
}

void BossBattleDisplayController::StartBattle(int32_t spent) {
  // Sent before the transition, so listeners hear true even if the mission is refused later in
  // StartMission.
  _playButtonPressed.Invoke(true);
  if (_bossModeRestoreTimer) _bossModeRestoreTimer->GetGameObject().SetActive(false);
  // Blocks further presses during the transition; StartMission turns the group back on.
  if (_inputGroup) _inputGroup->interactable = false;
  if (BossSave* save = CairnManager::Find<BossSave>()) save->SetLastPlayedBoss(_bossMission->LevelID);
  engine::Ref<BossBattleDisplayController> self = this;
  ISceneTransitions* transitions = ISceneTransitions::Find();
  if (!transitions) {
    StartMission(spent);
    return;
  }
  transitions->PseudoTransition(
      [self, spent] {
        if (self) self->StartMission(spent);
      },
      kPseudoTransitionSeconds);
}

// Works on whatever mode is current, so it has to run after SetGameplayImplementation.
// StartMission uses it for the boss mode and, after a refused start, again for the chapter mode.
void BossBattleDisplayController::SetUpCurrentMode() {
  if (ChapterSetupController* setup = ChapterSetupController::Instance()) setup->Setup();
  if (GameProgressManager* progress = GameProgressManager::Instance()) {
    ChapterBattle::SetLevel(*progress);
    ChapterBattle::GenerateFight(*progress);
  }
}

void BossBattleDisplayController::StartMission(int32_t spent) {
  // Comes before the early return below, so the screen is not left without input when the mission
  // cannot be set up.
  if (_inputGroup) _inputGroup->interactable = true;
  if (BossPreGameEnvironmentUpdater* environments = BossPreGameEnvironmentUpdater::Instance())
    environments->OnBossCanvasClosed();
  GameplayService* gameplay = ContextLookup::Find<GameplayService>();
  if (!gameplay || !_bossMission) return;
  const BossGameplayImplementationArgs args(*_bossMission);
  // The mode is switched before its level and fights are set up, and both are done before the
  // callback starts a battle in it.
  gameplay->SetGameplayImplementation(GameplayImplementationType::Boss, &args);
  SetUpCurrentMode();
  // A missing callback is handled like one that returns false: the steps below undo the start.
  if (_onBossBattleStartedCallback && _onBossBattleStartedCallback()) return;
  engine::Log::Warning("BossBattleDisplayController: the boss battle did not start; its tickets are given back.");
  const DefaultGameplayImplementationArgs chapterArgs;
  gameplay->SetGameplayImplementation(GameplayImplementationType::Default, &chapterArgs);
  SetUpCurrentMode();
  ItemService* items = ContextLookup::Find<ItemService>();
  // A paid start that cost 3 gets 3 tickets back; a free battle arrives with 0 and claims nothing.
  if (spent > 0 && items) items->Reward().Claim(ItemNames::BossModeTicket, spent, TransactionLocation::BossMode);
}
