#pragma once
// Drives an `IPrewarmable` on the same scene object: a batch of instances per
// frame from the frame the component starts, or everything that is left in
// one frame once asked to finish. Destroying the component stops it before
// the next instance and never reports completion.
#include <cstdint>
#include <optional>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/ui/lists/IPrewarmable.h"

class UIPrewarmer : public engine::Behaviour {
 public:
  // Settings. `_prewarmable` is expected to implement IPrewarmable.
  engine::Ref<engine::Component> _prewarmable;
  int32_t _instancesPerFrame = 1;

  // The authored object as a prewarmable, or null when it is none.
  IPrewarmable* Prewarmable() const;
  // True when every instance the prewarmable currently wants exists (and when
  // there is nothing to prewarm).
  bool IsDonePrewarming() const;
  void FinishPrewarmImmediately() { _finishInOneFrame = true; }
  // The prewarmable's finish request: ignored once prewarming is done.
  void OnFinishPrewarmRequest();

  engine::Task<> PrewarmAsync(int32_t instancesPerFrame, engine::CancellationToken token);

  int32_t SpawnedInstances() const { return _spawnedInstances; }
  const engine::Task<>& PrewarmTask() const { return _prewarmTask; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // The frame loop frees a destroyed object only at the end of the frame, so a
  // resumed batch also stops once the object is marked destroyed.
  bool Stopped(const engine::CancellationToken& token) const {
    return token.IsCancellationRequested() || IsDestroyed();
  }

  int32_t _spawnedInstances = 0;
  bool _finishInOneFrame = false;
  std::optional<engine::CancellationTokenSource> _cts;
  engine::Subscription _finishRequest;
  engine::Task<> _prewarmTask;
};
