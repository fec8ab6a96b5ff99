/*
 * Decides when suspended coroutines and plain functions run on the main thread. Waits park in
 * separate lists by kind; Pump moves whatever is due into the single run queue and then drains it,
 * while PumpEndOfFrame resumes its own list directly. Everything shares one SchedulerState, and
 * apart from the posted functions it is touched without a lock, so those calls belong on the main
 * thread.
 */
#include "engine/async/Scheduler.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <queue>
#include <thread>
#include <unordered_set>
#include <vector>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace detail {
namespace {

struct Work {
  Resumer resumer;
  std::function<void()> fn;
  void Run() const {
    if (resumer) resumer.Resume();
    else if (fn) fn();
  }
};

// A null `state` means the timer can't be called off and will fire once due.
struct Timer {
  double due;
  uint64_t sequence;  // equal times fire in the order they were set
  std::shared_ptr<WaitState> state;
  std::function<void()> fire;
  // Makes the priority queue put the earliest timer on top: with two due at 1.0 and sequences 4
  // and 7, number 4 comes out first.
  bool operator>(const Timer& o) const {
    return due != o.due ? due > o.due : sequence > o.sequence;
  }
};
using TimerHeap = std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>>;

struct Condition {
  std::function<bool()> test;
  std::shared_ptr<WaitState> state;
  Resumer resumer;
};

// A wait for the next frame, with the frame it was asked in: it resumes in the
// first async step of a later frame, wherever in its frame it was asked.
struct FrameWaiter {
  Resumer resumer;
  int32_t askedIn;
};

struct SchedulerState {
  std::deque<Work> run;
  std::vector<FrameWaiter> nextFrame;
  std::vector<Resumer> endOfFrame;
  TimerHeap realTimers, gameTimers;
  std::vector<Condition> conditions;
  std::unordered_set<void*> detached;
  std::vector<std::coroutine_handle<>> buried;
  uint64_t sequence = 0;
  std::mutex postedMutex;
  std::vector<std::function<void()>> posted;
  // Set with `posted` under the lock, so a frame with nothing posted takes no lock.
  std::atomic<bool> anyPosted = false;
  // Taken when S() is first called, so that first call has to come from the main thread.
  std::thread::id mainThread = std::this_thread::get_id();
  // What one pump takes out of the lists above; kept so their buffers outlive the frame.
  std::vector<std::function<void()>> takenPosted;
  std::vector<FrameWaiter> takenNextFrame;
  std::vector<Condition> takenConditions;
};

SchedulerState& S() {
  static SchedulerState state;
  return state;
}

// Logs a failure instead of letting it out, so the work queued behind it still runs.
void RunGuarded(const Work& work) {
  try {
    work.Run();
  } catch (...) {
    // Coroutines keep their own failures; only posted work can throw here.
    Log::Exception(std::current_exception());
  }
}

// Only queues the callbacks; they run later, when Pump drains. A timer settled early stays in the
// heap until its time comes and is dropped here.
void FireDue(TimerHeap& heap, double now) {
  while (!heap.empty() && heap.top().due <= now) {
    Timer timer = heap.top();
    heap.pop();
    if (timer.state && timer.state->settled) continue;
    // Settled before the callback runs, so a cancellation arriving in between sees the wait as
    // over and doesn't resume the waiter a second time.
    if (timer.state) timer.state->settled = true;
    S().run.push_back({{}, std::move(timer.fire)});
  }
}

}  // namespace

