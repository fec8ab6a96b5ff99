/*
 * Decides when tutorials tied to menu features and screens ask to launch. Each Initialize first
 * hands its actions to the base class, because Launch and DisposeTutorial do nothing until those
 * are stored, then reads the present state and acts at once, drops the tutorial or subscribes. The
 * quest and training dummy handlers pair a flag for what is held with a flag for the screen and
 * launch when both are true. Subscriptions are kept in members, so resetting them ends the
 * listening.
 */
#include "game/tutorial/triggers/ScreenTriggers.h"

#include "game/battle/flow/GameStateManager.h"
#include "game/data/records/ItemNames.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/menu/locks/FeatureUnlockerService.h"
#include "game/tutorial/seams/IDailyChestPort.h"
#include "game/meta/collection/views/IDeckScreenPort.h"
#include "game/tutorial/seams/ILiveOpsPort.h"
#include "game/meta/menu/screens/IMainMenuPort.h"
#include "game/meta/progression/quests/IQuestPort.h"
#include "game/ui/tutorial/TutorialPort.h"

namespace {

// Without a GameStateManager the answer is false, so a quest or dummy gained then only sets its
// flag, and the launch is left to the next screen opening.
bool InPregame() {
  GameStateManager* states = GameStateManager::Instance();
  return states && states->CurrentGameState() == GameStateManager::GameState::Pregame;
}

constexpr const char* kDailyChestLock = "DailyChest";

}  // namespace

void PlayAfterFeatureUnlock::Initialize(TutorialHandlerActions actions) {
  ATutorialHandler::Initialize(std::move(actions));
  auto* features = BaseGameContext::Get<FeatureUnlockerService>();
  if (!features) return;
  if (features->IsUnlocked(_featureLockId)) {
    Launch();
    return;
  }
  _unlocked = features->onFeatureUnlock.Subscribe([this](const std::string& lockId) {
    // The event names the lock that opened, so other locks are passed over. The level is compared
    // at the unlock: with Equal and _level 5, an unlock at counter 6 launches nothing.
    if (lockId != _featureLockId) return;
    if (_levelMinimumRequired && !TutorialTriggers::LevelConditionHolds(_conditionType, _level)) return;
    Launch();
  });
}

void QuestHandler::Initialize(TutorialHandlerActions actions) {
  ATutorialHandler::Initialize(std::move(actions));
  IQuestPort* quests = TutorialPort<IQuestPort>::Current();
  if (!quests) {
    DisposeTutorial();
    return;
  }
  IMainMenuPort* menu = TutorialPort<IMainMenuPort>::Current();
  _hasPendingQuests = quests->HasPendingQuestsToClaim();
  _isPreGameScreenOpen = menu && menu->IsPreGameScreenOpen();
  if (_hasPendingQuests && _isPreGameScreenOpen) {
    Launch();
    return;
  }
  // With quests already pending, only the screen is still missing, so completions need no
  // listener.
  if (!_hasPendingQuests)
    _questCompleted = quests->OnQuestCompleted().Subscribe([this](const std::vector<std::string>& completed) {
      if (completed.empty()) return;
      _questCompleted.Reset();
      _hasPendingQuests = true;
      // The screen flag can be true while the battle is in another state, so the state is checked
      // as well. If either check fails, _hasPendingQuests stays true and the next opening
      // launches.
      if (_isPreGameScreenOpen && InPregame()) LaunchOnce();
    });
  if (menu)
    _screenShown = menu->OnPreGameScreenShown().Subscribe([this](bool open) {
      // Closings are recorded too, so a completion that arrives later is judged by the screen's
      // latest state.
      _isPreGameScreenOpen = open;
      if (open && _hasPendingQuests) LaunchOnce();
    });
}

void QuestHandler::StopListening() {
  _questCompleted.Reset();
  _screenShown.Reset();
}

// Both subscriptions go before Launch, so a second event cannot ask again. The immediate launch in
// Initialize calls Launch directly, since nothing is subscribed at that point.
void QuestHandler::LaunchOnce() {
  StopListening();
  Launch();
}

