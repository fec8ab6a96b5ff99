/*
 * Tests cooldowns that lock a purchase until the next slot on a grid counted from an anchor hour.
 * Consume starts a timer stored under the checker's id, so a later checker with the same id finds
 * the lock again, even in a new session. The clock is set before the services boot, because every
 * lock is measured against it. A composite joins several checkers into one answer.
 */
#include <gtest/gtest.h>

#include "game/core/CoreTestContext.h"
#include "game/core/time/TimerManager.h"
#include "game/core/time/TimerTestSupport.h"
#include "game/items/transactions/PurchasableChecker.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

DateTime At(int day, int hour, int minute) { return DateTime(2026, 3, day, hour, minute, 0, DateTimeKind::Utc); }

TEST(AnchoredCooldown, SlotsRunFromTheAnchorHourOnTheUtcClock) {
  struct Case {
    DateTime now;
    int anchor, interval;
    DateTime unlock;
  };
  // The unlock is strictly after now: at 07:00 sharp the answer is 15:00. Before the anchor hour,
  // slots still run from the previous day's anchor: with 7/5 these are 22:00, 03:00 and 08:00, so
  // 03:30 gives 08:00. From 07:00 on the grid starts afresh, so 07:30 gives 12:00.
  for (Case c : {Case{At(10, 7, 0), 7, 8, At(10, 15, 0)}, Case{At(10, 6, 59), 7, 8, At(10, 7, 0)},
                 Case{At(10, 23, 30), 7, 8, At(11, 7, 0)}, Case{At(10, 3, 30), 7, 5, At(10, 8, 0)},
                 Case{At(10, 7, 30), 7, 5, At(10, 12, 0)}, Case{At(10, 0, 0), 0, 24, At(11, 0, 0)}}) {
    EXPECT_EQ(AnchoredCooldownChecker::NextSlotStart(c.now, c.anchor, c.interval), c.unlock)
        << c.now.ToRoundTripString() << " " << c.anchor << "/" << c.interval;
  }
}

class CooldownTest : public testing_support::CoreServicesTest {
 protected:
  // The timer manager works on the caller's store, so a test can fill it before booting and read
  // afterwards what was saved.
  void BootWith(testing_support::MemoryTimerStore& timers) {
    CreateContext([&](Services::ServiceLocator& registry) { registry.Add(std::make_unique<TimerManager>(timers)); });
    ASSERT_TRUE(Boot());
  }
  testing_support::MemoryTimerStore store;
};

TEST_F(CooldownTest, APurchaseLocksUntilTheNextSlotAndTheLockOutlivesTheChecker) {
  clock.SetUtcNow(At(10, 7, 0));
  BootWith(store);
  std::vector<bool> heard;
  {
    AnchoredCooldownChecker checker("banner", 7, 8);
    auto listening = checker.Register([&](bool purchasable) { heard.push_back(purchasable); });
    EXPECT_FALSE(checker.GetTimeLeft());
    checker.Consume();
    EXPECT_FALSE(checker.IsPurchasable());
    ASSERT_TRUE(checker.GetTimeLeft());
    EXPECT_NEAR(checker.GetTimeLeft()->TotalHours(), 8.0, 0.01);
  }
  // The listener is called once on registering with the current state, then again when the
  // purchase locks.
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  EXPECT_EQ(store.data.NewTimers.count("banner:anchored"), 1u);
  // The first checker is gone, so this one can only know of the lock through the stored timer.
  AnchoredCooldownChecker again("banner", 7, 8);
  EXPECT_FALSE(again.IsPurchasable());
  AnchoredCooldownChecker other("other", 7, 8);
  EXPECT_TRUE(other.IsPurchasable());
}

TEST_F(CooldownTest, WithoutATimerServiceAPurchaseLocksForTheRunAndSaysWhy) {
  clock.SetUtcNow(At(10, 7, 0));
  // Registers nothing, so there is no timer to hold the lock. It lives in the checker alone and
  // has no time left to report.
  CreateContext([](Services::ServiceLocator&) {});
  ASSERT_TRUE(Boot());
  AnchoredCooldownChecker checker("banner", 7, 8);
  EXPECT_TRUE(checker.IsPurchasable());
  checker.Consume();
  EXPECT_FALSE(checker.IsPurchasable());
  EXPECT_FALSE(checker.GetTimeLeft());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No timer service: the cooldown banner cannot be timed"));
}

