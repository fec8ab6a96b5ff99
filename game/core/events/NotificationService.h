#pragma once
// The game's synchronous event bus. `Notify` runs every callback subscribed to
// the event, in subscription order, then every global callback, before it
// returns. A post made from inside a callback is dispatched completely, depth
// first, before the outer walk goes on. An exception thrown by a callback
// leaves `Notify` at once and reaches the poster.
//
// Changes during a walk are well defined: a callback subscribed during a post
// is first called by the next post; one unsubscribed during a post is not
// called after that moment. The walk indexes the live list (no copy, so a post
// allocates nothing); removed entries are cleared in place and compacted once
// no walk of that list is running.
//
// Subscriptions are handles: `Subscribe` returns a Subscription that
// unsubscribes when reset or destroyed, so a subscriber that keeps its
// subscriptions as members leaves the bus when it dies. Before
// `InitializeAsync` there is no subscriber table: `Subscribe` returns an empty
// handle and `Notify` reaches only the global callbacks.
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/event/Event.h"
#include "game/kernel/Interfaces.h"
#include "game/core/events/NotificationEvent.h"
#include "game/core/events/NotificationEventData.h"

class NotificationService final : public Interfaces::IService {
 public:
  using Callback = std::function<void(NotificationEventData)>;
  using GlobalCallback = std::function<void(const NotificationEvent&, NotificationEventData)>;

  // The payload key under which every post carries the event's name.
  static constexpr const char* NotificationTag = "NotificationEvent";
  // Room reserved in the subscriber table and in each event's list.
  static constexpr size_t kCapacity = 1000;

  NotificationService();
  ~NotificationService() override;

  std::string Name() const override { return "NotificationService"; }
  bool IsInitialized() const override { return IsInitialized_; }
  engine::Task<> InitializeAsync(IInitializeData* data) override;

  [[nodiscard]] engine::Subscription Subscribe(const NotificationEvent& event, Callback callback);
  void UnSubscribe(engine::Subscription& subscription) { subscription.Reset(); }
  // Receives every post. There is no way to leave the global chain.
  void SubscribeGlobal(GlobalCallback callback);
  void Notify(const NotificationEvent& event, NotificationEventData payload = {});

 private:
  class Subscribers;
  std::unique_ptr<std::unordered_map<const NotificationEvent*, std::shared_ptr<Subscribers>>> _notificationSettings;
  // A deque keeps every callback in place while a walk calls it, even when
  // the callback adds another.
  std::deque<GlobalCallback> _globalNotification;
  bool IsInitialized_ = false;
};

namespace NotificationEventExtensions {
// The bus of the current game context; null when there is no context.
NotificationService* GetNotificationService();
}  // namespace NotificationEventExtensions
