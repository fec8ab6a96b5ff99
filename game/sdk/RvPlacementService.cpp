/*
 * Holds the level counter as one shared static, handed out by reference and returned to -1 on
 * reset.
 */
#include "game/sdk/RvPlacementService.h"

#include "engine/loop/Player.h"

namespace RvPlacementService {

int32_t& CurrentLevel() {
  static int32_t level = -1;
  static const bool hooked = [] {
    engine::AddResetHook([] { level = -1; });
    return true;
  }();
  (void)hooked;
  return level;
}

}  // namespace RvPlacementService
