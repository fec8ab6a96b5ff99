#pragma once
// Things a task or routine can wait on: the next frame, the end of the frame,
// seconds of game time or real time, a condition, a real-time delay bound to a
// cancellation token.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/time/DateTime.h"

namespace engine {

namespace detail {

// Resumes at the first async step at which the time base reaches `due`, or
// throws OperationCanceled once `token` is cancelled.
class TimedWait {
 public:
  TimedWait(TimeBase base, double due, CancellationToken token = {})
      : base_(base), due_(due), token_(std::move(token)) {}
  bool await_ready() const {
    return token_.IsCancellationRequested() || due_ <= Scheduler::Now(base_);
  }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    Resumer resumer = ResumerOf(h);
    state_ = std::make_shared<WaitState>();
    Scheduler::AtTime(base_, due_, state_, [resumer] { resumer.Resume(); });
    if (token_.CanBeCanceled()) {
      registration_ = token_.Register([state = state_, resumer] {
        if (state->settled) return;
        state->settled = state->canceled = true;
        Scheduler::Schedule(resumer);
      });
    }
  }
  void await_resume() {
    registration_.Dispose();
    if ((state_ && state_->canceled) || (!state_ && token_.IsCancellationRequested()))
      throw OperationCanceled();
  }
  ~TimedWait() {
    if (state_) state_->settled = true;  // a destroyed waiter's timer fires nothing
  }

 private:
  TimeBase base_;
  double due_;
  CancellationToken token_;
  std::shared_ptr<WaitState> state_;
  CancellationRegistration registration_;
};

struct FrameWait {
  bool endOfFrame;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    if (endOfFrame) Scheduler::AtEndOfFrame(ResumerOf(h));
    else Scheduler::AtNextFrame(ResumerOf(h));
  }
  void await_resume() const noexcept {}
};

struct ConditionWait {
  std::function<bool()> condition;
  std::shared_ptr<WaitState> state;
  bool await_ready() const { return condition(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    state = std::make_shared<WaitState>();
    Scheduler::When(condition, state, ResumerOf(h));
  }
  void await_resume() const noexcept {}
  ~ConditionWait() {
    if (state) state->settled = true;
  }
};

}  // namespace detail

// Resumes in the next frame's async step.
inline detail::FrameWait NextFrame() { return {false}; }
// Resumes at the end of this frame, after late updates and tweens.
inline detail::FrameWait WaitForEndOfFrame() { return {true}; }
// Seconds of scaled game time.
inline detail::TimedWait WaitForSeconds(float seconds) {
  return {detail::TimeBase::Game, detail::Scheduler::Now(detail::TimeBase::Game) + seconds};
}
// Seconds of real time, whatever the time scale.
inline detail::TimedWait WaitForSecondsRealtime(float seconds) {
  return {detail::TimeBase::Real, detail::Scheduler::Now(detail::TimeBase::Real) + seconds};
}
// Checked once per frame in the async step (at once first).
inline detail::ConditionWait WaitUntil(std::function<bool()> condition) {
  return {std::move(condition), nullptr};
}
inline detail::ConditionWait WaitWhile(std::function<bool()> condition) {
  return {[c = std::move(condition)] { return !c(); }, nullptr};
}

// Completes after `milliseconds` of real time; a non-positive delay completes
// at once. Throws OperationCanceled when the token is (or becomes) cancelled.
Task<> Delay(int32_t milliseconds, CancellationToken token = {});
Task<> Delay(TimeSpan span, CancellationToken token = {});

}  // namespace engine
