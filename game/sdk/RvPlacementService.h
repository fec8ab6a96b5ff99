#pragma once
// The rewarded-video placements' view of the battle: the level a battle was
// lost at, which the consecutive-loss placement reads.
#include <cstdint>

namespace RvPlacementService {

// -1 until a battle ends; -1 after a won battle, the progression level after
// a lost one.
int32_t& CurrentLevel();

}  // namespace RvPlacementService
