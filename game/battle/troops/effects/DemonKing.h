#pragma once
// The demon king's periodic summons: on his first frame of combat, and then
// every cooldown of combat time, he drops a copy of his summon a little
// toward the player's side (1 to 4 units) at a height of the enemy band.
// Time outside combat (the shop, transitions) does not count.
#include "engine/core/Object.h"
#include "engine/core/Templates.h"

class ScriptableTroop;
class TroopController;

class DemonKingCharacterController final : public engine::Behaviour {
 public:
  float spawnCooldown = 2;  // game seconds between summons
  const engine::Prefab* spawnObject = nullptr;
  float specialAttackCooldown = 0;  // game seconds until the next summon

  // One summon now; null without a template.
  engine::GameObject* Spawn();

 protected:
  void Awake() override;
  void Update() override;

 private:
  TroopController* troop_ = nullptr;
};

// What a demon king summons: an object that, as it appears, turns into its
// troop on the king's side and at his power, and goes.
class DemonKingSummon final : public engine::Behaviour {
 public:
  const ScriptableTroop* troop = nullptr;

  // The summoned troop at this object's place; null (logged) without a definition.
  TroopController* Become(const TroopController& summoner);
};
