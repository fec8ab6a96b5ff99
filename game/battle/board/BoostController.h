#pragma once
// Buffs: small objects that sit on one gear and change what it does while
// they are attached. A gear carries at most one buff of each kind; a buff
// attached to a gear that already has its kind destroys itself. Boost gears
// hand out the acorn, brain and juice buffs; power pegs the power buff.
//
// A buff's figures are read when it is created, so they hold from the
// moment it is attached.
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/items/balancing/BalancingComponents.h"

class GearController;
class GearSpawnerController;

class BoostController : public engine::Behaviour {
 public:
  // Seconds a cleared buff's effect fades before its object goes.
  static constexpr float ClearFadeSeconds = 4;

  // Raised when the buff's object is destroyed.
  engine::Event<BoostController*> Destroyed;

  GearController* AttachedGear() const { return attachedGear.Get(); }
  // Sits on the gear and changes it; destroys itself when the gear already
  // carries a buff of this kind.
  void Attach(GearController& gear);
  // Stops changing the gear and leaves it; nothing when not attached.
  void Detach();
  // Detaches and lets the effect fade, then the object goes.
  void Clear();

 protected:
  virtual void ApplyGearModification(GearController& gear) = 0;
  virtual void RevertGearModification(GearController& gear) = 0;
  void OnDestroy() override;

 private:
  engine::Ref<GearController> attachedGear;
};

// Raises a producing gear's production by `_boostMultiplier` (added to its multiplier).
class PowerBuffController final : public BoostController {
 public:
  float _boostMultiplier = 1.5f;

 protected:
  void ApplyGearModification(GearController& gear) override;
  void RevertGearModification(GearController& gear) override;
};

// A buff that acts, with a chance on each spawn, on what its gear spawns; it
// stops listening when taken back.
class SpawnChanceBuffController : public BoostController {
 public:
  float _probability = 0;

 protected:
  void RevertGearModification(GearController& gear) override;

  engine::Subscription spawnSubscription;
};

// A troop spawner produces faster and sometimes spawns stronger troops.
class BrainBuffController final : public SpawnChanceBuffController {
 public:
  std::string simpleBuffDisplayForSpawnedCharacters;  // template shown on a strengthened troop
  BrainComponent _data;

 protected:
  void Awake() override;
  void ApplyGearModification(GearController& gear) override;
  void RevertGearModification(GearController& gear) override;
};

// A troop spawner's troops sometimes get a shield of a share of their maximum health.
class JuiceBuffController final : public SpawnChanceBuffController {
 public:
  std::string simpleBuffDisplayForSpawnedCharacters;  // template shown on a shielded troop
  JuiceComponent _data;

 protected:
  void Awake() override;
  void ApplyGearModification(GearController& gear) override;
};

// A producing gear sometimes launches an extra acorn when it spawns.
class AcornBuffController final : public SpawnChanceBuffController {
 public:
  std::string launchingAcorn;  // projectile template

 protected:
  void Awake() override;
  void ApplyGearModification(GearController& gear) override;
};
