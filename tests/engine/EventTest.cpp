/*
 * Checks what Event does when subscriptions or the event itself change while handlers run. A
 * Subscription owns its registration: resetting or destroying it removes the handler, and it turns
 * inactive when the event goes away. Invoke calls the handlers present when it started, so a
 * removal or addition takes effect from the next invocation, nested ones included.
 */
#include "engine/event/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using engine::Event;
using engine::Subscription;

TEST(Event, InvokeWalksASnapshotTakenWhenItStarts) {
  Event<int> event;
  std::vector<std::string> calls;
  // Declared before the handler that captures them by reference.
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
  // The handler replaces late again here. The old one is still called from the snapshot, while its
  // replacement has to wait for the next invocation, so "late" appears once.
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
  // The optional lets a handler destroy the Subscription object itself, not just reset it.
  std::optional<Subscription> other;
  int calls = 0;
  Subscription first = event.Subscribe([&] { other.reset(); });
  other = event.Subscribe([&] { ++calls; });
  event.Invoke();
  event.Invoke();
  // The first invocation still reaches the removed handler; the second does not.
  EXPECT_EQ(calls, 1);
}

TEST(Event, ANestedInvocationSkipsWhatWasRemovedBeforeItStarted) {
  Event<int> event;
  std::vector<std::string> calls;
  Subscription b;
  Subscription a = event.Subscribe([&](int depth) {
    calls.push_back("a" + std::to_string(depth));
    // Only the outer call recurses, so the nesting stops at depth 1.
    if (depth == 0) {
      b.Reset();
      event.Invoke(1);
    }
  });
  b = event.Subscribe([&](int depth) { calls.push_back("b" + std::to_string(depth)); });
  event.Invoke(0);
  // The outer call still reaches b, removed during it; the inner one, started after, does not.
  EXPECT_EQ(calls, (std::vector<std::string>{"a0", "a1", "b0"}));
  EXPECT_EQ(event.Count(), 1u);
}

// The event is deleted while its own Invoke is still on the stack, so the handlers being walked
// have to outlive it.
TEST(Event, AHandlerMayClearOrDestroyItsEvent) {
  auto event = std::make_unique<Event<>>();
  int later = 0;
  Subscription first = event->Subscribe([&] {
    event->Clear();
    event.reset();
  });
  Subscription second = event->Subscribe([&] { ++later; });
  event->Invoke();
  EXPECT_EQ(later, 1);  // it was subscribed when the invocation started
  EXPECT_FALSE(second.Active());
}

TEST(Event, AnEventNobodySubscribedToIsEmptyAndStillTakesSubscribers) {
  Event<int> event;
  EXPECT_TRUE(event.Empty());
  EXPECT_EQ(event.Count(), 0u);
  // With no subscribers, Invoke and Clear do nothing and leave the event usable.
  event.Invoke(1);
  event.Clear();
  int got = 0;
  Subscription s = event.Subscribe([&](int value) { got = value; });
  event.Invoke(2);
  EXPECT_EQ(got, 2);
  EXPECT_EQ(event.Count(), 1u);
}
