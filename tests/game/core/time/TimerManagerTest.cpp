/*
 * Drives the timer manager frame by frame and checks when callbacks come, what is saved and what a
 * new session restores. The fixture's Run advances the clock and then ticks the manager, and the
 * store in memory lets a test look at the saved entries or hand their text to a second manager as
 * a restart. One test adds a local time server to separate network time from the device clock. The
 * last tests go through a booted service context, or none at all, and do not call the manager
 * directly.
 */
#include "game/core/time/TimerManager.h"

#include <gtest/gtest.h>

#include "engine/net/LocalHttpServer.h"
#include "game/core/CoreTestContext.h"
#include "game/core/time/Realtime.h"
#include "game/core/time/TimerTestSupport.h"
#include "game/sdk/AccessProcess.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::LogLevel;
using engine::TimeSpan;
using testing_support::MemoryTimerStore;

class TimerManagerTest : public testing_support::EngineTest {
 protected:
  // Runs `seconds` of frames at 60 frames per second, ticking the manager as
  // the context's update loop does.
  void Run(TimerManager& manager, double seconds) {
    // The added 0.5 rounds to the nearest whole frame, so 1.1 s gives 66 frames even if the
    // product lands just below 66.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      // The frame comes before the tick, because the tick must see the new time and the delta that
      // belongs to it.
      Frame();
      manager.Update(engine::Time::deltaTime());
    }
  }
  // The tests use the manager right after this call, so they depend on initialisation being
  // complete when it returns.
  static void Init(TimerManager& manager) { auto done = manager.InitializeAsync(nullptr); }

  MemoryTimerStore store;
};

TEST_F(TimerManagerTest, ATenSecondTimerTicksEverySecondAndCompletesOnce) {
  TimerManager manager(store);
  Init(manager);
  std::vector<std::string> events;
  double completedAt = 0;
  auto timer = manager.New(TimeSpan::FromSeconds(10), "chest");
  // IsComplete is read inside the callback to tell the last update from the earlier ones. The
  // final tick sends an update first and the completion after it.
  timer->OnUpdate([&](Timer& t) { events.push_back(t.IsComplete() ? "update-done" : "update"); })
      .OnComplete([&](Timer&) {
        events.push_back("complete");
        completedAt = clock.RealSeconds();
      });
  EXPECT_EQ(timer->Id, 1);
  EXPECT_EQ(store.data.NewTimers.count("chest"), 1u);
  Run(manager, 12);
  // Ticks come at most once a second, so the completion may trail the end time by up to a second
  // and a frame. That gives the window from 10 s to just over 11 s.
  EXPECT_GE(completedAt, 10.0);
  EXPECT_LT(completedAt, 11.0 + 1.0 / 60);
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(std::count(events.begin(), events.end(), "update"), 9);  // at most one tick a second
  EXPECT_EQ(events[events.size() - 2], "update-done");
  EXPECT_EQ(events.back(), "complete");
  EXPECT_TRUE(timer->IsComplete());
  EXPECT_EQ(timer->TimeLeft, TimeSpan::Zero());
  // Forgotten, with its saved entry.
  EXPECT_EQ(manager.RunningCount(), 0u);
  EXPECT_EQ(store.data.NewTimers.count("chest"), 0u);
  std::shared_ptr<Timer> found;
  EXPECT_FALSE(manager.TryGet("chest", found));
}

