#include "game/meta/menu/locks/FeatureLockerSequenceItem.h"

#include <memory>

#include "engine/async/Waits.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/menu/locks/FeatureUnlockerService.h"
#include "game/ui/screens/PopupSystem.h"

engine::Task<> FeatureLockerSequenceItem::StartAsync() {
  FeatureUnlockRequest request;
  // A locker gone since it registered has nothing left to show.
  if (_locker && _locker->TryUnlock(request) && request) {
    // The request outlives this step when the flow is cancelled: it holds the flag, not the step.
    auto closed = std::make_shared<bool>(false);
    request.OnClose([closed](FeatureUnlockedPopup*) { *closed = true; });
    engine::CancellationToken token = CancellationTokenSource.Token();
    while (!*closed) co_await engine::Delay(16, token);
  }
  IsSequenceFinished = true;
  if (auto* unlocker = ContextLookup::Find<FeatureUnlockerService>()) unlocker->Announce(_lockId);
}
