#pragma once
// Multicast events. `Subscribe` hands back a `Subscription` that unsubscribes
// when reset or destroyed, so an owner that keeps its subscriptions as members
// is unsubscribed when it dies.
//
// `Invoke` walks a snapshot of the handlers taken when it starts: a handler may
// subscribe, unsubscribe or destroy anything during it. Handlers added during
// an invocation are first called by the next one; handlers removed during it
// are still called by it, exactly like a multicast delegate's invocation list.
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

  Event() : core_(std::make_shared<Core>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Subscription Subscribe(Handler handler) {
    uint64_t id = ++core_->nextId;
    core_->handlers.push_back({id, std::make_shared<Handler>(std::move(handler))});
    return Subscription(core_, id);
  }

  void Invoke(Args... args) const {
    if (core_->handlers.empty()) return;
    auto snapshot = core_->handlers;  // shared handlers: cheap to copy
    for (auto& entry : snapshot) (*entry.handler)(args...);
  }

  bool Empty() const { return core_->handlers.empty(); }
  size_t Count() const { return core_->handlers.size(); }
  void Clear() { core_->handlers.clear(); }

 private:
  struct Entry {
    uint64_t id;
    std::shared_ptr<Handler> handler;
  };
  struct Core : detail::EventCore {
    std::vector<Entry> handlers;
    uint64_t nextId = 0;
    void Remove(uint64_t id) override {
      for (auto it = handlers.begin(); it != handlers.end(); ++it)
        if (it->id == id) {
          handlers.erase(it);
          return;
        }
    }
  };
  std::shared_ptr<Core> core_;
};

}  // namespace engine