TEST_F(TimerManagerTest, TimersCompleteInTheOrderOfTheirEndTimes) {
  TimerManager manager(store);
  Init(manager);
  std::vector<std::string> order;
  // The timers are created as c, a, b with ends at 5, 2 and 3 s, so neither the order of creation
  // nor its reverse gives the expected a, b, c.
  for (auto [tag, seconds] : {std::pair{"c", 5}, {"a", 2}, {"b", 3}})
    manager.New(TimeSpan::FromSeconds(seconds), tag)->OnComplete([&order](Timer& t) { order.push_back(t.Tag); });
  Run(manager, 7);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(TimerManagerTest, ACallbackRemovingOtherTimersDuringATickIsSafe) {
  TimerManager manager(store);
  Init(manager);
  int othersCompleted = 0;
  auto first = manager.New(TimeSpan::FromSeconds(20), "other1");
  first->OnComplete([&](Timer&) { ++othersCompleted; });
  // The sweeper ends first and, from inside the manager's own walk, removes one timer created
  // before it and one created after it, then adds a third. The walk must cope with its list
  // shrinking and growing around the current timer.
  manager.New(TimeSpan::FromSeconds(1), "sweeper")->OnComplete([&](Timer&) {
    manager.RemoveTimer("other1");
    manager.RemoveTimer("other2");
    manager.New(TimeSpan::FromSeconds(1), "late");
  });
  manager.New(TimeSpan::FromSeconds(20), "other2");
  Run(manager, 3);
  // Removing a timer is not completing it, so the callback of other1 stays silent.
  EXPECT_EQ(othersCompleted, 0);
  std::shared_ptr<Timer> found;
  EXPECT_FALSE(manager.TryGet("other1", found));
  EXPECT_FALSE(manager.TryGet("late", found));  // created in the walk, ticked and done by now
  EXPECT_EQ(manager.RunningCount(), 0u);
}

TEST_F(TimerManagerTest, LookupsAndRemovalWithoutCallbacks) {
  TimerManager manager(store);
  Init(manager);
  auto untagged = manager.New(TimeSpan::FromSeconds(30));
  manager.New(TimeSpan::FromSeconds(30));
  auto offer = manager.New(TimeSpan::FromSeconds(30), "offer");
  bool called = false;
  offer->OnComplete([&](Timer&) { called = true; });
  std::shared_ptr<Timer> found;
  ASSERT_TRUE(manager.TryGet("", found));
  EXPECT_EQ(found, untagged);
  EXPECT_TRUE(manager.RemoveTimer("offer"));
  EXPECT_FALSE(manager.RemoveTimer("offer"));
  // Empty although two timers created without a tag are still running: only tagged timers are
  // saved.
  EXPECT_TRUE(store.data.NewTimers.empty());
  // 31 s pass the offer's end, so a removed timer that was still being ticked would call back
  // here.
  Run(manager, 31);
  EXPECT_FALSE(called);
  // Equality is by id and tag.
  EXPECT_EQ(Timer(DateTime(), TimeSpan(), "x", 4), Timer(DateTime(), TimeSpan(10), "x", 4));
  EXPECT_FALSE(Timer(DateTime(), TimeSpan(), "x", 4) == Timer(DateTime(), TimeSpan(), "y", 4));
}

TEST_F(TimerManagerTest, AnExpiredSavedTimerIsNotStartedAndRaisesNothing) {
  // The three entries are treated differently: one already past is not started but stays saved,
  // one with 50 s left is started, and one whose value is not a valid time is logged and erased.
  store.data.NewTimers["gone"] = {clock.UtcNow().AddSeconds(-5).ToBinary()};
  store.data.NewTimers["running"] = {clock.UtcNow().AddSeconds(50).ToBinary()};
  store.data.NewTimers["corrupt"] = {0x3FFFFFFFFFFFFFFF};
  TimerManager manager(store);
  Init(manager);
  std::shared_ptr<Timer> found;
  EXPECT_FALSE(manager.TryGet("gone", found));
  EXPECT_EQ(store.data.NewTimers.count("gone"), 1u);  // kept until the tag is used again
  ASSERT_TRUE(manager.TryGet("running", found));
  EXPECT_EQ(found->TimeLeft, TimeSpan::FromSeconds(50));
  EXPECT_EQ(manager.RunningCount(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "dropping the saved timer 'corrupt'"));
  EXPECT_EQ(store.data.NewTimers.count("corrupt"), 0u);
}

TEST_F(TimerManagerTest, OldEntriesAreConvertedAndNewOnesStillStart) {
  // Builds an entry in the old form, JSON text with both times as strings. The raw string literals
  // let its quotes stand unescaped.
  auto entry = [](const char* tag, const std::string& start, const std::string& end) {
    return std::string(R"({"<SaveTag>k__BackingField":")") + tag + R"(","<TimerStartString>k__BackingField":")" + start +
           R"(","<TimerEndString>k__BackingField":")" + end + R"("})";
  };
  const std::string start = clock.UtcNow().ToRoundTripString();
  // Two entries are unusable, one for its end time and one for not being JSON, and one has run
  // out. None of them may hold up the rest: the old map ends up empty, and daily and boost are the
  // two timers that run.
  store.data.AllTimers["broken"] = entry("broken", start, "not a date");
  store.data.AllTimers["daily"] = entry("daily", start, clock.UtcNow().AddHours(2).ToRoundTripString());
  store.data.AllTimers["garbage"] = "{not json";
  store.data.AllTimers["done"] = entry("done", start, clock.UtcNow().AddHours(-2).ToRoundTripString());
  store.data.NewTimers["boost"] = {clock.UtcNow().AddMinutes(5).ToBinary()};
  TimerManager manager(store);
  Init(manager);
  EXPECT_TRUE(store.data.AllTimers.empty());
  std::shared_ptr<Timer> daily, boost, broken;
  ASSERT_TRUE(manager.TryGet("daily", daily));
  EXPECT_EQ(daily->TimeLeft, TimeSpan::FromHours(2));
  EXPECT_FALSE(manager.TryGet("broken", broken));
  ASSERT_TRUE(manager.TryGet("boost", boost));
  EXPECT_EQ(manager.RunningCount(), 2u);
  // Converted entries keep the unspecified kind; readers take them as UTC.
  EXPECT_EQ(store.data.NewTimers["daily"].EndTime >> 62, 0);
  // Shifting by 62 leaves the top two bits, which hold the kind of the saved time: 1 is UTC and 0
  // is unspecified.
  EXPECT_EQ(store.data.NewTimers["boost"].EndTime >> 62, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "dropping the old saved timer 'garbage'"));
  EXPECT_GE(store.saves, 1);
}

