/*
 * Turns callback-style or behaviour-bound work into tasks a caller can await. Each function
 * creates a completion source, hands a copy to the code that runs at the end, and gives out the
 * task of the source it kept.
 */
#include "game/core/platform/CoroutineExtensions.h"

#include "engine/async/TaskCompletionSource.h"

namespace CoroutineExtensions {
namespace {

engine::Task<> RunThenComplete(engine::Task<> routine, engine::TaskCompletionSource<bool> done) {
  // An exception here leaves the coroutine before the next line, so the result is never set.
  co_await routine;
  done.TrySetResult(true);
}

}  // namespace

engine::Task<bool> RunAsTask(engine::Behaviour& behaviour, engine::Task<> routine) {
  engine::TaskCompletionSource<bool> done;
  behaviour.StartCoroutine(RunThenComplete(std::move(routine), done));
  return done.GetTask();
}

}  // namespace CoroutineExtensions

namespace AsyncOperationExtension {

engine::Task<engine::AsyncOperation> GetAwaiter(engine::AsyncOperation operation) {
  engine::TaskCompletionSource<engine::AsyncOperation> done;
  operation.OnCompleted([done, operation]() mutable { done.TrySetResult(operation); });
  // Awaiting here, not just returning the task, keeps this coroutine suspended until the callback
  // has delivered the operation.
  co_return co_await done.GetTask();
}

}  // namespace AsyncOperationExtension
