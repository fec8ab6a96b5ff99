#include "game/kernel/UpdateService.h"

#include "engine/time/Time.h"

engine::Task<> UpdateService::InitializeAsync(IInitializeData*) {
  IsInitialized_ = true;
  co_return;
}

// Backwards by index: a receiver removing itself shifts only the ones already
// called, and receivers appended during the walk wait for the next frame.
void UpdateService::Update() {
  float dt = engine::Time::deltaTime();
  ++_callStamp;
  for (size_t i = _updates.size(); i-- > 0;)
    if (i < _updates.size()) {
      ++_callStamp;
      _updates[i]->Update(dt);
    }
}

void UpdateService::LateUpdate() {
  float dt = engine::Time::deltaTime();
  ++_callStamp;
  for (size_t i = _lateUpdates.size(); i-- > 0;)
    if (i < _lateUpdates.size()) {
      ++_callStamp;
      _lateUpdates[i]->LateUpdate(dt);
    }
}

void UpdateService::FixedUpdate() {
  float dt = engine::Time::fixedDeltaTime();
  ++_callStamp;
  for (size_t i = _fixedUpdates.size(); i-- > 0;)
    if (i < _fixedUpdates.size()) {
      ++_callStamp;
      _fixedUpdates[i]->FixedUpdate(dt);
    }
}
