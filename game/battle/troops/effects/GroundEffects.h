#pragma once
// Hit effects that live beside the troops: a strip of ground that damages
// one side's troops standing in it, a damage over time attached to one troop
// (shown as a swarm of bees by one kind), and a slow.
//
// Ticks catch up: a frame longer than the tick period yields every tick it
// covers, and none after the effect's end, so the damage dealt does not
// depend on the frame rate.
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/items/balancing/BalancingComponents.h"

class AudioSourceVariable;
class TroopController;

class GroundAOEEffect : public engine::Behaviour {
 public:
  static constexpr float Forever = -1;

  bool doesTick = true;
  float halfWidth = 2;
  bool knockback = false;
  bool hitEnemies = true;
  engine::Ref<AudioSourceVariable> impactSource;  // plays for every troop hit
  float knockbackAmount = 0.5f;
  float timeBetweenTicks = 0.5f;
  bool doMultiplyDamageByTimeBetweenTicks = true;
  float aliveTimer = 4;

  void SetDamageInformation(double damage, float knockback, float critMultiplier);
  void SetKnockback(float amount);
  void SetDuration(float duration);
  void SetAOESize(float size) { halfWidth = size * 0.5f; }
  void SetTick(float tick);
  void ApplyBaseDamage() { ApplyDamage(damage); }
  // One hit on every troop of the hit side in [x - halfWidth, x + halfWidth).
  void ApplyDamage(double amount);

 protected:
  void Awake() override;
  void Update() override;

 private:
  double damage = 0;
  float critMultiplier = 1;
  float tickTimer = 0;
  double timer = 0;
};

class TroopHealthController;

class SimpleDOTController : public engine::Behaviour {
 public:
  static constexpr float Forever = -1;

  float timeBetweenTicks = 0.5f;
  float aliveTimer = 4;

  int32_t Id() const { return _id; }
  double DamagePerSecond() const { return damagePerSecond; }
  const DOTComponent& DotComponent() const { return _dotComponent; }
  TroopController* AttachedCharacter() const { return attachedCharacter.Get(); }

  void Initialize(float damagePerSecondMultiplier, float duration, float tick, double damage, const std::string& id,
                  bool doStackPower);
  void Initialize(const SimpleDOTController& other);
  // Joins the troop, or refreshes (and with stacking adds to) the troop's
  // effect of the same kind and goes away: false then.
  bool Attach(TroopController& troop);
  void Refresh();
  void Stack(const SimpleDOTController& other) { damagePerSecond += other.damagePerSecond; }
  void ApplyDamage(double amount);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int32_t _id = 0;
  double damagePerSecond = 0;
  float tickTimer = 0;
  double timer = 0;
  bool _stackPower = false;
  DOTComponent _dotComponent;
  engine::Ref<TroopController> attachedCharacter;
  engine::Subscription killed_;
};

// A damage over time shown as a swarm: each bee's animation starts at a point
// of its own ("Motion Offset"), which it keeps while hidden, so the bees do
// not move in step.
class BeeSwarmController final : public SimpleDOTController {
 protected:
  void Awake() override;
};

class SlowEffect : public engine::Behaviour {
 public:
  float slowFactor = 0.5f;
  float slowDuration = 2;
  void SetSlowParameters(float factor, float duration) {
    slowFactor = factor;
    slowDuration = duration;
  }
  void ApplySlow(TroopController* target);
};
