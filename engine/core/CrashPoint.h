#pragma once
// Named points of the durable write paths (the store's grant order, the data
// layer's commit) where a kill test may end the process. Nothing is installed
// in the game, so reaching a point costs one empty check; the purchase kill
// harness installs a handler that raises SIGKILL at the point it was asked for.
#include <functional>
#include <string_view>

namespace engine::CrashPoint {

// Null removes the handler.
void SetHandler(std::function<void(std::string_view point)> handler);
void Reach(std::string_view point);

}  // namespace engine::CrashPoint
