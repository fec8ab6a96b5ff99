/*
 * Holds a gear frozen until a tap pays diamonds for it. Taps reach TryBuy through the followed
 * tap, which ignores them once the lock is paid; a successful payment schedules the object's
 * destruction, and OnDestroy then releases the gear through Detach.
 */
#include "game/battle/board/PurchaseableGemGearController.h"

#include "game/battle/board/BoardDiamonds.h"
#include "game/battle/board/GearController.h"
#include "game/core/utilities/MiscUtility.h"

void PurchaseableGemGearController::InformationReceived(const std::vector<std::string>& information, GearPeg* peg) {
  if (GearController* gear = GearInformation::TryCreateGearOnPeg(*this, information, peg)) FreezeGear(*gear);
}

void PurchaseableGemGearController::FreezeGear(GearController& gear) {
  gear.AddFreezeEnforcer(this);
  attachedGear = &gear;
}

bool PurchaseableGemGearController::InTapRange(engine::Vector2 pointer) const {
  const engine::Vector3 at = GetTransform().Position();
  const float dx = pointer.x - at.x, dy = pointer.y - at.y;
  // Compares squared distances in the board's plane, edge included: at a range of 1.5, a pointer 1
  // unit off on both axes gives 2 against 2.25 and hits.
  return dx * dx + dy * dy <= tapRange * tapRange && !Tallowmere::Utility::MiscUtility::IsPointerOverUIObject();
}

void PurchaseableGemGearController::Update() { tap.FollowInput(); }

bool PurchaseableGemGearController::TryBuy() {
  // The paid lock remains for DestroyDelay seconds, so a repeated call reports success without
  // spending again.
  if (hasPurchased) return true;
  if (!BoardDiamonds::TrySpend(gemCost, transactionLocation)) {
    BoardDiamonds::OnGemShopRequested().Invoke();
    return false;
  }
  hasPurchased = true;
  engine::Object::Destroy(&GetGameObject(), DestroyDelay);
  return true;
}

void PurchaseableGemGearController::Detach() {
  // Makes a second call harmless, as when Detach was called directly and OnDestroy follows.
  if (!isAttached) return;
  isAttached = false;
  if (GearController* gear = attachedGear.Get()) gear->ReleaseFreeze(this);
  attachedGear = nullptr;
}

void PurchaseableGemGearController::OnDestroy() { Detach(); }
