#pragma once
// Bombs lobbed at the front-most alive enemy: one jump to where that enemy
// will be when the bomb lands (its lead over the flight, at the middle of
// the ally band's height), turned along its motion, then the kind's
// explosion. With no alive enemy the bomb leaves without exploding. A bomb
// whose enemy dies in flight still lands and explodes there.
//
// Explosions hit every enemy within half the kind's impact width along x
// (both edges), whatever its y, from the last in the list to the first, and
// the bomb is gone in the same frame (the oil splash stays for its fire).
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "game/battle/spells/SpellRules.h"

class AudioSourceVariable;
class GroundAOEEffect;

class SpellLaunchedBomb : public engine::Behaviour, public SpellPower {
 public:
  engine::AnimationCurve motionCurve;
  float jumpHeight = 2;
  float jumpTimer = 0.5f;  // seconds of the lob
  engine::Vector2 lastPosition;

  // The lob lands.
  virtual void Explode() = 0;

 protected:
  void Start() override;
  void OnDestroy() override;
  // Where the lob aims along x and z: where the target will be when it lands.
  virtual engine::Vector3 Aim(const TroopController& target) const;
  // The templates made where the bomb lands, each left to its own timers.
  void CreateAll(const std::vector<const engine::Prefab*>& templates) const;
  // Each of `templates` made where the bomb is; the ground area each carries
  // deals damage x the item's rate per second (to an integer) for the
  // item's duration, over the ground width.
  void CreateGroundAreas(const std::vector<const engine::Prefab*>& templates, ItemNames item, double damage,
                         float groundAOE) const;
  float X() const { return GetTransform().Position().x; }
};

class SpellFireballController final : public SpellLaunchedBomb {
 public:
  const engine::Prefab* explosionObject = nullptr;
  float areaOfEffect = 2.5f;
  void Explode() override;
};

// Freezes what it hits for the frost's freeze time, except structures and bosses.
class SpellFrostController final : public SpellLaunchedBomb {
 public:
  engine::Ref<AudioSourceVariable> iceSoundSource;
  std::vector<const engine::Prefab*> explosionObjects;
  float areaOfEffect = 2.5f;
  void Explode() override;
};

// Leaves poisoned ground, then hits without crits.
class SpellPoisonController final : public SpellLaunchedBomb {
 public:
  std::vector<const engine::Prefab*> explosionObjects;
  float areaOfEffect = 2.5f;
  void Explode() override;
};

// Hits and knocks back without crits.
class SpellWaterExplodeController final : public SpellLaunchedBomb {
 public:
  const engine::Prefab* explosionObject = nullptr;
  float areaOfEffect = 2.5f;
  void Explode() override;
};

// Splashes oil that catches fire `delayActivate` seconds after the splash:
// the first ground area of its explosion object starts burning then, at the
// splash's damage x the oil's rate per second. The splash object ends with
// its own animation (`OnCompleted`), which must come after the fire starts.
// The cauldron's lob aims at where its target is, not where it will be;
// it leaves poisoned ground and hits without crits.
class SpellCauldronController final : public SpellLaunchedBomb {
 public:
  std::vector<const engine::Prefab*> explosionObjects;
  float areaOfEffect = 2.5f;
  void Explode() override;

 protected:
  engine::Vector3 Aim(const TroopController& target) const override;
};

class SpellOilSplashController final : public SpellLaunchedBomb {
 public:
  float delayActivate = 4;
  // Seconds from the splash to the end of its animation, whose event ends the object.
  float completedAfter = 5;
  float areaOfEffect = 3;
  const engine::Prefab* explosionObject = nullptr;
  engine::Ref<engine::GameObject> launchedProjectileGFXRoot;
  engine::Ref<GroundAOEEffect> fireObject;
  bool hasExploded = false;
  DOTComponent _dot;
  double _damage = 0;
  OilDropComponent _data;

  void Explode() override;
  // The end of the splash's animation.
  void OnCompleted();

 protected:
  void Start() override;
  void Update() override;

 private:
  SpellRules::StateWatch watch_;
};
