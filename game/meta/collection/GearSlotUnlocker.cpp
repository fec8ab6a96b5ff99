/*
 * Changes pass through SetIsUnlocked, which stores the state before telling listeners. The
 * level-based switch feeds it from Check, at Initialize and then after won fights.
 */
#include "game/meta/collection/GearSlotUnlocker.h"

#include "game/core/modes/IGameStateManager.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"

void GearSlotUnlocker::SetIsUnlocked(bool value) {
  if (value == _isUnlocked) return;
  _isUnlocked = value;
  _onSlotsUnlocked.Invoke(_isUnlocked, SlotIndexes);
}

engine::Subscription GearSlotUnlocker::Register(Listener listener) {
  listener(_isUnlocked, SlotIndexes);
  return _onSlotsUnlocked.Subscribe(std::move(listener));
}

// A missing GameParams counts as level 0, so only an unlock level of 0 or less opens then.
void GearSlotLevelBaseUnlocker::Check() {
  const GameParams* params = CairnManager::Find<GameParams>();
  SetIsUnlocked((params ? params->AnalyticsTracking : 0) >= _unlockLevel);
}

void GearSlotLevelBaseUnlocker::Initialize() {
  Check();
  if (IsUnlocked()) return;
  IGameStateManager* states = IGameStateManager::Find();
  // Without a state manager, the check above stays the only one.
  if (!states) return;
  // It keeps listening once unlocked: a won fight never locks it again.
  _stateChanged = states->StateChanged().Subscribe([this](IGameStateManager::GameState state) {
    if (state == IGameStateManager::GameState::WinGame) Check();
  });
}