namespace Scheduler {

void Schedule(Resumer resumer) { S().run.push_back({std::move(resumer), {}}); }
void Schedule(std::function<void()> work) { S().run.push_back({{}, std::move(work)}); }
void AtNextFrame(Resumer resumer) { S().nextFrame.push_back({std::move(resumer), Time::frameCount()}); }
void AtEndOfFrame(Resumer resumer) { S().endOfFrame.push_back(std::move(resumer)); }

void AtTime(TimeBase base, double due, std::shared_ptr<WaitState> state, std::function<void()> fire) {
  auto& heap = base == TimeBase::Real ? S().realTimers : S().gameTimers;
  heap.push({due, ++S().sequence, std::move(state), std::move(fire)});
}

void When(std::function<bool()> condition, std::shared_ptr<WaitState> state, Resumer resumer) {
  S().conditions.push_back({std::move(condition), std::move(state), std::move(resumer)});
}

void TrackDetached(std::coroutine_handle<> frame) { S().detached.insert(frame.address()); }
void UntrackDetached(std::coroutine_handle<> frame) { S().detached.erase(frame.address()); }
void Bury(std::coroutine_handle<> frame) { S().buried.push_back(frame); }

double Now(TimeBase base) {
  return base == TimeBase::Real ? Time::realtimeSinceStartup() : Time::time();
}

void Pump() {
  SchedulerState& s = S();
  // A post that lands just after this check is picked up by the next Pump.
  if (s.anyPosted.load(std::memory_order_acquire)) {
    std::lock_guard lock(s.postedMutex);
    // The lock covers just the swap; the functions run without it and may call Post themselves.
    s.takenPosted.swap(s.posted);
    s.anyPosted.store(false, std::memory_order_relaxed);
  }
  for (auto& fn : s.takenPosted) s.run.push_back({{}, std::move(fn)});
  s.takenPosted.clear();
  s.takenNextFrame.swap(s.nextFrame);
  const int32_t now = Time::frameCount();
  for (auto& waiter : s.takenNextFrame) {
    // A waiter that asked in frame 7 is put back if this step also runs in frame 7, and is queued
    // in frame 8.
    if (waiter.askedIn < now) s.run.push_back({std::move(waiter.resumer), {}});
    else s.nextFrame.push_back(std::move(waiter));
  }
  s.takenNextFrame.clear();
  FireDue(s.realTimers, Now(TimeBase::Real));
  FireDue(s.gameTimers, Now(TimeBase::Game));
  if (!s.conditions.empty()) {
    // Swapped out first, since a test may itself add a condition; that one lands in the live list
    // and not in the one being walked.
    s.takenConditions.swap(s.conditions);
    for (auto& c : s.takenConditions) {
      // Drops waits that were settled or whose coroutine is gone, without calling their test.
      // Unlike a timer, a condition needs a non-null state.
      if (c.state->settled || c.resumer.life.expired()) continue;
      bool holds = false;
      try {
        holds = c.test();
      } catch (...) {
        Log::Exception(std::current_exception());
        holds = true;  // a throwing condition would never hold: let the waiter go on
      }
      if (holds) {
        c.state->settled = true;
        s.run.push_back({std::move(c.resumer), {}});
      } else {
        s.conditions.push_back(std::move(c));
      }
    }
    s.takenConditions.clear();
  }
  // Work added while draining also runs now, so work that keeps scheduling more would hold up the
  // frame. New timers, conditions and frame waits stay parked until a later Pump, as their lists
  // have already been read.
  while (!s.run.empty()) {
    // Taken out of the queue before it runs, because running it may push to the same deque.
    Work work = std::move(s.run.front());
    s.run.pop_front();
    RunGuarded(work);
  }
}

void PumpEndOfFrame() {
  std::vector<Resumer> due;
  // With the list swapped out, a routine that waits for the end of the frame again resumes at the
  // next call, not in this loop.
  due.swap(S().endOfFrame);
  for (auto& r : due) RunGuarded({r, {}});
}

void DestroyBuried() {
  std::vector<std::coroutine_handle<>> buried;
  // Destroying a frame may bury another; that one goes into the fresh list and waits for the next
  // call.
  buried.swap(S().buried);
  for (auto frame : buried) frame.destroy();
}

// Includes settled timers still in their heap, but not posted functions that Pump has yet to take.
size_t PendingCount() {
  SchedulerState& s = S();
  return s.run.size() + s.nextFrame.size() + s.endOfFrame.size() + s.realTimers.size() +
         s.gameTimers.size() + s.conditions.size();
}

void Reset() {
  SchedulerState& s = S();
  // Destroying a frame can release others (its awaited tasks); take the lists first.
  std::unordered_set<void*> detached;
  detached.swap(s.detached);
  for (void* address : detached) std::coroutine_handle<>::from_address(address).destroy();
  DestroyBuried();
  // The queues are cleared after the frames are destroyed, so whatever their destructors schedule
  // is dropped too.
  s.run.clear();
  s.nextFrame.clear();
  s.endOfFrame.clear();
  s.realTimers = {};
  s.gameTimers = {};
  s.conditions.clear();
  std::lock_guard lock(s.postedMutex);
  s.posted.clear();
  s.anyPosted.store(false, std::memory_order_relaxed);
}

}  // namespace Scheduler
}  // namespace detail

namespace MainThread {

void Post(std::function<void()> work) {
  auto& s = detail::S();
  std::lock_guard lock(s.postedMutex);
  s.posted.push_back(std::move(work));
  // The release store pairs with the acquire load in Pump.
  s.anyPosted.store(true, std::memory_order_release);
}

bool IsMainThread() { return std::this_thread::get_id() == detail::S().mainThread; }

}  // namespace MainThread
}  // namespace engine
