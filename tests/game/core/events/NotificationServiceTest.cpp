/*
 * Checks the event bus and its payload. Notify runs synchronously: first the subscribers of that
 * event in the order they subscribed, then the global callbacks, with one set of values visible to
 * all of them. Subscribe returns a handle that ends the subscription when reset, and it works
 * after InitializeAsync has been called, while global callbacks work before it too. The last
 * fixture finds the bus through a booted context.
 */
#include "game/core/events/NotificationService.h"

#include <gtest/gtest.h>

#include "game/core/events/NotificationEvents.h"

namespace {

class NotificationServiceTest : public ::testing::Test {
 protected:
  // Without this call Subscribe returns an inactive handle and the callbacks are never reached, as
  // the before-init test shows.
  void SetUp() override { auto init = bus.InitializeAsync(nullptr); }
  NotificationService bus;
};

TEST_F(NotificationServiceTest, ADefaultPayloadArrivesValidWithTheEventName) {
  std::vector<std::string> seen;
  // Notify is called without a payload below, yet the callback gets a valid one with a single
  // attribute, the name of the event.
  auto s = bus.Subscribe(NotificationGameplay::GameWon, [&](NotificationEventData data) {
    EXPECT_TRUE(data.IsValid());
    EXPECT_EQ(data.GetAttributes(), std::vector<std::string>{"NotificationEvent"});
    seen.push_back(data.GetValue<std::string>("NotificationEvent"));
  });
  bus.Notify(NotificationGameplay::GameWon);
  EXPECT_EQ(seen, std::vector<std::string>{"GameWon"});
}

TEST_F(NotificationServiceTest, SubscribersThenGlobalCallbacksRunInOrder) {
  std::vector<std::string> order;
  auto a = bus.Subscribe(NotificationMeta::RVWatched, [&](NotificationEventData) { order.push_back("a"); });
  auto b = bus.Subscribe(NotificationMeta::RVWatched, [&](NotificationEventData) { order.push_back("b"); });
  // Global callbacks also receive the event itself, since they are not tied to one and must tell
  // events apart.
  bus.SubscribeGlobal([&](const NotificationEvent& e, NotificationEventData) { order.push_back("g1:" + e.Name); });
  bus.SubscribeGlobal([&](const NotificationEvent&, NotificationEventData) { order.push_back("g2"); });
  bus.Notify(NotificationMeta::RVWatched);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "g1:RVWatched", "g2"}));
  // A global callback receives events nobody subscribed to.
  order.clear();
  bus.Notify(NotificationMeta::GearRankUp);
  EXPECT_EQ(order, (std::vector<std::string>{"g1:GearRankUp", "g2"}));
}

TEST_F(NotificationServiceTest, EventsOfTheSameNameKeepSeparateSubscribers) {
  int gameplay = 0, meta = 0;
  auto g = bus.Subscribe(NotificationGameplay::GearUnlocked, [&](NotificationEventData) { ++gameplay; });
  // A second event object that compares equal to the first one. Its counter must stay at 0,
  // because subscribers are kept per event object.
  auto m = bus.Subscribe(NotificationMeta::NewGearUnlocked, [&](NotificationEventData) { ++meta; });
  bus.Notify(NotificationGameplay::GearUnlocked);
  EXPECT_EQ(gameplay, 1);
  EXPECT_EQ(meta, 0);
  // Equals is true for different event objects here, so it cannot tell which subscriber list an
  // event has.
  EXPECT_TRUE(NotificationGameplay::GearUnlocked.Equals(&NotificationMeta::NewGearUnlocked));
  EXPECT_TRUE(NotificationGameplay::WaveStarted.Equals(&NotificationMeta::GameStarted));
  EXPECT_FALSE(NotificationGameplay::GearUnlocked.Equals(nullptr));
}

TEST_F(NotificationServiceTest, AValueWrittenByOneCallbackIsSeenByTheNext) {
  int seen = -1;
  // The payload is passed by value, but copies share one map of values, so the 7 written here
  // reaches the next callback.
  auto writer = bus.Subscribe(NotificationGameplay::EntityKilled, [](NotificationEventData d) { d.SetValue("x", 7); });
  auto reader = bus.Subscribe(NotificationGameplay::EntityKilled,
                              [&](NotificationEventData d) { seen = d.GetValue<int>("x"); });
  bus.Notify(NotificationGameplay::EntityKilled);
  EXPECT_EQ(seen, 7);
}