TEST_F(TimerManagerTest, ARestartRestoresTheEndTimeWithANewId) {
  std::string stored;
  DateTime end;
  {
    TimerManager manager(store);
    Init(manager);
    // This timer takes the first id and is lost at the restart, where the cooldown becomes number
    // 1. An id therefore holds only within one session, and the tag is what carries a timer over.
    manager.New(TimeSpan::FromSeconds(5));  // unsaved
    auto timer = manager.New(TimeSpan::FromMinutes(10), "cooldown");
    end = timer->EndTime;
    // 60 s of the 10 minutes pass before the restart, so 9 minutes must be left. A timer started
    // afresh from its full length would show 10.
    Run(manager, 60);
    stored = store.Stored();
  }
  MemoryTimerStore later = MemoryTimerStore::FromStored(stored);
  TimerManager manager(later);
  Init(manager);
  std::shared_ptr<Timer> timer;
  ASSERT_TRUE(manager.TryGet("cooldown", timer));
  EXPECT_EQ(timer->Id, 1);
  EXPECT_EQ(timer->EndTime, end);
  EXPECT_EQ(timer->TimeLeft, TimeSpan::FromMinutes(9));
  EXPECT_EQ(manager.RunningCount(), 1u);
}

// With the network clock reachable, moving the device clock between two
// sessions changes no remaining time.
TEST_F(TimerManagerTest, MovingTheDeviceClockAcrossARestartChangesNothing) {
  // Atomic because the server's handler reads it while the test moves it forward.
  std::atomic<int64_t> networkSeconds = DateTime(2026, 5, 1, 8, 0, 0, DateTimeKind::Utc).ToUnixTimeSeconds();
  testing_support::LocalHttpServer network;
  network.server.Get("/", [&](const httplib::Request&, httplib::Response& res) {
    time_t t = networkSeconds.load();
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", std::gmtime(&t));
    res.set_header("Date", text);
  });
  network.Start();
  // Frames of zero length let the answer arrive without moving the test clock. The limit is taken
  // from the machine's own steady clock, so the wait ends after 10 s even if no answer comes.
  auto synchronise = [&] {
    RealTimeSource::Settings settings;
    settings.hosts = {"http://127.0.0.1:" + std::to_string(network.Port())};
    Realtime::Configure(settings);
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Realtime::IsInitialized() && std::chrono::steady_clock::now() < limit) Frame(0);
    ASSERT_TRUE(Realtime::IsInitialized());
  };
  synchronise();
  std::string stored;
  {
    TimerManager manager(store);
    Init(manager);
    manager.New(TimeSpan::FromHours(3), "offer");
    stored = store.Stored();
  }
  // The game is closed for an hour while the player moves the phone's clock
  // a day ahead.
  engine::ResetEngine();
  // Set again after the reset so that the new session runs on the test clock.
  engine::Time::SetClock(&clock);
  clock.Advance(3600);
  // The device clock is now 25 hours further on, the network only 1. By network time 3 h - 1 h = 2
  // h remain, while by the device clock the offer would have ended 22 hours ago.
  clock.SetUtcNow(clock.UtcNow().AddDays(1));
  networkSeconds += 3600;
  Frame(0);  // the new session's first frame reads the clock
  synchronise();
  MemoryTimerStore later = MemoryTimerStore::FromStored(stored);
  TimerManager manager(later);
  Init(manager);
  std::shared_ptr<Timer> offer;
  ASSERT_TRUE(manager.TryGet("offer", offer));
  EXPECT_EQ(offer->TimeLeft, TimeSpan::FromHours(2));
  engine::ResetEngine();  // closes the clock's connection before the server stops
}

