#pragma once
// Spell gears that differ from the plain spell spawner in one override.
#include <string>

#include "game/battle/board/GearSpellSpawnerController.h"

// Drops a falling item (corn, egg, barrel, meat, pepper, star, TNT) that
// leaves `groundPrefab` where it lands; TNT also hands the falling item the
// gear's power at once.
class GearFallingItemSpawnerController final : public GearSpellSpawnerController {
 public:
  std::string groundPrefab;  // template path
  bool fallingItemTakesPower = false;

  void ObjectSpawned(engine::GameObject* go) override;
};

// Makes nothing: every spawn drives all the board's spinners at full power
// for `Duration` seconds with `Multiplier` (a new burst restarts the timer).
class GearSpeedBurstController final : public GearSpellSpawnerController {
 public:
  SpeedBurstComponent _speedBurstComponent;

  void DoSpawnAction() override;

 protected:
  void Start() override;
};

// Stings an enemy: its spawn is a bee swarm, a damage over time named
// `BeeGrenadeId` that does not stack, set on an enemy not stung yet when
// there is one, else on any enemy (whose swarm the new one refreshes). With
// no enemy the spawn goes at once.
class GearBeeGrenadeController final : public GearSpellSpawnerController {
 public:
  static constexpr const char* BeeGrenadeId = "BeeGrenade";
  DOTComponent _dotData;
  double _damage = 0;

  engine::GameObject* SpawnObjectNow(bool setPosition) override;

 protected:
  void Start() override;
};