TEST_F(NotificationServiceTest, PostsAreReentrantAndDepthFirst) {
  std::vector<std::string> order;
  auto outer = bus.Subscribe(NotificationGameplay::WaveFinished, [&](NotificationEventData) {
    order.push_back("outer");
    // The nested post runs to its end inside this call, so "inner" is recorded before the walk of
    // the outer event reaches "after".
    bus.Notify(NotificationGameplay::StarEarned);
  });
  auto after = bus.Subscribe(NotificationGameplay::WaveFinished, [&](NotificationEventData) { order.push_back("after"); });
  auto inner = bus.Subscribe(NotificationGameplay::StarEarned, [&](NotificationEventData) { order.push_back("inner"); });
  bus.Notify(NotificationGameplay::WaveFinished);
  EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner", "after"}));
}

// A callback that subscribes or unsubscribes during a post of its own event:
// a new subscriber waits for the next post, a removed one is not called again.
TEST_F(NotificationServiceTest, ChangesDuringAWalkAreWellDefined) {
  std::vector<std::string> order;
  // Declared ahead of `first`, whose callback captures both by reference and changes them during
  // the post.
  engine::Subscription second, added;
  auto first = bus.Subscribe(NotificationGameplay::TookDamage, [&](NotificationEventData) {
    order.push_back("first");
    // Resets a subscriber that the running walk has not reached yet. It must be skipped, so
    // "second" is never recorded.
    second.Reset();
    // Subscribes once: in the second post the handle is active, so the callback that is already
    // there is kept and runs.
    if (!added.Active())
      added = bus.Subscribe(NotificationGameplay::TookDamage, [&](NotificationEventData) { order.push_back("added"); });
  });
  second = bus.Subscribe(NotificationGameplay::TookDamage, [&](NotificationEventData) { order.push_back("second"); });
  bus.Notify(NotificationGameplay::TookDamage);
  EXPECT_EQ(order, std::vector<std::string>{"first"});
  order.clear();
  bus.Notify(NotificationGameplay::TookDamage);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "added"}));
  // After an unsubscription the callback no longer runs.
  order.clear();
  // If `first` subscribes `added` again during the next post, that new callback has to wait for a
  // later one, so "first" stays alone either way.
  bus.UnSubscribe(added);
  bus.Notify(NotificationGameplay::TookDamage);
  EXPECT_EQ(order, std::vector<std::string>{"first"});
}

TEST_F(NotificationServiceTest, AThrowingCallbackStopsThePost) {
  bool laterCalled = false, globalCalled = false;
  auto thrower = bus.Subscribe(NotificationGameplay::Revive, [](NotificationEventData) { throw std::runtime_error("x"); });
  auto later = bus.Subscribe(NotificationGameplay::Revive, [&](NotificationEventData) { laterCalled = true; });
  bus.SubscribeGlobal([&](const NotificationEvent&, NotificationEventData) { globalCalled = true; });
  // The exception leaves Notify and reaches the poster. The remaining subscribers and the global
  // callbacks are skipped.
  EXPECT_THROW(bus.Notify(NotificationGameplay::Revive), std::runtime_error);
  EXPECT_FALSE(laterCalled);
  EXPECT_FALSE(globalCalled);
  // The list is usable afterwards.
  thrower.Reset();
  // With the throwing callback removed, this post reaches `later`, so the aborted walk left
  // nothing behind that blocks the event.
  bus.Notify(NotificationGameplay::Revive);
  EXPECT_TRUE(laterCalled);
}