TEST_F(TimerManagerTest, CheatsActOnlyBehindTheTesterGate) {
  TimerManager manager(store);
  Init(manager);
  auto timer = manager.New(TimeSpan::FromHours(1), "t");
  DateTime end = timer->EndTime;
  // No trusted user is set at this point, so both cheats must leave the timer as it is.
  timer->CheatMoveEndTime(TimeSpan::FromHours(1));
  manager.CheatClearAllTimers();
  EXPECT_EQ(timer->EndTime, end);
  EXPECT_EQ(manager.RunningCount(), 1u);
#ifdef BRASSMOOR_DEBUG_TOOLS
  engine::ResetEngine();
  engine::Time::SetClock(&clock);
  // Set before the second manager is created, so that the cheats refused above now take effect.
  AccessProcess::SetTrustedUser(true);
  TimerManager tester(store);
  Init(tester);
  bool done = false;
  tester.New(TimeSpan::FromHours(1), "t")->OnComplete([&](Timer&) { done = true; });
  // Moving a timer of 1 hour on by 2 hours puts its end in the past. The 1.1 s of frames that
  // follow leave room for a tick, which is what completes it.
  tester.CheatProgressTimer(TimeSpan::FromHours(2));
  Run(tester, 1.1);
  EXPECT_TRUE(done);
  tester.New(TimeSpan::FromHours(1), "u");
  tester.CheatClearAllTimers();
  EXPECT_EQ(tester.RunningCount(), 0u);
  EXPECT_TRUE(store.data.NewTimers.empty());
#endif
}

class TimerRegistryTest : public testing_support::CoreServicesTest {
 protected:
  MemoryTimerStore store;
};

// The test never calls Update itself, so the callback can come only if the registry ticks the
// manager. Timer::New and Timer::TryGet are given no manager and must find the booted one.
TEST_F(TimerRegistryTest, ABootedManagerServesTimerNewAndIsTickedByTheRegistry) {
  CreateContext([&](Services::ServiceLocator& services) { services.Add(std::make_unique<TimerManager>(store)); });
  ASSERT_TRUE(Boot());
  bool done = false;
  auto timer = Timer::New(2, "boot");
  timer->OnComplete([&](Timer&) { done = true; });
  std::shared_ptr<Timer> found;
  ASSERT_TRUE(Timer::TryGet("boot", found));
  EXPECT_EQ(found, timer);
  EXPECT_TRUE(RunUntil([&] { return done; }, 4 * 60));
}

TEST(TimerWithoutContextTest, TryGetIsFalse) {
  std::shared_ptr<Timer> timer;
  // Without a context there is no manager to ask, so the lookup reports that nothing was found and
  // leaves the pointer null.
  EXPECT_FALSE(Timer::TryGet("any", timer));
  EXPECT_EQ(timer, nullptr);
}

}  // namespace
