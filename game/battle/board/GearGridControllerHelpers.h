#pragma once
// Queries over the board's peg grid that need nothing but the grid.
#include <optional>
#include <vector>

#include "engine/random/Random.h"
#include "game/core/utilities/Vector2Int.h"

class ABTestingProductionGearDisplay;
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
// A draw in [0, 1] from the running board's generator against a chance: a
// chance of 0 never fires, 1 always does.
bool Roll(float probability);
// A chain's score: 1 folded through every gear's score rule, highest
// calculation priority first (ties keep the given order).
float FoldChainScore(std::vector<GearController*> gears);
// How hard the spinners drive a chain.
struct ChainDrive {
  // Production per second: for every spinner neighbour standing on the chain,
  // the spinner's share (its speed over its acceleration times the number of
  // gears it touches, at most 3.5 of them, clamped to [0, 1]; or the entry of
  // the remote table when one is given and enabled) times the score times its
  // turns per second.
  float perSecond = 0;
  // Pushes reaching the chain each second: every spinner neighbour on the
  // chain passes it one tooth a turn.
  float pushesPerSecond = 0;
  // What one push is worth, so that the pushes of a second add up to `perSecond`.
  float PerPush() const { return pushesPerSecond > 0 ? perSecond / pushesPerSecond : 0.0f; }
};
ChainDrive SpinnerDrive(GearGridController& board, const std::vector<GearPeg*>& chain, float score,
                        const ABTestingProductionGearDisplay* table);
}  // namespace GearGridControllerHelpers
