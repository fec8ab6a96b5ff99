/*
 * Pins down when coroutine tasks start, suspend, resume and die. The tests settle a task through a
 * completion source, a timer, a cancellation token or another thread, then step the engine with
 * Frame or Frames and look at what ran. The recurring rule is that a pending task goes on from the
 * frame pump, not from inside the call that completed it. Timings count on frames of about a
 * sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class AsyncTest : public testing_support::EngineTest {};

// Has no suspension point, so it is already finished when the caller gets the task.
Task<int> Immediate(std::vector<std::string>& trace) {
  trace.push_back("body");
  co_return 7;
}

// The source is taken by value and lives in the coroutine frame across the suspension; trace is a
// reference and must outlive the task.
Task<int> AwaitSource(TaskCompletionSource<int> source, std::vector<std::string>& trace) {
  trace.push_back("before");
  int value = co_await source.GetTask();
  trace.push_back("after " + std::to_string(value));
  co_return value * 2;
}

// Awaiting a finished task does not suspend, so the whole trace and the result 7 + 1 = 8 exist
// before any frame is pumped.
TEST_F(AsyncTest, StartsInlineAndContinuesInlineOnAFinishedTask) {
  std::vector<std::string> trace;
  auto outer = [&]() -> Task<int> {
    trace.push_back("outer");
    int v = co_await Immediate(trace);
    trace.push_back("resumed");
    co_return v + 1;
  };
  Task<int> t = outer();
  EXPECT_EQ(trace, (std::vector<std::string>{"outer", "body", "resumed"}));
  ASSERT_TRUE(t.IsCompletedSuccessfully());
  EXPECT_EQ(t.Result(), 8);
}

TEST_F(AsyncTest, ALaterCompletionResumesTheWaiterFromTheNextFramePump) {
  std::vector<std::string> trace;
  TaskCompletionSource<int> source;
  Task<int> t = AwaitSource(source, trace);
  EXPECT_EQ(trace, (std::vector<std::string>{"before"}));
  source.SetResult(21);
  EXPECT_EQ(trace.size(), 1u) << "completion outside the pump must not resume inline";
  EXPECT_FALSE(t.IsCompleted());
  Frame();
  EXPECT_EQ(trace.back(), "after 21");
  EXPECT_EQ(t.Result(), 42);
}

TEST_F(AsyncTest, FailureAndCancellationTravelToTheWaiterAndAreToldApart) {
  TaskCompletionSource<int> failing, canceled;
  // The source comes in as a parameter, which the coroutine frame copies; a capture would live in
  // the lambda object instead.
  auto wrap = [](TaskCompletionSource<int> s) -> Task<int> { co_return co_await s.GetTask(); };
  Task<int> a = wrap(failing), b = wrap(canceled);
  failing.SetException(std::make_exception_ptr(InvalidOperation("boom")));
  canceled.SetCanceled();
  Frame();
  EXPECT_TRUE(a.IsFaulted());
  EXPECT_FALSE(a.IsCanceled());
  EXPECT_TRUE(b.IsCanceled());
  EXPECT_FALSE(b.IsFaulted());
  // Result rethrows what settled the task, so the exception type also separates failure from
  // cancellation.
  EXPECT_THROW(a.Result(), InvalidOperation);
  EXPECT_THROW(b.Result(), OperationCanceled);
}

TEST_F(AsyncTest, DelayCompletesOnRealTimeAndIsCancelledByItsToken) {
  CancellationTokenSource cts;
  Task<> plain = Delay(100);
  Task<> canceled = Delay(10'000, cts.Token());
  Frames(5);  // ~83 ms
  EXPECT_FALSE(plain.IsCompleted());
  // Seven frames are about 117 ms, past the 100 ms delay that five frames had not reached.
  Frames(2);
  EXPECT_TRUE(plain.IsCompletedSuccessfully());
  EXPECT_FALSE(canceled.IsCompleted());
  cts.Cancel();
  Frame();
  EXPECT_TRUE(canceled.IsCanceled());
  EXPECT_EQ(detail::Scheduler::PendingCount(), 1u) << "the cancelled timer is settled, not fired";
  CancellationTokenSource already;
  already.Cancel();
  // A token cancelled beforehand settles the delay at once, with no frame needed.
  EXPECT_TRUE(Delay(5, already.Token()).IsCanceled());
}

TEST_F(AsyncTest, LinkedSourcesCancelWithTheirParentsAndRegistrationsUnregister) {
  CancellationTokenSource parent;
  auto linked = CancellationTokenSource::CreateLinkedTokenSource({parent.Token()});
  int calls = 0;
  {
    // This registration dies at the closing brace, so its callback must not run: calls ends at 10,
    // not 11.
    auto registration = linked.Token().Register([&] { ++calls; });
  }
  auto kept = linked.Token().Register([&] { calls += 10; });
  parent.Cancel();
  EXPECT_TRUE(linked.IsCancellationRequested());
  EXPECT_EQ(calls, 10);
  EXPECT_FALSE(CancellationToken::None().CanBeCanceled());
}

TEST_F(AsyncTest, AbandonedPendingTasksAreDestroyedCleanly) {
  int destroyed = 0;
  // Counts the destruction of the coroutine frame that holds it, whether or not the body ever
  // resumed.
  struct Guard {
    int* count;
    ~Guard() { ++*count; }
  };
  auto waiting = [&]() -> Task<> {
    Guard guard{&destroyed};
    co_await Delay(1000);
  };
  { Task<> t = waiting(); }
  EXPECT_EQ(destroyed, 1);
  // Ninety frames are 1.5 s, well past the 1000 ms delay.
  Frames(90);  // the timer of the destroyed frame must not resume it
  // No Task object is left to destroy this frame, so it stays suspended until ResetEngine ends it.
  Forget(waiting());
  ResetEngine();
  EXPECT_EQ(destroyed, 2);
}

TEST_F(AsyncTest, ForgetLogsAFailureButNotACancellation) {
  TaskCompletionSource<> a, b;
  // The lambda is a temporary that is gone after this statement, so the coroutine must get its
  // source as a parameter and not as a capture.
  Forget([](TaskCompletionSource<> s) -> Task<> { co_await s.GetTask(); }(a));
  Forget([](TaskCompletionSource<> s) -> Task<> { co_await s.GetTask(); }(b));
  a.SetException(std::make_exception_ptr(InvalidOperation("lost")));
  b.SetCanceled();
  Frame();
  EXPECT_EQ(log.Texts(LogLevel::Exception), (std::vector<std::string>{"lost"}));
}

TEST_F(AsyncTest, WhenAllAndWhenAny) {
  TaskCompletionSource<int> x, y;
  std::vector<Task<int>> both;
  both.push_back(x.GetTask());
  both.push_back(y.GetTask());
  Task<std::vector<int>> all = WhenAll(std::move(both));
  std::vector<Task<>> racers;
  racers.push_back(Delay(500));
  // Finishes on the first frame while the other racer needs 500 ms, so WhenAny yields index 1.
  racers.push_back([]() -> Task<> { co_await NextFrame(); }());
  Task<size_t> any = WhenAny(std::move(racers));
  y.SetResult(2);
  Frame();
  EXPECT_FALSE(all.IsCompleted());
  EXPECT_EQ(any.Result(), 1u);
  x.SetResult(1);
  Frame();
  // Results follow the order of the tasks passed in, although y completed before x.
  EXPECT_EQ(all.Result(), (std::vector<int>{1, 2}));
}

// The frame count is the clock here: NextFrame resumes in frame 1, the flag is seen in frame 5,
// and one second is 60 frames more, which gives frame 65. After 59 of them the trace must still
// hold two entries.
TEST_F(AsyncTest, FramesWaitsAndConditions) {
  std::vector<std::string> trace;
  bool flag = false;
  auto routine = [&]() -> Task<> {
    co_await NextFrame();
    trace.push_back("frame " + std::to_string(Time::frameCount()));
    co_await WaitUntil([&] { return flag; });
    trace.push_back("flag");
    co_await WaitForSeconds(1.0f);
    trace.push_back("second " + std::to_string(Time::frameCount()));
  };
  Task<> t = routine();
  Frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"frame 1"}));
  Frames(3);
  flag = true;
  Frame();
  EXPECT_EQ(trace.back(), "flag");
  Frames(59);
  EXPECT_EQ(trace.size(), 2u);
  Frame();
  EXPECT_EQ(trace.back(), "second 65");
  EXPECT_TRUE(t.IsCompleted());
}

TEST_F(AsyncTest, WorkPostedFromAnotherThreadRunsOnTheMainThread) {
  bool ran = false, onMain = false;
  // Joining first proves the closure was already posted when ran is checked, and keeps the two
  // threads from touching the flags at once.
  std::thread([&] { MainThread::Post([&] { ran = true; onMain = MainThread::IsMainThread(); }); }).join();
  EXPECT_FALSE(ran);
  Frame();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(onMain);
}

// An aggregate with members that have destructors; the shared_ptr makes an extra destruction
// visible in its use count.
struct Payload {
  std::shared_ptr<int> value;
  std::string label;
};
// Taken by value, so the coroutine frame keeps the payload alive over the suspension.
Task<int> Consume(Payload payload) {
  co_await NextFrame();
  co_return *payload.value;
}

// Pins the compiler choice: some compilers destroy aggregate temporaries of an
// await expression twice.
TEST_F(AsyncTest, AggregateTemporariesInAwaitExpressionsAreDestroyedOnce) {
  auto value = std::make_shared<int>(5);
  {
    auto caller = [](std::shared_ptr<int> v) -> Task<int> { co_return co_await Consume(Payload{v, "x"}); };
    Task<int> t = caller(value);
    Frames(2);
    EXPECT_EQ(t.Result(), 5);
  }
  // Each copy made on the way has been released exactly once, leaving only the local one; a second
  // release would have taken the count lower.
  EXPECT_EQ(value.use_count(), 1);
}

}  // namespace
