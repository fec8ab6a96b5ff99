#pragma once
// Skills that strike an area around or in front of their troop:
// Frankenstein's travelling ground shock and his health-armed thunder, the
// Death Knight's one charge of his life, and the grab attack.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/tween/Tween.h"
#include "game/battle/skills/BasicMeleeSkill.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/items/balancing/BalancingComponents.h"

namespace engine {
struct Prefab;
class Transform;
}  // namespace engine
class GroundAOEEffect;

namespace AreaStrikeFigures {
// The built-in figures a troop's item goes without, or stores unusable
// (a shock that does not travel never hits anybody).
EarthquakeSkillData Earthquake(const TroopController& troop);
ThunderSkillData Thunder(const TroopController& troop);
}  // namespace AreaStrikeFigures

// Once its own cooldown has passed and the nearest enemy is strictly closer
// than ActivationRangeThreshold, a "Special2Trigger" attack whose hit sends a
// shock AoeDistance forward at AoeSpeed; every enemy that comes within
// AoeSize of it is hit once, knocked back.
class EarthquakeSkill final : public BasicMeleeSkill {
 public:
  EarthquakeSkill(TroopController& troop, double power, EarthquakeSkillData config, const engine::Prefab* vfx,
                  engine::Transform* vfxSpawnPosition, float vfxLifetime);
  ~EarthquakeSkill() override;
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  bool ExecutionCondition(TroopController* troop) override;
  void OnAttackHit() override;
  void OnComplete() override;

 private:
  void Shake(float x, double damage);

  EarthquakeSkillData _config;
  const engine::Prefab* _vfxPrefab;
  engine::Ref<engine::Transform> _vfxSpawnPosition;
  float _vfxLifetime;
  std::vector<engine::Ref<TroopController>> _others;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Armed when the troop's health first falls below one of its thresholds;
// armed and in range, a "Special1Trigger" attack that hits and stuns every
// enemy within AoeSize of the troop. A strike disarms it.
class ThunderSkill final : public BasicMeleeSkill {
 public:
  ThunderSkill(TroopController& troop, double power, ThunderSkillData config, const engine::Prefab* vfx,
               float vfxLifetime);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  bool ExecutionCondition(TroopController* troop) override;
  void OnAttackHit() override;
  void OnComplete() override;
  void CleanUp() override { healthChanged_.Reset(); }
  bool Armed() const { return _canUseSkill; }

 private:
  void OnHealthChanged(double health, double maxHealth);

  ThunderSkillData _config;
  const engine::Prefab* _vfx;
  float _vfxLifetime;
  bool _canUseSkill = false;
  float _lowestPercentageReached = 101;
  engine::Subscription healthChanged_;
};

// Once in the troop's life: on the "Special1" clip's hit it charges
// DashDistance forward over DashDuration, its burning strip pushing what it
// crosses; a stun or a cancel stops it where it is.
class SkillTrampleSouls final : public Tallowmere::Gameplay::Skills::Skill {
 public:
  static constexpr const char* Clip = "Trample";
  SkillTrampleSouls(TroopController& troop, DeathKnightComponent data, engine::AnimationCurve motionCurve,
                    GroundAOEEffect* groundEffect);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;
  void Cancel() override;
  bool HasTriggered() const { return _hasTriggered; }

 private:
  void StartMoving();
  void Stop();

  DeathKnightComponent _data;
  engine::AnimationCurve _motionCurve;
  engine::Ref<GroundAOEEffect> _groundAOEEffect;
  int32_t _specialAttackHash;
  bool _hasTriggered = false;
  bool _isExecuting = false;
  ClipEventWait startMoving_, completed_;
  engine::Tween _dashTween;
};

// Once its cooldown has passed, grabs the nearest enemy within GrabDistance
// along x (inclusive): the troop stands for one "Attack" and the cooldown runs
// from its end. The grab throws nobody: no troop has a toss to follow it.
class TossSkill final : public Tallowmere::Gameplay::Skills::Skill {
 public:
  static constexpr const char* Clip = "Attack";
  TossSkill(TroopController& troop, TossComponent config);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;
  TroopController* FindTarget() const;

 private:
  TossComponent _config;
  double _lastExecution = 0;  // game seconds
  engine::Ref<TroopController> _target;
  ClipEventWait completed_;
};