void TrainingDummyHandler::Initialize(TutorialHandlerActions actions) {
  ATutorialHandler::Initialize(std::move(actions));
  auto* gears = BaseGameContext::Get<GearService>();
  if (!gears) {
    DisposeTutorial();
    return;
  }
  IDeckScreenPort* deck = TutorialPort<IDeckScreenPort>::Current();
  // Empty inventory entries are skipped; one dummy is enough to set the flag.
  for (const auto& gear : gears->Inventory())
    if (gear && gear->IsDummy()) _haveTrainingDummy = true;
  _isDeckScreenOpen = deck && deck->IsDeckScreenOpen();
  if (_haveTrainingDummy && _isDeckScreenOpen) {
    Launch();
    return;
  }
  if (!_haveTrainingDummy)
    _added = gears->Inventory().onAdd.Subscribe([this, gears](int32_t index) {
      // The event gives an index, so the gear is read back from the inventory. The service is
      // captured as a raw pointer and has to outlive this subscription.
      const auto& gear = gears->Inventory()[index];
      if (!gear || gear->Id() != ItemNames::GearDummy) return;
      _added.Reset();
      _haveTrainingDummy = true;
      if (_isDeckScreenOpen && InPregame()) LaunchOnce();
    });
  if (deck)
    _screenShown = deck->OnDeckScreenShown().Subscribe([this](bool open) {
      _isDeckScreenOpen = open;
      if (open && _haveTrainingDummy) LaunchOnce();
    });
}

void TrainingDummyHandler::StopListening() {
  _added.Reset();
  _screenShown.Reset();
}

void TrainingDummyHandler::LaunchOnce() {
  StopListening();
  Launch();
}

void ChainedOfferHandler::Initialize(TutorialHandlerActions actions) {
  ATutorialHandler::Initialize(std::move(actions));
  ILiveOpsPort* liveOps = TutorialPort<ILiveOpsPort>::Current();
  if (!liveOps) return;
  _shown = liveOps->OnLiveOpsPopupShown().Subscribe([this, liveOps](Popup& popup) {
    if (liveOps->IsChainedOfferPopup(popup)) Launch();
  });
}

void DailyChestHandler::Initialize(TutorialHandlerActions actions) {
  ATutorialHandler::Initialize(std::move(actions));
  IDailyChestPort* chest = TutorialPort<IDailyChestPort>::Current();
  auto* features = BaseGameContext::Get<FeatureUnlockerService>();
  // A missing FeatureUnlockerService counts as locked, which leaves the decision to the chest
  // port.
  bool locked = !features || !features->IsUnlocked(kDailyChestLock);
  if (chest && chest->IsFeatureEnableAndIsUnlockLevel() && locked)
    Launch();
  else
    DisposeTutorial();
}

void DailyChestUnlockedHandler::Initialize(TutorialHandlerActions actions) {
  ATutorialHandler::Initialize(std::move(actions));
  IDailyChestPort* chest = TutorialPort<IDailyChestPort>::Current();
  // The feature lock plays no part here. If the chest is enabled and at its unlock level, this
  // handler drops its tutorial; if it is enabled and not at that level, it launches.
  if (chest && chest->IsFeatureEnabled() && !chest->IsFeatureEnableAndIsUnlockLevel())
    Launch();
  else
    DisposeTutorial();
}

namespace ScreenTriggers {

// Has no guard of its own against repeated calls; TutorialTriggers::RegisterTypes calls it inside
// its run-once block. The strings identify the handler kinds in the data, so renaming a class
// should leave its string unchanged.
void RegisterTypes() {
  using engine::json::Polymorphic;
  Polymorphic<ITutorialHandler>::Register<PlayAfterFeatureUnlock>("PlayAfterFeatureUnlock");
  Polymorphic<ITutorialHandler>::Register<QuestHandler>("QuestHandler");
  Polymorphic<ITutorialHandler>::Register<TrainingDummyHandler>("TrainingDummyHandler");
  Polymorphic<ITutorialHandler>::Register<ChainedOfferHandler>("ChainedOfferHandler");
  Polymorphic<ITutorialHandler>::Register<DailyChestHandler>("DailyChestHandler");
  Polymorphic<ITutorialHandler>::Register<DailyChestUnlockedHandler>("DailyChestUnlockedHandler");
}

}  // namespace ScreenTriggers
