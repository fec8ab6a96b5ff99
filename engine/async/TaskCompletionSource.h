/*
 * Lets plain code finish a task that coroutines are waiting on. Each GetTask starts a small
 * coroutine that parks itself in the shared State; the first successful TrySet call stores a value
 * or an error, and Complete queues the parked coroutines. Copies of a source share that State, and
 * each waiting coroutine holds it as well, so it outlives the source if need be.
 */
#pragma once
// A task completed by hand. Every task taken from one source completes when it
// does; waiters resume from the frame loop's async step.
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/async/Task.h"

namespace engine {

template <class T = void>
class TaskCompletionSource {
  using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;
  struct State {
    bool done = false;
    std::optional<Stored> value;
    std::exception_ptr error;
    std::vector<detail::Resumer> waiters;
  };

 public:
  TaskCompletionSource() : state_(std::make_shared<State>()) {}

  // On a source that is already completed, the coroutine never suspends and the task comes back
  // finished.
  Task<T> GetTask() const { return Wait(state_); }
  bool IsCompleted() const { return state_->done; }

  template <class U = T>
    requires(!std::is_void_v<U>)
  bool TrySetResult(U value) {
    if (state_->done) return false;
    state_->value.emplace(std::move(value));
    Complete();
    return true;
  }
  bool TrySetResult()
    requires std::is_void_v<T>
  {
    if (state_->done) return false;
    Complete();
    return true;
  }
  bool TrySetException(std::exception_ptr error) {
    if (state_->done) return false;
    state_->error = std::move(error);
    Complete();
    return true;
  }
  bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceled())); }

  template <class U = T>
    requires(!std::is_void_v<U>)
  void SetResult(U value) {
    if (!TrySetResult(std::move(value))) throw InvalidOperation("The task was already completed.");
  }
  void SetResult()
    requires std::is_void_v<T>
  {
    if (!TrySetResult()) throw InvalidOperation("The task was already completed.");
  }
  void SetException(std::exception_ptr error) {
    if (!TrySetException(std::move(error))) throw InvalidOperation("The task was already completed.");
  }
  void SetCanceled() {
    if (!TrySetCanceled()) throw InvalidOperation("The task was already completed.");
  }

 private:
  struct Awaiter {
    std::shared_ptr<State> state;
    bool await_ready() const noexcept { return state->done; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
      // The resumer holds the coroutine's life weakly, so a task destroyed while waiting is
      // skipped at completion.
      state->waiters.push_back(detail::ResumerOf(h));
    }
    void await_resume() const noexcept {}
  };

  // Takes the pointer by value, so the coroutine frame owns a share of the State. The result is
  // copied out, not moved, because other tasks may still read it.
  static Task<T> Wait(std::shared_ptr<State> state) {
    co_await Awaiter{state};
    if (state->error) std::rethrow_exception(state->error);
    if constexpr (std::is_void_v<T>) co_return;
    else co_return *state->value;
  }

  // The value or error must be stored before this call, as the waiters read it when they resume.
  // They are queued rather than resumed here, so none of their code runs inside the caller's
  // TrySet.
  void Complete() {
    state_->done = true;
    auto waiters = std::move(state_->waiters);
    state_->waiters.clear();
    for (auto& w : waiters) detail::Scheduler::Schedule(std::move(w));
  }

  std::shared_ptr<State> state_;
};

}  // namespace engine
