#include "engine/core/CrashPoint.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace engine::CrashPoint {
namespace {
using Handler = std::function<void(std::string_view)>;
// A point may be reached on the background writer's thread while a test
// installs or removes the handler on the main thread.
std::atomic<bool> installed{false};
std::mutex& HandlerMutex() {
  static std::mutex mutex;
  return mutex;
}
std::shared_ptr<const Handler>& Current() {
  static std::shared_ptr<const Handler> handler;
  return handler;
}
}  // namespace

void SetHandler(std::function<void(std::string_view point)> handler) {
  std::lock_guard lock(HandlerMutex());
  installed = static_cast<bool>(handler);
  Current() = handler ? std::make_shared<const Handler>(std::move(handler)) : nullptr;
}

void Reach(std::string_view point) {
  if (!installed.load(std::memory_order_acquire)) return;
  std::shared_ptr<const Handler> handler;
  {
    std::lock_guard lock(HandlerMutex());
    handler = Current();
  }
  // Called unlocked: a handler may itself wait for the thread that reaches the next point.
  if (handler) (*handler)(point);
}

}  // namespace engine::CrashPoint
