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
