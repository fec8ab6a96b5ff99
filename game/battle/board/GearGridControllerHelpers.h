#pragma once
// Queries over the board's peg grid that need nothing but the grid.
#include <optional>
#include <vector>

#include "engine/random/Random.h"
#include "game/core/utilities/Vector2Int.h"

class GearController;
class GearGridController;
class GearPeg;

namespace GearGridControllerHelpers {
// The gears on the peg's neighbours: below, above, right, left; holes and empty pegs skipped.
std::vector<GearController*> GetAdjacentGears(const GearGridController& board, const GearPeg* peg);
// Appends, column-major, every unlocked empty peg with no gear on any neighbour; true when any was found.
bool TryGetAllAvailablePositions(const GearGridController& board, std::vector<Vector2Int>& foundPositions);
// One of the available positions drawn uniformly; none when there is none.
bool TryPegIndexForDiamondGear(const GearGridController& board, engine::SeededRandom& random,
                               std::optional<Vector2Int>& position);
}  // namespace GearGridControllerHelpers
