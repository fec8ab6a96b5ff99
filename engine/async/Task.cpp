#include "engine/async/Task.h"

#include "engine/log/Log.h"

namespace engine::detail {

void PromiseBase::Finish(std::coroutine_handle<> self) noexcept {
  if (!done_) {
    done_ = true;
    if (continuation_) Scheduler::Schedule(std::move(continuation_));
    continuation_ = {};
    if (!detached_) return;
  }
  // A detached task (or a finished one given to Forget) ends here.
  if (error_ && !IsCancellation(error_)) Log::Exception(error_);
  Scheduler::UntrackDetached(self);
  self.destroy();
}

}  // namespace engine::detail
