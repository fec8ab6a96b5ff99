#pragma once
// A forest golem's rolling stone: it rolls toward the player's side and
// flattens the player's troops in a strip around it, each troop once.
// Its tests catch up, each where the stone was at its time, and none comes
// after the roll's end, so the frame rate decides nothing.
#include <cstdint>
#include <set>

#include "engine/core/Object.h"

class AudioSourceVariable;
class TroopController;

class ForestGolemRollingStoneAttack final : public engine::Behaviour {
 public:
  float halfWidth = 2;
  float knockbackAmount = 0.5f;
  float timeBetweenTicks = 0.5f;
  engine::Ref<AudioSourceVariable> hitSound;  // plays once for each test that hits
  // The roll the stone's clip plays: world units per second toward -x, and its length in seconds.
  float rollSpeed = 3;
  float rollDuration = 6;

  void SetDamage(double damagePerAttack) { damagePerHit = damagePerAttack; }
  double DamagePerHit() const { return damagePerHit; }
  void ApplyBaseDamage() { ApplyDamage(damagePerHit); }
  // One test: [x - halfWidth, x + halfWidth); returns how many troops it hit.
  int32_t ApplyDamage(double amount);
  void OnAnimationCompleted() { engine::Object::Destroy(&GetGameObject()); }

 protected:
  void Update() override;

 private:
  double damagePerHit = 0;
  float tickTimer = 0;
  float rolled = 0;
  // Instance ids of the troops hit: a troop made after one died may take its address.
  std::set<int32_t> enemyControllers;
};
