#pragma once
// Timed special attacks beside a troop's normal one: the Jetpack
// Mercenary's rocket burst at random enemies, Vulcan's hammer at a random
// enemy, Flubber's blast around itself, and the Valkyrie's strike of the
// souls she gathered, after which she leaps back to her own edge.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/battle/skills/Skill.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/items/balancing/BalancingComponents.h"

namespace engine {
class AudioSource;
class ParticleSystem;
struct Prefab;
class Transform;
}  // namespace engine

// JetpackOverheatRocketCount rockets, 0.1 s of real time apart, each at a
// random enemy of the list (not the troop's target) with its own crit draw;
// the troop is held until the last one leaves. The figures are the Jetpack
// Mercenary's whatever kind carries the skill.
class JetpackOverheatSkill final : public Tallowmere::Gameplay::Skills::Skill {
 public:
  static constexpr float _delayPerRocket = 0.1f;
  JetpackOverheatSkill(TroopController& troop, double power, const engine::Prefab* projectile,
                       engine::Transform* spawnTransform);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;
  double DamagePerHit() const { return _damagePerHit; }

 private:
  void SpawnProjectileAttack();

  JetpackMercenaryComponent _data;
  const engine::Prefab* _projectilePrefab;
  engine::Ref<engine::Transform> _projectileSpawnTransform;
  double _lastExecutionTime;
  double _damagePerHit;
  // Pending rockets check this before firing for a destroyed skill.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

 public:
  ~JetpackOverheatSkill() override { *_alive = false; }
};

// A hammer at a uniformly random entry of the enemy list (targetable or not)
// once ActiveCooldown has passed, checked four times a game second; every
// throw is a critical of 2.
class SkillHammerThrow final : public Tallowmere::Gameplay::Skills::Skill {
 public:
  static constexpr float CheckInterval = 0.25f;  // game seconds between checks
  static constexpr float Wiggle = 0.2f;
  SkillHammerThrow(TroopController& troop, VulcanComponent data, const engine::Prefab* hammer);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;

 private:
  bool ExecutionCondition();

  VulcanComponent _data;
  const engine::Prefab* _hammerProjectilePrefab;
  double _lastHammerThrowTime;
  double _lastCheckTime = 0;
};

// At its clip's hit ("Special1Trigger") a blast hits every enemy with x in
// [x - radius, x + radius): the left end in, the right end out.
class SkillFlubBlast final : public Tallowmere::Gameplay::Skills::Skill {
 public:
  static constexpr const char* Clip = "FlubBlast";
  SkillFlubBlast(TroopController& troop, FlubberComponent data, std::vector<engine::ParticleSystem*> effects,
                 engine::AudioSource* sound);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;

 private:
  void OnAttackHit();

  int32_t _attackHash;
  FlubberComponent _data;
  std::vector<engine::Ref<engine::ParticleSystem>> _flubBlastParticles;
  engine::Ref<engine::AudioSource> _flubBlastSound;
  double _lastFlubBlastTime;
  ClipEventWait hit_, completed_;
};

// Each death on either side in combat (never her own) is a soul that scales
// this skill's damage by (1 + DamageScalerPerSoul), and only this skill's:
// her melee keeps its damage. With TotalSoulsBeforeToValhalla souls she
// strikes the enemies within the radius for damage x factor x souls, then
// jumps back to 1 unit inside her own edge.
class ValkyrieSaviorOfTheSlainAndToValhallaSkill final : public Tallowmere::Gameplay::Skills::Skill,
                                                          public ISkillDamageModificationReceiver {
 public:
  static constexpr float JumpDuration = 0.5f;  // game seconds
  ValkyrieSaviorOfTheSlainAndToValhallaSkill(TroopController& troop, double power, engine::ParticleSystem* soulEffect,
                                             engine::ParticleSystem* explosionEffect);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;
  void CleanUp() override;
  // Compounding saturates at the largest finite damage; scales that are not
  // finite or not above 0 are refused, as for every skill.
  void ScaleDamage(double multiplier) override;
  void IncrementDamage(double amount) override;
  void SetDamage(double amount) override;
  double BaseDamage() const { return _baseDamage; }
  int32_t SoulsCollected() const { return _soulsCollected; }

 private:
  void OnTeammateKilled(TroopController* dead);

  int32_t _soulsCollected = 0;
  double _baseDamage;
  ValkyrieComponent _data;
  engine::Ref<engine::ParticleSystem> _soulSpawnSystem, _soulExplodeSystem;
  engine::Subscription alliesKilled_, enemiesKilled_;
};
