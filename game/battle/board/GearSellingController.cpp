#include "game/battle/board/GearSellingController.h"

#include "engine/loop/Player.h"
#include "game/battle/board/GearController.h"

namespace {
// The last sell area enabled; a handle, so a destroyed one reads as none.
engine::Ref<GearSellingController>& EnabledArea() {
  static engine::Ref<GearSellingController> instance;
  static const bool hooked = (engine::AddResetHook([] { instance.Reset(); }), true);
  (void)hooked;
  return instance;
}
}  // namespace

GearSellingController* GearSellingController::Instance() { return EnabledArea().Get(); }

void GearSellingController::Awake() { HeldGearChanged(nullptr); }

void GearSellingController::OnEnable() { EnabledArea() = this; }

void GearSellingController::OnDisable() {
  if (EnabledArea() == this) EnabledArea().Reset();
}

void GearSellingController::HeldGearChanged(GearController* gear) {
  if (!gear || !gear->Moveable()) {
    active = false;
    displayCostText.clear();
    return;
  }
  // A gear still for sale cannot be sold: the area keeps what it showed.
  if (gear->CurrentCost != 0) return;
  active = true;
  displayCostText = std::to_string(gear->SellValue()) + "<sprite=0>";
}

void GearSellingController::SetHoveringStatus(bool status) {
  if (status != sellingStatus) sellingStatus = status;
}
