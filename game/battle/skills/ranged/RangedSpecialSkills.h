#pragma once
// The special ranged attacks: the Bone Archer's arrow barrage on a random
// enemy, the charged laser of Anubis and the Beam Bot, the Firefly's orb
// that cuts through enemies and then sends a heal, and the Fire Dropper's
// dart and fire bomb taking strict turns.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/battle/skills/Skill.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/items/balancing/BalancingComponents.h"

namespace engine {
struct Prefab;
class Transform;
}  // namespace engine

// Every UltimateCooldown (the first a full cooldown after it is built) a
// barrage on a random targetable enemy; half a real second later one crit
// draw for the whole strike, which hits every enemy within UltimateRadius of
// the target's x at that moment, both ends included. It holds nobody.
class SkillArrowBarrage final : public Tallowmere::Gameplay::Skills::Skill {
 public:
  static constexpr float StrikeDelay = 0.5f;  // real seconds
  SkillArrowBarrage(TroopController& troop, double power, BoneArcherComponent data, const engine::Prefab* barrage);
  ~SkillArrowBarrage() override;
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;
  // The strike on `target` (none: no strike).
  void Strike(TroopController* target);

 private:
  BoneArcherComponent _data;
  const engine::Prefab* _ultimateBarragePrefab;
  int32_t _specialAttackHash;
  double _lastUltimateTime;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Each hit frame of the troop's other attacks, once the cooldown has passed,
// adds ChargePerAttack; full, the laser fires for its duration at every
// enemy in front of the troop (on screen or not), damage per second times
// the frame time, the troop standing still.
class SkillLaserAttack final : public Tallowmere::Gameplay::Skills::Skill {
 public:
  SkillLaserAttack(TroopController& troop, const engine::Prefab* laser, engine::Transform* spawnTransform,
                   int32_t specialAttackHash, float attackDuration, float cooldown, float chargePerAttack,
                   float startingCharge, float multiplier);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;
  void Update() override;
  void CleanUp() override;
  float Charge() const { return _currentCharge; }
  bool IsFiring() const { return _isLaserAttacking; }
  double DamagePerSecond() const { return _damagePerSecond; }

 private:
  void AddCharge();
  bool CooledDown() const;
  void End();
  void RemoveLaser();

  const engine::Prefab* _laserPrefab;
  engine::Ref<engine::Transform> _laserSpawnTransform;
  int32_t _specialAttackHash;
  float _lastLaserTriggerTime;
  float _currentCharge;
  bool _isLaserAttacking = false;
  engine::Ref<engine::GameObject> _laserObjectInstance;
  float _attackDuration, _cooldown, _chargePerAttack, _startingCharge;
  double _damagePerSecond;
  float _elapsed = 0;
  std::function<void()> _onComplete;
  engine::Subscription charge_;
};

// When its cooldown is over and the closest enemy is within OrbRange along
// x, the Firefly plays "Attack" facing that enemy; at the hit an orb leaves
// toward it (or its back), and at the clip's end the Firefly is free.
class FireflyOrbSkill final : public Tallowmere::Gameplay::Skills::Skill {
 public:
  static constexpr const char* Clip = "Attack";
  FireflyOrbSkill(TroopController& troop, FireflyComponent data, const engine::Prefab* orb,
                  engine::Transform* spawnTransform);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;
  void Update() override;

 private:
  void LaunchOrb();

  FireflyComponent _data;
  const engine::Prefab* _projectile;
  engine::Ref<engine::Transform> _spawnTransform;
  float _cooldown = 0;
  bool _shootFront = true;
  ClipEventWait hit_, completed_;
};

// Sub-skills in strict turns: the one whose turn it is decides and runs,
// then the turn passes on. Broadcast buffs reach every sub-skill.
class SKillAlternateSKill final : public Tallowmere::Gameplay::Skills::Skill,
                                  public ISkillCleaveModificationReceiver,
                                  public ISkillKnockbackModificationReceiver,
                                  public ISkillCritChanceModificationReceiver,
                                  public ISkillDamageModificationReceiver {
 public:
  SKillAlternateSKill(TroopController& troop, std::vector<Tallowmere::Gameplay::Skills::Skill*> skills);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;
  void Update() override;
  void CleanUp() override;
  int32_t Current() const { return _current; }

  void SetCleaveRangeValue(float value) override;
  void SetCleaveNumber(int value) override;
  void IncrementCleaveValue(float value) override;
  float CleaveRange() const override;
  int CleaveNumber() const override;
  void SetKnockbackValue(float value) override;
  void IncrementKnockbackValue(float value) override;
  void SetCritChance01(float value) override;
  void ScaleDamage(double multiplier) override;
  void IncrementDamage(double amount) override;
  void SetDamage(double amount) override;

 private:
  template <class Receiver, class F>
  void ForEach(F&& f) const;
  std::vector<Tallowmere::Gameplay::Skills::Skill*> _skills;
  std::vector<SkillExecution> _executions;
  int32_t _current = 0;
};
