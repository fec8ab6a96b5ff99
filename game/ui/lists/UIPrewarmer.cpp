/*
 * Spreads the creation of instances over frames with a coroutine that Start launches and OnDestroy
 * cancels. The coroutine and the finish request share two members: _spawnedInstances counts
 * progress across batches, and _finishInOneFrame is read at each batch to choose between a limited
 * batch and all the rest.
 */
#include "game/ui/lists/UIPrewarmer.h"

#include <algorithm>
#include <string>

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

IPrewarmable* UIPrewarmer::Prewarmable() const {
  return dynamic_cast<IPrewarmable*>(_prewarmable.Get());
}

// Asks for the total anew on each call, while PrewarmAsync keeps the total it read at its start.
bool UIPrewarmer::IsDonePrewarming() const {
  IPrewarmable* prewarmable = Prewarmable();
  return !prewarmable || _spawnedInstances >= prewarmable->TotalInstances();
}

void UIPrewarmer::OnFinishPrewarmRequest() {
  if (!IsDonePrewarming()) _finishInOneFrame = true;
}

void UIPrewarmer::Start() {
  IPrewarmable* prewarmable = Prewarmable();
  if (!prewarmable) {
    engine::Log::Error("UIPrewarmer: _prewarmable does not implement IPrewarmable");
    return;
  }
  _cts.emplace();
  // Subscribed before the task is created, so a request raised by the prewarming itself is already
  // heard.
  _finishRequest = prewarmable->OnFinishPrewarmRequest().Subscribe([this] { OnFinishPrewarmRequest(); });
  _prewarmTask = PrewarmAsync(_instancesPerFrame, _cts->Token());
}

void UIPrewarmer::OnDestroy() {
  // _cts is empty when Start never ran or found no prewarmable.
  if (_cts && !_cts->IsCancellationRequested()) {
    _cts->Cancel();
    _cts.reset();
  }
}

engine::Task<> UIPrewarmer::PrewarmAsync(int32_t instancesPerFrame, engine::CancellationToken token) {
  IPrewarmable* prewarmable = Prewarmable();
  if (!prewarmable) co_return;
  if (instancesPerFrame < 1) {
    // Zero per frame would never finish: prewarm one a frame instead.
    engine::Log::Warning("UIPrewarmer: instances per frame " + std::to_string(instancesPerFrame) +
                         " is below 1; using 1.");
    instancesPerFrame = 1;
  }
  prewarmable->OnStartPrewarm();
  // Read after OnStartPrewarm, so that call can still settle the number.
  const int32_t total = prewarmable->TotalInstances();
  // With 10 instances at 4 per frame the batches are 4, 4 and 2. The check at the top then reports
  // completion one frame after the last batch, or at once when finishing in one frame. A total of
  // zero completes without spawning.
  while (true) {
    if (_spawnedInstances >= total) {
      if (!Stopped(token)) prewarmable->OnCompletePrewarm();
      co_return;
    }
    if (Stopped(token)) co_return;
    int32_t count;
    if (_finishInOneFrame) {
      count = total - _spawnedInstances;
      engine::Log::Info("UIPrewarmer: Finished in one frame with " + std::to_string(count) +
                        " instances to spawn.");
    } else {
      count = std::min(instancesPerFrame, total - _spawnedInstances);
    }
    for (int32_t i = 0; i < count; ++i) {
      if (Stopped(token)) co_return;
      prewarmable->SpawnInstance();
      ++_spawnedInstances;
    }
    // The flag is tested again because SpawnInstance may have raised the finish request; the loop
    // then spawns the rest without waiting.
    if (!_finishInOneFrame) {
      // A wait for a later frame number: NextFrame awaited during a frame's
      // update resumes in that same frame's async step.
      const int32_t frame = engine::Time::frameCount();
      co_await engine::WaitUntil([frame] { return engine::Time::frameCount() > frame; });
      prewarmable = Prewarmable();  // the authored object may have gone meanwhile
      if (!prewarmable) co_return;
    }
  }
}
