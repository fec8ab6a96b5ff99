#include "engine/core/CrashPoint.h"

namespace engine::CrashPoint {
namespace {
std::function<void(std::string_view)>& Handler() {
  static std::function<void(std::string_view)> handler;
  return handler;
}
}  // namespace

void SetHandler(std::function<void(std::string_view point)> handler) { Handler() = std::move(handler); }

void Reach(std::string_view point) {
  if (Handler()) Handler()(point);
}

}  // namespace engine::CrashPoint
