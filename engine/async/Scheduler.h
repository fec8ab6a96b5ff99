#pragma once
// The main thread's queue of work. Continuations of tasks, resumed routines and
// posted work run from the frame loop's async step, first in, first out; work
// queued while the step drains runs in the same step. Waits for the next frame,
// the end of the frame, a time or a condition park here until they are due.
#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

namespace MainThread {
// The one thread-safe entry: work finished on another thread posts its result
// here and it runs on the main thread in the next async step.
void Post(std::function<void()> work);
bool IsMainThread();
}  // namespace MainThread

namespace detail {

// A suspended coroutine and the liveness token of its frame: resuming a frame
// whose owner destroyed or stopped it is skipped.
struct Resumer {
  std::coroutine_handle<> handle;
  std::weak_ptr<void> life;
  explicit operator bool() const { return static_cast<bool>(handle); }
  void Resume() const {
    if (handle && !life.expired()) handle.resume();
  }
};

// Settled once: by the wait coming due, or by its cancellation.
struct WaitState {
  bool settled = false;
  bool canceled = false;
};

enum class TimeBase { Real, Game };

namespace Scheduler {
void Schedule(Resumer resumer);
void Schedule(std::function<void()> work);
void AtNextFrame(Resumer resumer);
void AtEndOfFrame(Resumer resumer);
// Runs `fire` once the time base reaches `due`, unless `state` settled first.
void AtTime(TimeBase base, double due, std::shared_ptr<WaitState> state, std::function<void()> fire);
// Checks `condition` every async step; resumes once it holds.
void When(std::function<bool()> condition, std::shared_ptr<WaitState> state, Resumer resumer);

// Frames of fire-and-forget tasks, destroyed by Reset if still pending.
void TrackDetached(std::coroutine_handle<> frame);
void UntrackDetached(std::coroutine_handle<> frame);
// A stopped frame, destroyed at the end of the frame (never while running).
void Bury(std::coroutine_handle<> frame);

double Now(TimeBase base);
void Pump();            // the frame loop's async step
void PumpEndOfFrame();  // the frame loop's end-of-frame step
void DestroyBuried();   // the frame loop's destroy step
size_t PendingCount();  // queued, parked and timed work (for tests)
void Reset();
}  // namespace Scheduler

}  // namespace detail
}  // namespace engine
