#pragma once
// A gem lock: freezes one gear until the player buys it free for `gemCost`
// diamonds with a tap on it (a press and a release of the primary pointer
// within `tapRange` world units of the lock, off the interface, less than
// 0.2 s apart in unscaled time). A short balance requests the gem
// shop and leaves the lock in place; a paid lock goes `DestroyDelay` seconds
// later, and the gear is free from then on.
//
// Placed from a grid cell or by the board's gem gears, its information is the
// id of the gear it makes on the cell and freezes.
#include <cstdint>

#include "engine/core/Object.h"
#include "game/battle/board/BoardTap.h"
#include "game/battle/board/ICustomGearInformationReceiver.h"
#include "game/data/records/TransactionLocation.h"

class GearController;

class PurchaseableGemGearController final : public engine::Behaviour, public ICustomGearInformationReceiver {
 public:
  static constexpr int32_t gemCost = 10;
  static constexpr float DestroyDelay = 5;  // s, while the unlock plays

  float tapRange = 1.5f;  // world units
  TransactionLocation transactionLocation = TransactionLocation::PurchaseShopBuyOne;

  void InformationReceived(const std::vector<std::string>& information, GearPeg* peg) override;
  void FreezeGear(GearController& gear);
  // Pays the lock; false (the gem shop requested) when the diamonds are short.
  bool TryBuy();
  // Lets the gear go, once.
  void Detach();

  GearController* AttachedGear() const { return attachedGear.Get(); }
  bool HasPurchased() const { return hasPurchased; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  bool InTapRange(engine::Vector2 pointer) const;

  engine::Ref<GearController> attachedGear;
  FollowedBoardTap tap{[this](engine::Vector2 pointer) { return !hasPurchased && InTapRange(pointer); },
                       [this] { (void)TryBuy(); }};
  bool hasPurchased = false;
  bool isAttached = true;
};