TEST_F(CooldownTest, TheLockSurvivesARestartThroughTheSavedTimer) {
  clock.SetUtcNow(At(10, 6, 59));
  BootWith(store);
  AnchoredCooldownChecker("banner", 7, 8).Consume();
  // Taken as text before the reset, so the next session starts from the serialized form and not
  // from live objects.
  std::string saved = store.Stored();

  // The next session, 30 s later: still locked until 07:00.
  engine::ResetEngine();
  // Set again because the engine has just been reset.
  engine::Time::SetClock(&clock);
  clock.SetUtcNow(At(10, 6, 59).AddSeconds(30));
  auto restored = testing_support::MemoryTimerStore::FromStored(saved);
  BootWith(restored);
  AnchoredCooldownChecker checker("banner", 7, 8);
  EXPECT_FALSE(checker.IsPurchasable());
  bool unlocked = false;
  auto listening = checker.Register([&](bool purchasable) { unlocked = purchasable; });
  EXPECT_TRUE(RunUntil([&] { return unlocked; }, 60 * 60));
  EXPECT_GE(clock.UtcNow(), At(10, 7, 0));
  EXPECT_FALSE(checker.GetTimeLeft());
}

TEST_F(CooldownTest, ALockThatEndedWhileTheGameWasClosedIsOpenAtOnce) {
  clock.SetUtcNow(At(10, 16, 0));
  // A stored end at 15:00, one hour before the current time.
  store.data.NewTimers["banner:anchored"] = {At(10, 15, 0).ToBinary()};
  BootWith(store);
  AnchoredCooldownChecker checker("banner", 7, 8);
  EXPECT_TRUE(checker.IsPurchasable());
}

TEST_F(CooldownTest, OutOfRangeSettingsAreClampedOrSwitchTheCooldownOff) {
  clock.SetUtcNow(At(10, 23, 10));
  BootWith(store);
  // Anchor hour 30 is clamped to 23. From 23:10 to the end of that one-hour slot at 24:00 is 50
  // minutes.
  AnchoredCooldownChecker late("late", 30, 1);
  late.Consume();
  // Anchored at 23:00, one-hour slots: locked until midnight.
  ASSERT_TRUE(late.GetTimeLeft());
  EXPECT_NEAR(late.GetTimeLeft()->TotalMinutes(), 50.0, 0.1);
  // An interval of zero or less has no slots, so Consume neither locks nor stores a timer.
  for (int interval : {0, -3}) {
    AnchoredCooldownChecker off("off", 7, interval);
    EXPECT_TRUE(off.IsPurchasable());
    off.Consume();
    EXPECT_TRUE(off.IsPurchasable());
    EXPECT_FALSE(off.GetTimeLeft());
  }
  EXPECT_EQ(store.data.NewTimers.count("off:anchored"), 0u);
}

TEST_F(CooldownTest, ACompositeIsPurchasableWhileAllItsChildrenAre) {
  clock.SetUtcNow(At(10, 14, 59));
  BootWith(store);
  // With no children nothing can object, so the answer is yes.
  CompositeChecker none({});
  EXPECT_TRUE(none.IsPurchasable());

  FreeTransactionChecker free;
  AnchoredCooldownChecker cooldown("summon", 7, 8);
  // A child listed twice and a null entry are both accepted.
  CompositeChecker both({&free, &cooldown, &free, nullptr});
  EXPECT_TRUE(both.IsPurchasable());
  cooldown.Consume();
  EXPECT_FALSE(both.IsPurchasable());
  EXPECT_TRUE(RunUntil([&] { return both.IsPurchasable(); }, 2 * 60 * 60));

  // The lock ended at 15:00, so this purchase locks until 23:00.
  cooldown.Consume();
  EXPECT_FALSE(both.IsPurchasable());
  // Takes the locked child out; after Recompute only the free one is left to decide.
  both.Remove(&cooldown);
  both.Recompute();
  EXPECT_TRUE(both.IsPurchasable());
  // The children belong to the test, and disposing the composite leaves them usable.
  both.Dispose();
  EXPECT_TRUE(free.IsPurchasable());
}

}  // namespace
