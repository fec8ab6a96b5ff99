/*
 * Checks the adapters that turn other kinds of waiting into engine tasks: a task combined with a
 * cancellation token, a coroutine run on a behaviour, and a scene load operation. Each test starts
 * the adapter, then completes, cancels or destroys what it waits on, and pumps frames so that the
 * outcome can reach the returned task.
 */
#include "game/core/platform/TaskUtility.h"

#include <gtest/gtest.h>

#include "engine/async/Waits.h"
#include "game/core/platform/CoroutineExtensions.h"
#include "support/EngineTest.h"

namespace {

using engine::CancellationTokenSource;
using engine::TaskCompletionSource;

class TaskUtilityTest : public testing_support::EngineTest {};

TEST_F(TaskUtilityTest, ATokenThatNeverFiresGivesTheTasksOutcome) {
  TaskCompletionSource<int> value, failure;
  CancellationTokenSource cts;
  // Both waits share one token that is not cancelled, so each wrapper ends as its own source does:
  // a with 5, b faulted.
  auto a = TaskUtility::WithCancellation(value.GetTask(), cts.Token());
  auto b = TaskUtility::WithCancellation(failure.GetTask(), cts.Token());
  value.SetResult(5);
  failure.SetException(std::make_exception_ptr(std::runtime_error("boom")));
  Frame();
  EXPECT_EQ(a.Result(), 5);
  EXPECT_TRUE(b.IsFaulted());
  // Result() rethrows the stored exception with its original type.
  EXPECT_THROW(b.Result(), std::runtime_error);
}

TEST_F(TaskUtilityTest, AFiredTokenWinsUnlessTheTaskIsAlreadyDone) {
  CancellationTokenSource fired;
  fired.Cancel();
  TaskCompletionSource<int> running;
  auto late = TaskUtility::WithCancellation(running.GetTask(), fired.Token());
  Frame();
  EXPECT_TRUE(late.IsCanceled());
  // The task goes on; its later failure leaves no trace.
  running.SetException(std::make_exception_ptr(std::runtime_error("ignored")));
  Frames(2);
  // An unobserved failure could surface under either level, so both counts are checked.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);

  // This task is complete before the call, so its value 9 wins although the token was cancelled
  // long ago.
  auto done = TaskUtility::WithCancellation(engine::FromResult(9), fired.Token());
  Frame();
  EXPECT_EQ(done.Result(), 9);
}

TEST_F(TaskUtilityTest, CancellingWhileWaitingStopsTheWait) {
  CancellationTokenSource cts;
  TaskCompletionSource<> running;
  auto wait = TaskUtility::WithCancellation(running.GetTask(), cts.Token());
  Frame();
  EXPECT_FALSE(wait.IsCompleted());
  cts.Cancel();
  Frame();
  EXPECT_TRUE(wait.IsCanceled());
  // Cancelling ends only the wrapper. The source task stays open, and whatever work it stands for
  // goes on.
  EXPECT_FALSE(running.IsCompleted());
}

class Host : public engine::Behaviour {};

// The coroutine keeps only a reference to steps, so the caller's variable must live until the last
// resume. Each increment follows a frame wait, so the count reaches 2 only after both waits.
engine::Task<> TwoFrames(int& steps) {
  co_await engine::NextFrame();
  ++steps;
  co_await engine::NextFrame();
  ++steps;
}

TEST_F(TaskUtilityTest, ARoutineRunAsATaskCompletesWhenItEnds) {
  auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
  int steps = 0;
  auto task = CoroutineExtensions::RunAsTask(*host, TwoFrames(steps));
  // The limit of 10 frames turns a routine that hangs into a failed expectation instead of an
  // endless loop.
  EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 10));
  EXPECT_TRUE(task.Result());
  EXPECT_EQ(steps, 2);
  // Destroying the behaviour first leaves the task incomplete.
  auto* doomed = engine::GameObject::Create("Doomed")->AddComponent<Host>();
  auto stopped = CoroutineExtensions::RunAsTask(*doomed, TwoFrames(steps));
  engine::Object::Destroy(&doomed->GetGameObject());
  Frames(5);
  // Code that awaits such a task after its behaviour is destroyed would not resume.
  EXPECT_FALSE(stopped.IsCompleted());
}

TEST_F(TaskUtilityTest, AnAsyncOperationCanBeAwaited) {
  bool built = false;
  engine::SceneManager::SetBuildList({{"Empty", [&] { built = true; }}});
  auto operation = engine::SceneManager::LoadSceneAsync("Empty");
  auto task = AsyncOperationExtension::GetAwaiter(operation);
  EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 10));
  // The task's result is the operation itself, already done when the task completes.
  EXPECT_TRUE(task.Result().IsDone());
  EXPECT_TRUE(built);
}

}  // namespace