TEST(NotificationServiceBeforeInitTest, OnlyGlobalCallbacksAreReached) {
  // A bus of its own, since the fixture would have initialised it.
  NotificationService bus;
  int single = 0, global = 0;
  auto s = bus.Subscribe(NotificationGameplay::GameLost, [&](NotificationEventData) { ++single; });
  // Subscribing too early does not throw; the inactive handle is the one sign that the callback
  // will not be called.
  EXPECT_FALSE(s.Active());
  bus.SubscribeGlobal([&](const NotificationEvent&, NotificationEventData) { ++global; });
  bus.Notify(NotificationGameplay::GameLost);
  EXPECT_EQ(single, 0);
  EXPECT_EQ(global, 1);
}

TEST(NotificationEventDataTest, ReadsGiveDefaultsAndWrongTypesFail) {
  NotificationEventData data;
  EXPECT_FALSE(data.IsValid());
  // Reading a missing key gives the type's default and does not add the key, so the attribute list
  // is still empty afterwards.
  EXPECT_EQ(data.GetValue<int>("missing"), 0);
  EXPECT_EQ(data.GetValue<std::string>("missing"), "");
  EXPECT_TRUE(data.GetAttributes().empty());
  data.SetValue("count", 3);
  // A string literal is stored so that it can be read back as std::string.
  data.SetValue("name", "gear");
  // A null pointer is a stored value like the others and counts as one of the three attributes
  // below.
  data.SetValue("owner", static_cast<NotificationEvent*>(nullptr));
  EXPECT_EQ(data.GetValue<std::string>("name"), "gear");
  EXPECT_EQ(data.GetValue<const NotificationEvent*>("absent"), nullptr);
  EXPECT_EQ(data.GetValue<NotificationEvent*>("owner"), nullptr);
  // The stored type must match exactly: an int is not converted to float. A missing key gives a
  // default, a wrong type throws.
  EXPECT_THROW(data.GetValue<float>("count"), engine::InvalidCast);
  EXPECT_EQ(data.AttributesAmount(), 3u);
  // A copy shares the map but keeps its own key list.
  NotificationEventData copy = data;
  copy.SetValue("extra", true);
  EXPECT_TRUE(data.GetValue<bool>("extra"));
  EXPECT_EQ(data.AttributesAmount(), 3u);
  EXPECT_EQ(copy.AttributesAmount(), 4u);
  // Flushing empties the shared map, so the copy loses its values too and reads 0 for "count". The
  // flushed payload still counts as valid.
  data.FlushData();
  EXPECT_TRUE(data.IsValid());
  EXPECT_EQ(data.AttributesAmount(), 0u);
  EXPECT_EQ(copy.GetValue<int>("count"), 0);
}

TEST(NotificationEventTest, ABlankNameBecomesAUniqueGuid) {
  NotificationEvent a("  "), b("");
  // A GUID has 32 hex digits and 4 hyphens, 36 characters. Index 14 follows 8 digits, a hyphen, 4
  // digits and a hyphen, and holds the version, 4 for random ones.
  EXPECT_EQ(a.Name.size(), 36u);
  EXPECT_EQ(a.Name[14], '4');
  EXPECT_NE(a.Name, b.Name);
  EXPECT_FALSE(a.Equals(&b));
}

}  // namespace

#include "game/core/CoreTestContext.h"

namespace {

// Uses the core services fixture because these checks need a context, which the plain fixture
// above does not have.
class NotificationRegistryTest : public testing_support::CoreServicesTest {};

TEST_F(NotificationRegistryTest, TheContextsBusIsFoundAndNoneWithoutAContext) {
  // Without a context this gives null, unlike the remote configuration extension, which throws, so
  // callers have to check the pointer.
  EXPECT_EQ(NotificationEventExtensions::GetNotificationService(), nullptr);
  CreateContext([](Services::ServiceLocator& services) { services.Add(std::make_unique<NotificationService>()); });
  ASSERT_TRUE(Boot());
  NotificationService* bus = NotificationEventExtensions::GetNotificationService();
  ASSERT_NE(bus, nullptr);
  // The test does not initialise the bus itself; the boot has done it, which is why Subscribe
  // works below.
  EXPECT_TRUE(bus->IsInitialized());
  int calls = 0;
  auto s = bus->Subscribe(NotificationMeta::AppLaunched, [&](NotificationEventData) { ++calls; });
  bus->Notify(NotificationMeta::AppLaunched);
  EXPECT_EQ(calls, 1);
}

}  // namespace
