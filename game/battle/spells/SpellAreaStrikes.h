#pragma once
// Spells that strike an area where they appear: the cannon ball (twice:
// when it lands and when its animation ends), the asteroid (asteroids
// arriving less than 0.1 s of game time apart merge into the newest, which
// deals the one damage times their number), the laser blast, Thor's hammer,
// the diamond hoe, and the corn mine that waits for an enemy over it.
//
// Strikes that hand their damage to ground areas end when the last of those
// areas has ended.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"
#include "game/battle/spells/SpellRules.h"

class AudioSourceVariable;
class GroundAOEEffect;

// Destroys its object once every ground area it watches has ended.
class GroundStrikeLifetime {
 protected:
  void WatchAreas(const std::vector<GroundAOEEffect*>& areas);
  // True (the owner destroyed) when no watched area is left.
  bool EndWhenAreasEnded(engine::Component& owner);

 private:
  std::vector<engine::Ref<GroundAOEEffect>> areas_;
};

class SpellCannonBallController final : public engine::Behaviour, public SpellPower {
 public:
  float halfWidth = 2;
  engine::Ref<AudioSourceVariable> hitSound;
  const engine::Prefab* explodeObject = nullptr;
  float animationLength = 1;  // seconds from the landing to the end of the ball's animation
  double _damage = 0;
  float _knockbackForce = 0, _critChance = 0, _critMultiplier = 1;

  void ApplyDamage();
  // The end of the ball's animation.
  void OnAnimationCompleted();

 protected:
  void Start() override;
};

class SpellAsteroidController final : public engine::Behaviour, public SpellPower, GroundStrikeLifetime {
 public:
  static constexpr float MergeDuration = 0.1f;  // game seconds

  engine::Ref<GroundAOEEffect> impactEffect;
  engine::Ref<GroundAOEEffect> groundBurnEffect;

  // The asteroids merged into this one (1 for one alone).
  int32_t SpellCount() const;
  // Forgets the battle's merge: a new battle starts with none.
  static void ResetMerge();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  SpellRules::StateWatch watch_;
};

class SpellLaserBlastController final : public engine::Behaviour, public SpellPower {
 public:
  const engine::Prefab* laserPrefab = nullptr;
  float positionDeltaX = 1.5f;

 protected:
  void Start() override;
};

class SpellThorHammerController final : public engine::Behaviour, public SpellPower, GroundStrikeLifetime {
 public:
  engine::Ref<GroundAOEEffect> groundEffect;

 protected:
  void Start() override;
  void Update() override { EndWhenAreasEnded(*this); }
};

class SpellDiamondHoeController final : public engine::Behaviour, public SpellPower, GroundStrikeLifetime {
 protected:
  void Start() override;
  void Update() override { EndWhenAreasEnded(*this); }
};

class SpellCornController final : public engine::Behaviour, public SpellPower {
 public:
  float halfWidthForActivation = 2.5f;
  float halfWidthForDamage = 2.5f;
  float activationLength = 0.5f;  // seconds from the trigger to the activation's event
  double lastCheck = 0;
  bool hasTriggered = false;
  CornComponent _cornData;

  // The activation's event: the mine goes off.
  void ActivationCallback();

 protected:
  void Start() override;
  void Update() override;

 private:
  SpellRules::StateWatch watch_;
};

// Stands in for a strike frame: its ground area deals one hit `at` seconds after it starts.
class GroundImpact final : public engine::Behaviour {
 public:
  float at = 0;

 protected:
  void Update() override;

 private:
  float elapsed_ = 0;
  bool done_ = false;
};
