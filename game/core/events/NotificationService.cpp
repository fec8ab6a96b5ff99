/*
 * Delivers each post to the event's own callbacks and then to the global ones, all on the poster's
 * stack. Subscribers are grouped by event address, and each group tracks how many walks are
 * running over it, so that callbacks can subscribe, unsubscribe or post again while it is being
 * walked. InitializeAsync must run before Subscribe can register anything.
 */
#include "game/core/events/NotificationService.h"

#include "game/kernel/ContextLookup.h"

// One event's callbacks. An entry removed during a walk is cleared in place
// and the list is compacted when the outermost walk ends.
class NotificationService::Subscribers final : public engine::detail::EventCore {
 public:
  Subscribers() { entries_.reserve(kCapacity); }

  uint64_t Add(Callback callback) {
    // Ids start at 1, which leaves 0 free to mark a removed entry.
    entries_.push_back({++nextId_, std::make_shared<Callback>(std::move(callback))});
    return nextId_;
  }

  void Remove(uint64_t id) override {
    for (auto& entry : entries_) {
      if (entry.id != id) continue;
      entry.callback.reset();
      // Clearing the id keeps a second Remove from matching the entry again and counting it twice.
      entry.id = 0;
      ++removed_;
    }
    Compact();
  }

  void Invoke(const NotificationEventData& payload) {
    const size_t count = entries_.size();  // later subscribers wait for the next post
    Walk walk(*this);
    for (size_t i = 0; i < count; ++i) {
      // Holding the callback keeps it alive if it unsubscribes itself.
      if (std::shared_ptr<Callback> callback = entries_[i].callback) (*callback)(payload);
    }
  }

 private:
  struct Entry {
    uint64_t id;
    std::shared_ptr<Callback> callback;
  };
  // Counts nested walks; as a destructor does the closing, the count is also restored when a
  // callback throws.
  struct Walk {
    explicit Walk(Subscribers& s) : s(s) { ++s.walking_; }
    ~Walk() {
      --s.walking_;
      s.Compact();
    }
    Subscribers& s;
  };
  void Compact() {
    // Erasing during a walk would shift entries under its index, so the outermost walk does it on
    // ending.
    if (walking_ > 0 || removed_ == 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.callback; });
    removed_ = 0;
  }

  std::vector<Entry> entries_;
  uint64_t nextId_ = 0;
  int32_t walking_ = 0;
  size_t removed_ = 0;
};

NotificationService::NotificationService() = default;
NotificationService::~NotificationService() = default;

engine::Task<> NotificationService::InitializeAsync(IInitializeData*) {
  // A repeated call keeps the existing table and its subscribers.
  if (!_notificationSettings) {
    _notificationSettings = std::make_unique<std::unordered_map<const NotificationEvent*, std::shared_ptr<Subscribers>>>();
    _notificationSettings->reserve(kCapacity);
  }
  IsInitialized_ = true;
  co_return;
}

engine::Subscription NotificationService::Subscribe(const NotificationEvent& event, Callback callback) {
  if (!_notificationSettings) return {};
  auto& list = (*_notificationSettings)[&event];
  if (!list) list = std::make_shared<Subscribers>();
  uint64_t id = list->Add(std::move(callback));
  return engine::Subscription(list, id);
}

void NotificationService::SubscribeGlobal(GlobalCallback callback) {
  _globalNotification.push_back(std::move(callback));
}

void NotificationService::Notify(const NotificationEvent& event, NotificationEventData payload) {
  // A payload never written or flushed is replaced whole, including its Notification pointer.
  if (!payload.IsValid()) payload = NotificationEventData{};
  // The tag lands in the map shared with the poster's copy, so posting the same payload again
  // overwrites it.
  payload.SetValue(NotificationTag, event.Name);
  if (_notificationSettings) {
    auto it = _notificationSettings->find(&event);
    if (it != _notificationSettings->end()) {
      std::shared_ptr<Subscribers> list = it->second;  // alive even if the walk clears the table
      list->Invoke(payload);
    }
  }
  const size_t count = _globalNotification.size();
  for (size_t i = 0; i < count; ++i) _globalNotification[i](event, payload);
}

namespace NotificationEventExtensions {

NotificationService* GetNotificationService() {
  return ContextLookup::Find<NotificationService>();
}

}  // namespace NotificationEventExtensions
