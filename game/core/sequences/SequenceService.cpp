/*
 * Runs sequences side by side. A started runner is listed with a cancellation source, receives
 * frames through Update and leaves the list through the completion hook handed to it at the start.
 * Cancelling only signals the source, so the entry stays listed until that hook runs.
 */
#include "game/core/sequences/SequenceService.h"

#include <algorithm>

#include "game/kernel/BaseGameContext.h"

engine::Task<> SequenceService::InitializeAsync(IInitializeData*) {
  IsInitialized_ = true;
  co_return;
}

void SequenceService::StartNewSequence(std::shared_ptr<SequenceRunner> runner) {
  if (!runner) return;
  engine::CancellationTokenSource source;
  // The entry is listed before the start because a runner that ends at once calls the hook from
  // within it; listed afterwards, it would never be removed.
  _runners.push_back({runner, source});
  // Nobody observes the run; a fault of its completion calls is logged.
  engine::Forget(runner->StartSequenceAsync([this](SequenceRunner& r) { CleanFinishedRunner(r); }, source.Token()));
}

void SequenceService::CancelSequence(const SequenceRunner* runner) {
  for (Running& running : _runners)
    if (running.runner.get() == runner && !running.source.IsCancellationRequested()) running.source.Cancel();
}

void SequenceService::Update(float deltaTime) {
  // Walks backwards by index and checks the bound again, since a runner that finishes in its
  // Update shrinks the list under the loop.
  for (size_t i = _runners.size(); i-- > 0;)
    if (i < _runners.size() && _runners[i].runner) _runners[i].runner->Update(deltaTime);
}

engine::Task<> SequenceService::ShutdownAsync() {
  std::vector<Running> running = _runners;
  for (const Running& r : running) CancelSequence(r.runner.get());
  co_return;
}

void SequenceService::CleanFinishedRunner(SequenceRunner& runner) {
  std::erase_if(_runners, [&runner](Running& r) {
    if (r.runner.get() != &runner) return false;
    r.source.Dispose();
    return true;
  });
}

namespace SequenceServiceExtensions {
SequenceService* GetSequenceService() { return BaseGameContext::Get<SequenceService>(); }
}  // namespace SequenceServiceExtensions
