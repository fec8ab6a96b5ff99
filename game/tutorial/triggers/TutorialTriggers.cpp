/*
 * Decides whether tutorials bound to the level counter, a mission result or a battle state launch,
 * are dropped or go on waiting. Conditions go through LevelConditionHolds, which reads the counter
 * afresh on each call, so the same trigger can get a different answer later. The mission trigger
 * settles everything inside Initialize, while the other two may subscribe to state changes and
 * judge the level when the state arrives.
 */
#include "game/tutorial/triggers/TutorialTriggers.h"

#include <string>

#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/shop/BlessingsManager.h"
#include "game/tutorial/triggers/ScreenTriggers.h"

namespace TutorialTriggers {

// The player's counter is the left operand: with level 5 and counter 5, Equal and GreaterOrEqual
// hold and StrictlyGreater does not; with counter 6, only Equal fails.
bool LevelConditionHolds(LevelConditionType type, int32_t level) {
  int32_t counter = LevelCounter();
  switch (type) {
    case LevelConditionType::Equal:
      return counter == level;
    case LevelConditionType::GreaterOrEqual:
      return counter >= level;
    case LevelConditionType::StrictlyGreater:
      return counter > level;
  }
  return false;
}

void RegisterTypes() {
  // A function-local static is initialized once, even with concurrent callers, so repeated calls
  // register nothing twice.
  static const bool registered = [] {
    using engine::json::Polymorphic;
    Polymorphic<ITutorialHandler>::Register<FirstTimeBlessingHandler>("FirstTimeBlessingHandler");
    Polymorphic<ITutorialHandler>::Register<PlayAfterFinishingMission>("PlayAfterFinishingMission");
    Polymorphic<ITutorialHandler>::Register<PlayLevelTutorialHandler>("PlayLevelTutorialHandler");
    ScreenTriggers::RegisterTypes();
    return true;
  }();
  (void)registered;
}

}  // namespace TutorialTriggers

void FirstTimeBlessingHandler::Initialize(TutorialHandlerActions actions) {
  ATutorialHandler::Initialize(std::move(actions));
  GameStateManager* states = GameStateManager::Instance();
  if (!states) return;
  _stateChanged = states->OnStateChanged.Subscribe([this](GameStateManager::GameState state) {
    if (state != GameStateManager::GameState::Store) return;
    BlessingsManager* blessings = BlessingsManager::Instance();
    const auto& timer = blessings ? blessings->RunningTimer(_blessingType) : nullptr;
    if (!timer || timer->IsComplete()) return;
    // Any negative _specificLevel turns the level check off. The counter is read at the shop
    // entry, so a trigger set up at counter 2 with _specificLevel 3 launches on an entry made at
    // counter 3.
    if (_specificLevel < 0 || TutorialTriggers::LevelCounter() == _specificLevel) Launch();
  });
}

void PlayAfterFinishingMission::Initialize(TutorialHandlerActions actions) {
  ATutorialHandler::Initialize(std::move(actions));
  bool matches = false;
  if (TutorialTriggers::LevelConditionHolds(_conditionType, _level)) {
    // The number selects the stored result. With GreaterOrEqual, _level 3 and counter 7, the key
    // is "LastMissionResult_7", not the one for level 3.
    int32_t at = _conditionType == LevelConditionType::Equal ? _level : TutorialTriggers::LevelCounter();
    if (const TutorialData* data = CairnManager::Find<TutorialData>()) {
      auto found = data->MissionResults.find("LastMissionResult_" + std::to_string(at));
      // A level without a stored result never matches, even when _shouldWin is false, so an
      // unplayed mission does not count as a lost one.
      matches = found != data->MissionResults.end() && found->second == _shouldWin;
    }
  }
  if (matches)
    Launch();
  else
    DisposeTutorial();
}

void PlayLevelTutorialHandler::Initialize(TutorialHandlerActions actions) {
  ATutorialHandler::Initialize(std::move(actions));
  int32_t counter = TutorialTriggers::LevelCounter();
  // Equal with a counter below _level is kept, since the counter may still rise: with _level 5,
  // counter 3 goes on waiting and counter 6 is dropped.
  bool outOfReach = (_conditionType == LevelConditionType::Equal && counter > _level) ||
                    (_conditionType == LevelConditionType::GreaterOrEqual && counter < _level) ||
                    (_conditionType == LevelConditionType::StrictlyGreater && counter <= _level);
  if (outOfReach) {
    DisposeTutorial();
    return;
  }
  // The decision may drop this tutorial and with it this trigger: the exit
  // listener goes first, so nothing is subscribed after that.
  if (_listenToGameExit)
    if (NotificationService* bus = NotificationEventExtensions::GetNotificationService())
      _gameExit = bus->Subscribe(NotificationMeta::GameExit, [this](NotificationEventData) { Cancel(); });
  GameStateManager* states = GameStateManager::Instance();
  // A state already entered may bring no further change event, so the current one is tested before
  // subscribing.
  if (states && states->CurrentGameState() == _triggerGameState) {
    Decide();
    return;
  }
  if (states)
    _stateChanged = states->OnStateChanged.Subscribe([this](GameStateManager::GameState state) {
      if (state != _triggerGameState) return;
      // Ends the state listening before the decision, so later entries into the same state do not
      // decide again.
      _stateChanged.Reset();
      Decide();
    });
}

// Tests the level again because it may have changed since Initialize: Equal with _level 5 and
// counter 3 waits there, and launches here if the counter has reached 5. A condition value outside
// the three returns early, because LevelConditionHolds would give false for it and the tutorial
// would be dropped.
void PlayLevelTutorialHandler::Decide() {
  if (_conditionType != LevelConditionType::Equal && _conditionType != LevelConditionType::GreaterOrEqual &&
      _conditionType != LevelConditionType::StrictlyGreater)
    return;
  if (TutorialTriggers::LevelConditionHolds(_conditionType, _level))
    Launch();
  else
    DisposeTutorial();
}

void PlayLevelTutorialHandler::Dispose() {
  _stateChanged.Reset();
  _gameExit.Reset();
}
