/*
 * Exercises SequenceService, which starts runners, passes updates and cancellation on to them and
 * forgets them when they finish. A runner takes its items in order, starting, awaiting and
 * disposing each before the next, and calls its completion callback once at the end, even after an
 * error or a cancellation. The Step items and that callback write to one shared list of calls, so
 * most tests compare the exact order of events. Steps that don't wait run to the end inside
 * StartNewSequence, without a frame.
 */
#include "game/core/sequences/SequenceService.h"

#include <gtest/gtest.h>

#include "engine/async/Waits.h"
#include "game/core/sequences/SequenceItems.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// A step that records its start and dispose, and waits, fails or ignores its
// token as asked.
class Step final : public SequenceItem {
 public:
  enum class Kind { Instant, Fails, WaitsOnToken, IgnoresToken };
  Step(std::string name, Kind kind, std::vector<std::string>& calls)
      : SequenceItem(std::move(name)), kind_(kind), calls_(calls) {}
  // "end" is written only when the switch is passed normally. A step that throws or whose wait is
  // cancelled leaves a "start" without an "end", which is how the expected lists tell the cases
  // apart.
  Task<> StartAsync() override {
    calls_.push_back("start " + Name());
    switch (kind_) {
      case Kind::Instant: break;
      case Kind::Fails: throw InvalidOperation("step broke");
      // Here CancellationTokenSource is the member inherited from SequenceItem, not the engine
      // type of that name. Cancelling it makes the wait throw.
      case Kind::WaitsOnToken: co_await Delay(1000, CancellationTokenSource.Token()); break;
      case Kind::IgnoresToken: co_await Delay(1000); break;
    }
    calls_.push_back("end " + Name());
  }
  void Dispose() override { calls_.push_back("dispose " + Name()); }
  void Update(float) override { calls_.push_back("update " + Name()); }

 private:
  Kind kind_;
  std::vector<std::string>& calls_;
};
using Kind = Step::Kind;

class SequenceServiceTest : public testing_support::EngineTest {
 protected:
  // Names the steps by position from 1, so "start 2" in the calls is the second kind given.
  std::shared_ptr<SequenceRunner> Runner(std::vector<Kind> kinds, std::string name = "Runner") {
    auto items = std::make_shared<SequenceItemList>();
    for (size_t i = 0; i < kinds.size(); ++i)
      items->push_back(std::make_shared<Step>(std::to_string(i + 1), kinds[i], calls));
    return Runner(items, std::move(name));
  }
  // The completion callback both counts and writes "finished", so a test can check that it ran
  // once and that it came after the last dispose.
  std::shared_ptr<SequenceRunner> Runner(std::shared_ptr<const SequenceItemList> items, std::string name = "Runner") {
    return std::make_shared<SequenceRunner>(std::move(items), std::move(name), [this] {
      ++completions;
      calls.push_back("finished");
    });
  }

  SequenceService service;
  std::vector<std::string> calls;
  int completions = 0;
};

TEST_F(SequenceServiceTest, AnEmptyListHasFinishedWhenStartReturns) {
  // The type is spelled out because a bare {} would fit both Runner overloads. No frame is pumped:
  // the runner completes inside this call.
  service.StartNewSequence(Runner(std::vector<Kind>{}));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(service.HasRunningSequences());
}

TEST_F(SequenceServiceTest, NullListsRunNoStepAndStillCompleteOnce) {
  auto withNull = std::make_shared<SequenceItemList>();
  // A good step comes before the null one. It must not start, which shows that the whole list is
  // checked before any step runs.
  withNull->push_back(std::make_shared<Step>("1", Kind::Instant, calls));
  withNull->push_back(nullptr);
  struct Case {
    std::shared_ptr<const SequenceItemList> items;
    const char* message;
  } cases[] = {{nullptr, "Sequence items cannot be null"}, {withNull, "One of the sequence items is null"}};
  for (const Case& c : cases) {
    // Both cases share the fixture's records, so these are emptied to keep the first from
    // satisfying the second.
    calls.clear();
    completions = 0;
    log.Clear();
    service.StartNewSequence(Runner(c.items, "Broken"));
    EXPECT_EQ(calls, (std::vector<std::string>{"finished"})) << c.message;
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error in sequence runner: Broken.\n"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
    EXPECT_FALSE(service.HasRunningSequences());
  }
}

