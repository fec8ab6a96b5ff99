#pragma once
// A coin blocker: a cover over its peg and the pegs at `_allBlockerOffsets`
// from it that keeps gears off them until the player taps it in the shop
// phase and pays its price in battle coins; then it opens and is gone 5 s
// later. Information: one token, the price, a whole number of at least 0.
//
// Taps count only in the shop phase and while no token blocks the board's
// input (a tutorial or popup holding the board must not let a tap spend
// coins); offsets off the grid or on holes cover nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/battle/board/BoardTap.h"
#include "game/battle/board/ICustomGearInformationReceiver.h"
#include "game/core/utilities/Vector2Int.h"

namespace engine {
class Collider2D;
}
class GearPeg;

class CoinBlockerController final : public engine::Behaviour, public ICustomGearInformationReceiver {
 public:
  // Template: the further pegs covered, (column, row) from its own.
  std::vector<Vector2Int> _allBlockerOffsets;

  void InformationReceived(const std::vector<std::string>& information, GearPeg* peg) override;
  void TryBuy();
  void Lock();
  void Unlock();
  void RefreshAvailability(int32_t coins);
  // Whether the pointer at `point` hits the blocker.
  bool CheckClick(engine::Vector2 point) const;

  int32_t Cost() const { return _cost; }
  bool HasPurchased() const { return _hasPurchased; }
  // The price label: the cost and the coin sprite, red while unaffordable.
  const std::string& CostText() const { return _costText; }
  bool CostAffordable() const { return affordable; }
  // Times the unaffordable price bounced.
  int32_t Bounces() const { return bounces; }
  // The "Buy" animation has been asked for.
  bool BuyPlayed() const { return buyPlayed; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::vector<GearPeg*> CoveredPegs() const;
  bool TapsAllowed() const;

  std::vector<engine::Ref<engine::Collider2D>> _colliders;
  engine::Ref<GearPeg> attachedPeg;
  std::string _costText;
  int32_t _cost = 0;
  bool _hasPurchased = false;
  bool affordable = true;
  bool buyPlayed = false;
  int32_t bounces = 0;
  FollowedBoardTap tap{[this](engine::Vector2 pointer) { return TapsAllowed() && CheckClick(pointer); },
                       [this] { TryBuy(); }};
};
