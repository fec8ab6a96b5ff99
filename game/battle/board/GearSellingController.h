#pragma once
// The sell area of the battle scene: while the player holds an owned gear
// it shows what selling it pays, and it lights up while the held gear
// hovers it. Selling itself is the gear's (`GearController::SellThis`).
#include <string>

#include "engine/core/Object.h"

class GearController;

class GearSellingController : public engine::Behaviour {
 public:
  // The enabled sell area, or null.
  static GearSellingController* Instance();

  void HeldGearChanged(GearController* gear);
  void SetHoveringStatus(bool status);
  void OnSell() { SetHoveringStatus(false); }

  // What the area shows: the animator's "Active" and "Hovering" and the label.
  bool Active() const { return active; }
  bool Hovering() const { return sellingStatus; }
  const std::string& DisplayCostText() const { return displayCostText; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool active = false;
  bool sellingStatus = false;
  std::string displayCostText;
};