TEST_F(SequenceServiceTest, AFailingStepIsLoggedDisposedAndTheNextRuns) {
  service.StartNewSequence(Runner({Kind::Instant, Kind::Fails, Kind::Instant}));
  // Step 2 has no "end" because it threw, yet it is disposed like the others, and step 3 still
  // runs.
  EXPECT_EQ(calls, (std::vector<std::string>{"start 1", "end 1", "dispose 1", "start 2", "dispose 2", "start 3",
                                             "end 3", "dispose 3", "finished"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Error: 2.\nInvalidOperation: step broke"));
  EXPECT_EQ(completions, 1);
}

TEST_F(SequenceServiceTest, CancelDuringAWaitOnTheTokenStopsTheSequenceAtThatStep) {
  auto runner = Runner({Kind::Instant, Kind::WaitsOnToken, Kind::Instant});
  service.StartNewSequence(runner);
  Frames(3);
  EXPECT_TRUE(service.HasRunningSequences());
  service.CancelSequence(runner.get());
  Frames(2);
  // The cancelled step is disposed without an "end", step 3 never starts, and the completion
  // callback runs all the same.
  EXPECT_EQ(calls, (std::vector<std::string>{"start 1", "end 1", "dispose 1", "start 2", "dispose 2", "finished"}));
  EXPECT_TRUE(log.Contains(LogLevel::Log, "Canceled sequence: 2"));
  EXPECT_FALSE(service.HasRunningSequences());
  EXPECT_EQ(completions, 1);

  // A finished runner, or one never started, is ignored.
  service.CancelSequence(runner.get());
  service.CancelSequence(Runner({Kind::Instant}).get());
  EXPECT_EQ(completions, 1);
}

TEST_F(SequenceServiceTest, CancellationOfAStepThatIgnoresItIsSeenAtTheNextStep) {
  auto runner = Runner({Kind::IgnoresToken, Kind::Instant});
  service.StartNewSequence(runner);
  // Step 1 waits without the token, so this request can't interrupt it. After one frame the list
  // still holds just its start.
  service.CancelSequence(runner.get());
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"start 1"}));
  ASSERT_TRUE(RunUntil([&] { return completions == 1; }, 120));
  // Step 1 runs to its normal end and is disposed. The runner then notices the cancellation before
  // it starts step 2.
  EXPECT_EQ(calls, (std::vector<std::string>{"start 1", "end 1", "dispose 1", "finished"}));
}

TEST_F(SequenceServiceTest, ShutdownCancelsEveryRunningSequence) {
  service.StartNewSequence(Runner({Kind::WaitsOnToken}, "A"));
  service.StartNewSequence(Runner({Kind::WaitsOnToken}, "B"));
  Task<> shutdown = service.ShutdownAsync();
  // Shutdown is complete on return, but the completions are counted only after a frame, so a
  // finished shutdown task is not taken to mean that the runners have ended.
  EXPECT_TRUE(shutdown.IsCompleted());
  Frame();
  EXPECT_EQ(completions, 2);
  EXPECT_FALSE(service.HasRunningSequences());
}

