/*
 * Checks that a timed boost starts, keeps its end time, runs out and survives a restart. Each
 * Session puts a boost service on a timer manager over a store in memory, and a listener writes
 * the status changes into the fixture's vector. Building another Session from the saved text
 * stands for restarting the game, so whatever it knows must have come from the store.
 */
#include "game/core/time/TimedGlobalGameplayBoostService.h"

#include <gtest/gtest.h>

#include "game/core/time/TimerManager.h"
#include "game/core/time/TimerTestSupport.h"
#include "support/EngineTest.h"

namespace {

using engine::TimeSpan;
using testing_support::MemoryTimerStore;

struct Change {
  std::string id;
  bool active;
  engine::Transform* where;
};

class TimedGlobalGameplayBoostServiceTest : public testing_support::EngineTest {
 protected:
  TimedGlobalGameplayBoostServiceTest() {
    auto data = std::make_shared<ScriptableGlobalGameplayBoostData>();
    data->ID = "boost_speed";
    data->DurationInSeconds = 60;
    speed = data;
  }
  // A session: a timer manager over the store and the boost service on it.
  struct Session {
    Session(MemoryTimerStore& store, TimedGlobalGameplayBoostService::Boost boost, std::vector<Change>& changes)
        : timers(store), boosts({boost}, timers) {
      auto a = timers.InitializeAsync(nullptr);
      auto b = boosts.InitializeAsync(nullptr);
      // Subscribed after both initialisations, so a status change raised while they run would not
      // be recorded.
      subscription = boosts.OnActivationStatusChanged.Subscribe(
          [&changes](const ScriptableGlobalGameplayBoostData& d, bool active, engine::Transform* where) {
            changes.push_back({d.ID, active, where});
          });
    }
    // The member order matters: the service is built on the timer manager, so timers must be
    // constructed before boosts and destroyed after it.
    TimerManager timers;
    TimedGlobalGameplayBoostService boosts;
    engine::Subscription subscription;
  };
  void Run(Session& session, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frame();
      // The manager is told that 0 seconds have passed, so the countdown must follow the clock
      // that Frame moves.
      session.timers.Update(0);
    }
  }

  TimedGlobalGameplayBoostService::Boost speed;
  MemoryTimerStore store;
  std::vector<Change> changes;
};

TEST_F(TimedGlobalGameplayBoostServiceTest, ActivatingKeepsTheEndTimeAndRunningOutIsToldOnce) {
  Session session(store, speed, changes);
  EXPECT_EQ(session.boosts.TryGetTimer(speed), nullptr);
  auto* where = &engine::GameObject::Create("Button")->GetTransform();
  session.boosts.ActivateBoost(speed, where);
  auto timer = session.boosts.TryGetTimer(speed);
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->TimeLeft, TimeSpan::FromSeconds(60));
  EXPECT_EQ(timer->Tag, "boost_speed");
  engine::DateTime end = timer->EndTime;
  Run(session, 30);
  // The second activation, halfway through, is announced again but does not extend the boost. 30 s
  // and the next 32 s make 62 s, just past the unchanged end at 60 s.
  session.boosts.ActivateBoost(speed, where);
  EXPECT_EQ(session.boosts.TryGetTimer(speed)->EndTime, end);
  Run(session, 32);
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_TRUE(changes[0].active && changes[1].active);
  EXPECT_EQ(changes[1].where, where);
  EXPECT_FALSE(changes[2].active);
  EXPECT_EQ(changes[2].where, nullptr);
  EXPECT_EQ(session.boosts.TryGetTimer(speed), nullptr);
}

TEST_F(TimedGlobalGameplayBoostServiceTest, AnActiveBoostSurvivesARestartAndAnExpiredOneStaysQuiet) {
  std::string stored;
  {
    Session first(store, speed, changes);
    first.boosts.ActivateBoost(speed, nullptr);
    // Saved while the boost has its full 60 s. Both later sessions get their own store from this
    // text, so what the second does to its store cannot reach the third.
    stored = store.Stored();
  }
  changes.clear();
  {
    MemoryTimerStore later = MemoryTimerStore::FromStored(stored);
    Session second(later, speed, changes);
    ASSERT_NE(second.boosts.TryGetTimer(speed), nullptr);
    Run(second, 61);
    // A single entry means that restoring the boost announced no activation; only its end was
    // told.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FALSE(changes[0].active);
  }
  changes.clear();
  clock.Advance(120);  // the game was closed past the end time
  MemoryTimerStore closed = MemoryTimerStore::FromStored(stored);
  Session third(closed, speed, changes);
  EXPECT_EQ(third.boosts.TryGetTimer(speed), nullptr);
  Run(third, 2);
  EXPECT_TRUE(changes.empty());
}

}  // namespace
