/*
 * Keeps the list of gears lying in the area and finds each newcomer a resting spot. AddGear starts
 * from the gear's TargetPosition and pushes it off the others' resting positions, for a fixed
 * number of passes at most. GetRandomPosition works from its own counter and ignores the gears.
 */
#include "game/battle/board/GearDeadzone.h"

#include <algorithm>
#include <cmath>

#include "game/battle/board/GearController.h"

namespace {
constexpr int32_t kPushPasses = 50;
}

void GearDeadzone::AddGear(GearController* gear) {
  weaponDisplays.push_back(gear);
  gear->TargetSize = targetSize;
  gear->SetTrackingTransform(nullptr);
  gear->RestingPosition = gear->TargetPosition;
  if (weaponDisplays.size() == 1) return;
  const engine::Vector3 centre = GetTransform().Position();
  engine::Vector2& at = gear->RestingPosition;
  // One push can bring the gear too near another, hence the repeats. With one other gear at the
  // centre, width 10 and distance 50, an offset of 1 becomes 2, 4, then stays at the edge, 5.
  for (int32_t pass = 0; pass < kPushPasses; ++pass) {
    for (const GearController* other : weaponDisplays) {
      if (other == gear) continue;
      const float dx = at.x - other->RestingPosition.x, dy = at.y - other->RestingPosition.y;
      if (std::hypot(dx, dy) >= targetDeltaDistance) continue;
      // Pushed along the line from the other gear by the distance between
      // them, which doubles it; two gears on one spot have no direction and
      // stay together.
      at.x += dx;
      at.y += dy;
      at.x = std::clamp(at.x, centre.x - areaSize.x / 2, centre.x + areaSize.x / 2);
      at.y = std::clamp(at.y, centre.y - areaSize.y / 2, centre.y + areaSize.y / 2);
    }
  }
}

void GearDeadzone::RemoveGear(GearController* gear) {
  auto it = std::find(weaponDisplays.begin(), weaponDisplays.end(), gear);
  if (it != weaponDisplays.end()) weaponDisplays.erase(it);
}

engine::Vector2 GearDeadzone::GetRandomPosition() {
  if (spawnPositions.empty()) {
    const engine::Vector3 centre = GetTransform().Position();
    return {centre.x, centre.y};
  }
  const engine::Vector2 at = spawnPositions[static_cast<size_t>(spawnIndex) % spawnPositions.size()];
  ++spawnIndex;
  return at;
}
