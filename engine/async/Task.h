#pragma once
// Task<T>: an eager C++20 coroutine.
//
// - Calling a task function runs its body at once, inline, until its first wait
//   on something unfinished.
// - Awaiting a finished task continues inline; a task that finishes later
//   resumes its waiter from the frame loop's async step on the main thread.
// - A failure travels in the task and is rethrown to the waiter;
//   `OperationCanceled` is told apart from other failures (`IsCanceled`).
// - The Task object owns its frame: destroying a pending task destroys the
//   frame and everything it waits on, cleanly. To let a task run on unowned,
//   hand it to `Forget`, which logs its failure.
// - One waiter per task; share a result through a TaskCompletionSource.
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/async/Scheduler.h"
#include "engine/core/Exceptions.h"

namespace engine {

template <class T = void>
class Task;

namespace detail {

class PromiseBase {
 public:
  std::suspend_never initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> self) noexcept {
      self.promise().Finish(self);  // may destroy the frame: nothing after this
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { error_ = std::current_exception(); }

  bool Done() const { return done_; }
  const std::exception_ptr& Error() const { return error_; }
  void SetContinuation(Resumer waiter) { continuation_ = std::move(waiter); }
  void ClearContinuation() { continuation_ = {}; }
  // What a wait inside this frame keeps to find the frame alive when it resumes.
  std::weak_ptr<void> Life() const { return life_; }
  // No scheduled resume of this frame runs any more.
  void Kill() { life_.reset(); }
  void Detach() { detached_ = true; }

  void Finish(std::coroutine_handle<> self) noexcept;

 private:
  std::shared_ptr<void> life_ = std::make_shared<char>();
  Resumer continuation_;
  std::exception_ptr error_;
  bool done_ = false;
  bool detached_ = false;
};

template <class T>
class Promise : public PromiseBase {
 public:
  Task<T> get_return_object() noexcept;
  template <class U>
  void return_value(U&& value) {
    value_.emplace(std::forward<U>(value));
  }
  T& Value() { return *value_; }

 private:
  std::optional<T> value_;
};

template <>
class Promise<void> : public PromiseBase {
 public:
  Task<void> get_return_object() noexcept;
  void return_void() noexcept {}
  void Value() {}
};

template <class P>
Resumer ResumerOf(std::coroutine_handle<P> h) {
  static_assert(std::is_base_of_v<PromiseBase, P>, "only engine tasks can await engine waits");
  return Resumer{h, h.promise().Life()};
}

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::Promise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Destroy(); }

  // An empty task (default-constructed or moved from) counts as completed.
  bool Valid() const { return static_cast<bool>(h_); }
  bool IsCompleted() const { return !h_ || h_.promise().Done(); }
  bool IsCompletedSuccessfully() const { return IsCompleted() && !Exception(); }
  bool IsFaulted() const { return IsCompleted() && Exception() && !IsCancellation(Exception()); }
  bool IsCanceled() const { return IsCompleted() && IsCancellation(Exception()); }
  std::exception_ptr Exception() const { return h_ ? h_.promise().Error() : nullptr; }

  // The result of a completed task; rethrows its failure.
  decltype(auto) Result() {
    if (!IsCompleted()) throw InvalidOperation("The task has not completed yet.");
    if (!h_) {
      if constexpr (std::is_void_v<T>) return;
      else throw InvalidOperation("The task is empty.");
    } else {
      if (auto e = h_.promise().Error()) std::rethrow_exception(e);
      if constexpr (std::is_void_v<T>) return;
      else return (h_.promise().Value());
    }
  }

  struct Awaiter {
    Handle h;
    bool await_ready() const noexcept { return !h || h.promise().Done(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> waiter) {
      h.promise().SetContinuation(detail::ResumerOf(waiter));
    }
    decltype(auto) await_resume() {
      if (!h) {
        if constexpr (std::is_void_v<T>) return;
        else throw InvalidOperation("The task is empty.");
      } else {
        h.promise().ClearContinuation();
        if (auto e = h.promise().Error()) std::rethrow_exception(e);
        if constexpr (std::is_void_v<T>) return;
        else return std::move(h.promise().Value());
      }
    }
  };
  Awaiter operator co_await() const& noexcept { return {h_}; }
  Awaiter operator co_await() const&& noexcept { return {h_}; }

  static Task FromException(std::exception_ptr error) { return Throw(std::move(error)); }
  static Task FromCanceled() { return Throw(std::make_exception_ptr(OperationCanceled())); }

  // Gives up ownership of the frame (for Forget and the routine owners).
  Handle Release() noexcept { return std::exchange(h_, {}); }

 private:
  struct Rethrow {
    std::exception_ptr error;
    bool await_ready() const noexcept { return true; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const { std::rethrow_exception(error); }
  };
  static Task Throw(std::exception_ptr error) { co_await Rethrow{std::move(error)}; }
  void Destroy() {
    if (h_) std::exchange(h_, {}).destroy();
  }
  Handle h_;
};

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
  return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept {
  return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
}  // namespace detail

// A finished task.
inline Task<> CompletedTask() { co_return; }
template <class T>
Task<std::decay_t<T>> FromResult(T value) {
  co_return std::move(value);
}

// Lets a task run on without an owner. A failure is logged when it ends (a
// cancellation is not); a task still pending at an engine reset is destroyed.
template <class T>
void Forget(Task<T>&& task) {
  auto h = task.Release();
  if (!h) return;
  if (h.promise().Done()) {
    h.promise().Finish(h);
    return;
  }
  h.promise().Detach();
  detail::Scheduler::TrackDetached(h);
}

// Stops a task for good without destroying its frame now, which may be the one
// running: it is never resumed again and is destroyed at the end of the frame.
template <class T>
void Stop(Task<T>&& task) {
  auto h = task.Release();
  if (!h) return;
  h.promise().Kill();
  detail::Scheduler::Bury(h);
}

}  // namespace engine
