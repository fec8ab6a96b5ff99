#include "game/battle/board/GearGridControllerHelpers.h"

#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearPeg.h"

namespace GearGridControllerHelpers {

namespace {
constexpr Vector2Int Neighbours[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};  // below, above, right, left
}

std::vector<GearController*> GetAdjacentGears(const GearGridController& board, const GearPeg* peg) {
  std::vector<GearController*> gears;
  Vector2Int at;
  if (!board.TryGetIndexFromPeg(peg, at)) return gears;
  for (Vector2Int offset : Neighbours)
    if (GearPeg* next = board.PegAt(at.x + offset.x, at.y + offset.y); next && next->GearDisplay)
      gears.push_back(next->GearDisplay);
  return gears;
}

bool TryGetAllAvailablePositions(const GearGridController& board, std::vector<Vector2Int>& foundPositions) {
  for (int32_t column = 0; column < board.NumberColumns(); ++column)
    for (int32_t row = 0; row < board.NumberRows(); ++row) {
      GearPeg* peg = board.PegAt(column, row);
      if (!peg || peg->Locked || peg->GearDisplay || !GetAdjacentGears(board, peg).empty()) continue;
      foundPositions.push_back({column, row});
    }
  return !foundPositions.empty();
}

bool TryPegIndexForDiamondGear(const GearGridController& board, engine::SeededRandom& random,
                               std::optional<Vector2Int>& position) {
  std::vector<Vector2Int> positions;
  position.reset();
  if (!TryGetAllAvailablePositions(board, positions)) return false;
  position = positions[static_cast<size_t>(random.Range(0, static_cast<int32_t>(positions.size())))];
  return true;
}

}  // namespace GearGridControllerHelpers
