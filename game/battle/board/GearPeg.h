#pragma once
// One cell of the board: the place a gear sits on, with its default rotation
// and scale, an optional production multiplier for producing gears, a glow
// that shows which gears it favours, the highlight shown while the player
// holds a gear, and the owners locking it against drops.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/battle/board/IGearHolder.h"
#include "game/core/utilities/Vector2Int.h"

class GearPeg : public engine::Behaviour, public IGearHolder {
 public:
  enum class PegActivatorType : int32_t { None = 0, Producer = 1, All = 2 };

  // After a gear arrived (with it) or left (with null).
  engine::Event<GearController*> OnGearChanged;

  float scaleMultiplier = 1;
  float AdditionalProductionMultiplier = 1;
  GearController* GearDisplay = nullptr;
  bool CanSpawnSpinner = false;
  int32_t Index = 0;
  Vector2Int Cell;  // set by the board at build
  bool Locked = false;
  float defaultRotation = 0;
  // Template: whether the peg has a glow object, and which gears light it.
  bool hasGlow = false;
  PegActivatorType activatorType = PegActivatorType::None;

  // IGearHolder
  engine::GameObject& HolderObject() const override { return GetGameObject(); }
  float DefaultRotation() const override { return defaultRotation; }
  float ScaleMultiplier() const override { return scaleMultiplier; }
  bool CanBeUsedInSwaps() const override { return true; }
  void RemoveGear(GearController* gear) override;
  void AddGear(GearController* gear) override;

  void AddPegLock(const void* owner);
  void RemovePegLock(const void* owner);
  void SetHighlightStatus(bool on) { highlighted = on; }
  bool Highlighted() const { return highlighted; }
  // The glow's "Active" state.
  bool GlowActive() const { return glowActive; }

  virtual bool ValidatePegGlow(GearController* gear) const;
  void RecheckGlow();
  virtual void SelectionChanged(GearController* gear, bool held);

 protected:
  void OnDestroy() override;

 private:
  std::vector<const void*> allLockers;  // insertion order
  bool gearActive = false;
  bool glowActive = false;
  bool highlighted = false;
  engine::Subscription selectionSubscription;
};
