#pragma once
// Multicast events. `Subscribe` hands back a `Subscription` that unsubscribes
// when reset or destroyed, so an owner that keeps its subscriptions as members
// is unsubscribed when it dies.
//
// `Invoke` calls the handlers as they stood when it started: a handler may
// subscribe, unsubscribe or destroy anything during it (the event itself too).
// Handlers added during an invocation are first called by the next one;
// handlers removed during it are still called by it, exactly like a multicast
// delegate's invocation list. It does so without copying the list, so an
// invocation allocates nothing: every entry carries the stamps of its
// subscription and removal, an invocation calls the entries subscribed before
// it started and not removed before it started, and entries removed during an
// invocation are erased once the outermost one returns. The list is made at
// the first subscription: most events of a short-lived object never get one.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct EventCore {
  virtual ~EventCore() = default;
  virtual void Remove(uint64_t id) = 0;
};
}  // namespace detail

class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::EventCore> core, uint64_t id)
      : core_(std::move(core)), id_(id) {}
  Subscription(Subscription&& other) noexcept
      : core_(std::move(other.core_)), id_(std::exchange(other.id_, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      core_ = std::move(other.core_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (auto core = core_.lock(); core && id_) core->Remove(id_);
    core_.reset();
    id_ = 0;
  }
  bool Active() const { return id_ != 0 && !core_.expired(); }

 private:
  std::weak_ptr<detail::EventCore> core_;
  uint64_t id_ = 0;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Subscription Subscribe(Handler handler) {
    if (!core_) core_ = std::make_shared<Core>();
    uint64_t id = ++core_->nextId;
    core_->handlers.push_back({id, ++core_->stamp, 0, std::make_unique<Handler>(std::move(handler))});
    ++core_->live;
    return Subscription(core_, id);
  }

  void Invoke(Args... args) const {
    if (Empty()) return;
    std::shared_ptr<Core> core = core_;  // a handler may destroy the event
    const uint64_t start = ++core->stamp;
    const size_t count = core->handlers.size();  // later entries were subscribed during the call
    typename Core::Depth depth(*core);
    for (size_t i = 0; i < count; ++i) {
      const Entry& entry = core->handlers[i];
      if (entry.subscribed > start || (entry.removed != 0 && entry.removed < start)) continue;
      // The entry may move (a handler subscribing grows the list) but stays
      // until the outermost invocation ends, and the handler with it.
      Handler& handler = *entry.handler;
      handler(args...);
    }
  }

  bool Empty() const { return Count() == 0; }
  size_t Count() const { return core_ ? core_->live : 0; }
  void Clear() {
    if (core_) core_->RemoveIf([](const Entry&) { return true; });
  }

 private:
  struct Entry {
    uint64_t id;
    uint64_t subscribed;  // stamp of the subscription
    uint64_t removed;     // stamp of the removal; 0 while subscribed
    std::unique_ptr<Handler> handler;  // in place while the list moves around it
  };
  struct Core : detail::EventCore {
    std::vector<Entry> handlers;
    uint64_t nextId = 0;
    uint64_t stamp = 0;
    size_t live = 0;
    int32_t invoking = 0;
    bool removedDuringInvoke = false;

    // Counts nested invocations; the outermost one erases what was removed during it.
    struct Depth {
      Core& core;
      explicit Depth(Core& c) : core(c) { ++core.invoking; }
      ~Depth() {
        if (--core.invoking == 0 && core.removedDuringInvoke) {
          core.removedDuringInvoke = false;
          std::erase_if(core.handlers, [](const Entry& e) { return e.removed != 0; });
        }
      }
      Depth(const Depth&) = delete;
      Depth& operator=(const Depth&) = delete;
    };

    template <class Pred>
    void RemoveIf(Pred pred) {
      if (invoking == 0) {
        live -= std::erase_if(handlers, [&](const Entry& e) { return e.removed == 0 && pred(e); });
        return;
      }
      // Running invocations still call it: only mark it.
      for (Entry& e : handlers)
        if (e.removed == 0 && pred(e)) {
          e.removed = ++stamp;
          --live;
          removedDuringInvoke = true;
        }
    }
    void Remove(uint64_t id) override { RemoveIf([id](const Entry& e) { return e.id == id; }); }
  };
  std::shared_ptr<Core> core_;  // null until the first subscription
};

}  // namespace engine
