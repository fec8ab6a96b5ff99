#include "engine/event/Event.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using engine::Event;
using engine::Subscription;

TEST(Event, InvokeWalksASnapshotTakenWhenItStarts) {
  Event<int> event;
  std::vector<std::string> calls;
  Subscription b, late;
  Subscription a = event.Subscribe([&](int) {
    calls.push_back("a");
    b.Reset();  // removed during the invocation: still called by it
    late = event.Subscribe([&](int) { calls.push_back("late"); });
  });
  b = event.Subscribe([&](int) { calls.push_back("b"); });
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  calls.clear();
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "late"}));
}

TEST(Event, SubscriptionsUnsubscribeWhenTheyDieAndOutliveTheirEvent) {
  Subscription outlives;
  {
    Event<> event;
    int calls = 0;
    {
      Subscription s = event.Subscribe([&] { ++calls; });
      event.Invoke();
    }
    event.Invoke();
    EXPECT_EQ(calls, 1);
    outlives = event.Subscribe([] {});
    EXPECT_TRUE(outlives.Active());
  }
  EXPECT_FALSE(outlives.Active());
  outlives.Reset();  // the event is gone: nothing to do, nothing to crash
}

TEST(Event, AHandlerMayDestroyTheOwnerOfAnotherSubscription) {
  Event<> event;
  std::optional<Subscription> other;
  int calls = 0;
  Subscription first = event.Subscribe([&] { other.reset(); });
  other = event.Subscribe([&] { ++calls; });
  event.Invoke();
  event.Invoke();
  EXPECT_EQ(calls, 1);
}