TEST_F(SequenceServiceTest, UpdateReachesTheCurrentStepOfEachRunnerNewestFirst) {
  auto first = std::make_shared<SequenceItemList>();
  first->push_back(std::make_shared<Step>("a1", Kind::WaitsOnToken, calls));
  first->push_back(std::make_shared<Step>("a2", Kind::WaitsOnToken, calls));
  auto second = std::make_shared<SequenceItemList>();
  second->push_back(std::make_shared<Step>("b1", Kind::WaitsOnToken, calls));
  service.StartNewSequence(Runner(first));
  service.StartNewSequence(Runner(second));
  // Drops the two "start" entries, leaving only what Update causes.
  calls.clear();
  service.Update(0.1f);
  // b1 comes first because its runner was started last. a2 gets nothing, since a1 is still the
  // current step of its runner.
  EXPECT_EQ(calls, (std::vector<std::string>{"update b1", "update a1"}));
}

TEST_F(SequenceServiceTest, GenericStepsWaitInRealTimeAndCallBack) {
  bool waiting = true;
  int called = 0;
  auto items = std::make_shared<SequenceItemList>();
  // The wait lasts while the condition is true, so this one passes at once and the next holds the
  // sequence until waiting is cleared.
  items->push_back(std::make_shared<WaitBoolSequenceItem>("NeverWaits", [] { return false; }));
  items->push_back(std::make_shared<WaitBoolSequenceItem>("Waits", [&] { return waiting; }));
  items->push_back(std::make_shared<WaitForSecondsSequenceItem>("Half", 0.5f));
  items->push_back(std::make_shared<CallbackSequenceItem>("Call", [&] { ++called; }));
  // Game time stopped: the waits run on real time.
  Time::SetTimeScale(0.0f);
  service.StartNewSequence(Runner(items));
  Frames(5);
  EXPECT_EQ(called, 0);
  waiting = false;
  Frame();  // the poll sees the condition cleared; the half second starts
  // 0.45 s is short of the half second; the 0.06 s after it makes 0.51 s, and the callback runs.
  Frame(0.45);
  EXPECT_EQ(called, 0);
  Frame(0.06);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(completions, 1);
}

TEST_F(SequenceServiceTest, AFailingCallbackIsLoggedTwiceAndTheSequenceGoesOn) {
  auto items = std::make_shared<SequenceItemList>();
  items->push_back(std::make_shared<CallbackSequenceItem>("Boom", [] { throw InvalidOperation("callback broke"); }));
  items->push_back(std::make_shared<Step>("after", Kind::Instant, calls));
  service.StartNewSequence(Runner(items));
  // One failure gives two error entries, one of them the runner's "Error: Boom." line. The step
  // behind it still starts.
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Error: Boom.\n"));
  EXPECT_EQ(calls.back(), "finished");
  EXPECT_EQ(calls.front(), "start after");
}

TEST_F(SequenceServiceTest, WrapWithControlLockEnablesAroundTheInnerSteps) {
  SequenceItemList items;
  // The function given here only adds the inner steps; the wrapper puts one lock item before them
  // and one after, which makes 4.
  SequenceItemListExtensions::WrapWithControlLock(items, [&](SequenceItemList& list) {
    list.push_back(std::make_shared<Step>("x", Kind::Instant, calls));
    list.push_back(std::make_shared<Step>("y", Kind::Instant, calls));
  });
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0]->Name(), "Enable Controls");
  // The cast is unchecked and relies on items 0 and 3 being lock items. Lock is false for the one
  // that enables the controls and true for the one that disables them.
  EXPECT_FALSE(static_cast<ControlLockSequenceItem&>(*items[0]).Lock());
  EXPECT_EQ(items[1]->Name(), "x");
  EXPECT_EQ(items[2]->Name(), "y");
  EXPECT_EQ(items[3]->Name(), "Disable Controls");
  EXPECT_TRUE(static_cast<ControlLockSequenceItem&>(*items[3]).Lock());

  std::vector<bool> toggles;
  // Both lock steps call this hook with their own Lock value, so a run gives false first and true
  // last, with x and y in between.
  ControlLockSequenceItem::InteractionBlocker() = [&](bool on) { toggles.push_back(on); };
  service.StartNewSequence(Runner(std::make_shared<SequenceItemList>(items)));
  EXPECT_EQ(toggles, (std::vector<bool>{false, true}));
}

}  // namespace
