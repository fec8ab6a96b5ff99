/*
 * Seats and unseats a gear on a cell, keeping its resting position, production modifier, glow and
 * selection subscription in step. Arrival and departure mirror each other, and each raises its
 * event last, when the peg already shows the new state. Locks are counted by owner, apart from the
 * gear itself.
 */
#include "game/battle/board/GearPeg.h"

#include <algorithm>

#include "game/battle/board/GearController.h"
#include "game/battle/board/GearSpawnerController.h"

// The gear must not be null, and a previous gear has to be removed first, since it is overwritten
// here without being told.
void GearPeg::AddGear(GearController* gear) {
  GearDisplay = gear;
  const engine::Vector3 position = GetTransform().Position();
  gear->RestingPosition = {position.x, position.y};
  gear->SetTrackingTransform(&GetTransform());
  if (AdditionalProductionMultiplier != 1)
    if (auto* producer = dynamic_cast<GearSpawnerController*>(gear))
      producer->AddExternalProductionModifier(this, AdditionalProductionMultiplier);
  if (hasGlow && ValidatePegGlow(gear)) glowActive = true;
  gearActive = true;
  selectionSubscription = gear->OnSelectionStatusChanged.Subscribe(
      [this](GearController* held, bool isHeld) { SelectionChanged(held, isHeld); });
  OnGearChanged.Invoke(gear);
}

void GearPeg::RemoveGear(GearController* gear) {
  // A swap removes a gear from a peg it has already left: nothing to do then.
  if (gear != GearDisplay) return;
  // Ended first, so that the departing gear's selection changes no longer touch this peg's glow.
  selectionSubscription.Reset();
  gear->SetTrackingTransform(nullptr);
  GearDisplay = nullptr;
  if (AdditionalProductionMultiplier != 1)
    if (auto* producer = dynamic_cast<GearSpawnerController*>(gear)) producer->RemoveExternalProductionMultiplier(this);
  if (hasGlow) {
    glowActive = false;
    gearActive = false;
  }
  OnGearChanged.Invoke(nullptr);
}

void GearPeg::AddPegLock(const void* owner) {
  // An owner counts once however often it locks, so a single removal undoes it. With two owners,
  // the peg stays locked until both have gone. Owners are compared by address and not owned.
  if (std::find(allLockers.begin(), allLockers.end(), owner) != allLockers.end()) return;
  allLockers.push_back(owner);
  Locked = true;
}

void GearPeg::RemovePegLock(const void* owner) {
  auto it = std::find(allLockers.begin(), allLockers.end(), owner);
  if (it == allLockers.end()) return;
  allLockers.erase(it);
  Locked = !allLockers.empty();
}

bool GearPeg::ValidatePegGlow(GearController* gear) const {
  if (!gear) return false;
  switch (activatorType) {
    case PegActivatorType::None: return false;
    case PegActivatorType::Producer: return dynamic_cast<GearSpawnerController*>(gear) != nullptr;
    case PegActivatorType::All: return true;
  }
  return false;
}

void GearPeg::RecheckGlow() {
  // Can only light the glow, not put it out; a gear in the player's hand has cleared gearActive,
  // so its peg stays dark.
  if (GearDisplay && hasGlow && ValidatePegGlow(GearDisplay) && gearActive) glowActive = true;
}

void GearPeg::SelectionChanged(GearController* gear, bool held) {
  if (!hasGlow || !ValidatePegGlow(gear)) return;
  glowActive = !held;
  gearActive = !held;
}

void GearPeg::OnDestroy() {
  // A peg going with its board leaves its gear holderless, without events:
  // the board raising them is going too.
  if (GearDisplay) GearDisplay->LoseHolder();
  GearDisplay = nullptr;
}
