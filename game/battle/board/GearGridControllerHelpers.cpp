/*
 * Answers placement and production questions by reading the board's pegs, keeping no state between
 * calls. Finding a free cell builds on the neighbour lookup, and the random pick draws from that
 * list. For production, a chain's gears are folded into one score, which the caller then passes to
 * the spinner sum to get a rate per second.
 */
#include "game/battle/board/GearGridControllerHelpers.h"

#include <algorithm>

#include "game/battle/board/GearController.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/board/GearSpinnerController.h"
#include "game/core/config/records/BoardRecords.h"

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
      // A peg qualifies only if a gear placed there would touch no other gear, so cells beside an
      // occupied one are dropped too.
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
  // The size is the exclusive upper bound, so three positions give index 0, 1 or 2. An empty list
  // returned earlier, leaving the generator untouched.
  position = positions[static_cast<size_t>(random.Range(0, static_cast<int32_t>(positions.size())))];
  return true;
}

bool Roll(float probability) {
  GearGridController* board = GearGridController::Instance();
  engine::SeededRandom fallback;
  // The value is drawn even for a chance of 0 or 1, so each call moves the board's generator on
  // alike.
  engine::SeededRandom& random = board ? board->Random() : fallback;
  return engine::ChanceHolds(random.Value(), probability);
}

float FoldChainScore(std::vector<GearController*> gears) {
  // Each rule receives the running score, so order matters: adding 2 and then tripling turns 1
  // into 9, tripling first gives 5. The list is a copy, so sorting leaves the caller's order
  // alone.
  std::stable_sort(gears.begin(), gears.end(), [](const GearController* a, const GearController* b) {
    return a->CalculationPrioirtyHigherFirst() > b->CalculationPrioirtyHigherFirst();
  });
  float score = 1;
  for (const GearController* gear : gears) score = gear->GetScoreValue(score);
  return score;
}

ChainDrive SpinnerDrive(GearGridController& board, const std::vector<GearPeg*>& chain, float score,
                        const ABTestingProductionGearDisplay* table) {
  ChainDrive drive;
  const auto pairs = board.GetAllPegsAroundSpinners(nullptr);
  for (const auto& [spinner, gear] : pairs) {
    GearPeg* at = gear->CurrentPeg();
    if (!at || std::find(chain.begin(), chain.end(), at) == chain.end()) continue;
    // Counts all gears the spinner touches, on the chain or not. It is at least 1, as the current
    // pair counts itself, so the index c - 1 below cannot underflow.
    const auto c = static_cast<int32_t>(
        std::count_if(pairs.begin(), pairs.end(), [&](const auto& pair) { return pair.first == spinner; }));
    float share;
    if (table && table->Enable && !table->TimeInSlowdowns.empty()) {
      // A remote table shorter than the spinner's count uses its last entry.
      share = table->TimeInSlowdowns[std::min<size_t>(static_cast<size_t>(c - 1), table->TimeInSlowdowns.size() - 1)];
    } else {
      // At speed 180, acceleration 90 and 4 gears touched, the share is 180 / (3.5 * 90), about
      // 0.57. With a score of 10 and half a turn per second, this pair adds about 2.86.
      share = std::clamp(spinner->RotationSpeedPerSecond() /
                             (std::min(static_cast<float>(c), 3.5f) * spinner->AccelerationPerSecond()),
                         0.0f, 1.0f);
    }
    const float turnsPerSecond = spinner->RotationSpeedPerSecond() / 360;
    drive.perSecond += share * score * turnsPerSecond;
    drive.pushesPerSecond += turnsPerSecond;
  }
  return drive;
}

}  // namespace GearGridControllerHelpers
