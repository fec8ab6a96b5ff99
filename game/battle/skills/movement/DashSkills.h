#pragma once
// Skills that move their troop across the field as part of the attack: the
// wolf boss's howl and dash, armed by health thresholds, the Hatred's
// teleport behind the deepest opponent when its own attack cannot reach,
// Chompy's execute-dash and the helpful hop to a hurt ally.
#include <functional>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "game/battle/skills/HealthThresholdTrigger.h"
#include "game/battle/skills/Skill.h"
#include "game/items/balancing/SkillComponents.h"
#include "game/items/balancing/TroopComponents.h"

class BasicSkill;
namespace engine {
struct Prefab;
}

namespace DashMotion {
// A self-caused move of the troop (through its movement part when it walks, else
// its transform), over `duration` game seconds.
engine::Tween MoveTo(TroopController& troop, engine::Vector3 to, float duration);
}  // namespace DashMotion

// Howls (more vulnerable meanwhile), dashes DashDistance ahead (0.1 short of its
// kill line) striking every opponent of the band it sweeps once, and comes back;
// it cannot be damaged from the start of the dash until it is back.
class WolfDashSkill : public Tallowmere::Gameplay::Skills::Skill {
 public:
  static constexpr float HOWLING_ANIMATION_DURATION = 1;  // seconds of the howl clip at speed 1

  WolfDashSkill(TroopController& troop, const WolfDashComponent& data);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;

 private:
  engine::Task<> Dash(std::function<void()> completion);

  WolfDashComponent _data;
  HealthThresholdTrigger _trigger;
};

// Dashes through the nearest opponent it can execute (checked at most ten
// times a second, once per cooldown) and, at arrival, deals it its whole
// health when it is still weak enough. The dash is its own tween, so a
// knockback meanwhile cannot keep it from arriving and giving the troop back
// its combat and movement.
class ChompyBiteSkill : public Tallowmere::Gameplay::Skills::Skill {
 public:
  static constexpr float CheckInterval = 0.1f;  // game seconds between victim searches
  static constexpr float DashTime = 0.25f;      // game seconds

  ChompyBiteSkill(TroopController& troop, const ChompyComponent& data, engine::ParticleSystem* dashSystem);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;
  void CleanUp() override;

 private:
  bool Condition();
  void Arrive(std::function<void()> completion);

  ChompyComponent _data;
  engine::Ref<engine::ParticleSystem> _dashSystem;
  engine::Ref<TroopController> _target;
  double _lastChompCheckTime = 0, _lastChompTime = 0;  // game seconds
};

class SkillTeleportBehind : public Tallowmere::Gameplay::Skills::Skill {
 public:
  SkillTeleportBehind(TroopController& source, BasicSkill& basicSkill, float cooldown, float effectDelay,
                      float teleportOffset, engine::ParticleSystem* effectSystem);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;
  // The opposing non-structure troop deepest toward the troop's goal whose landing point stays before its kill line.
  TroopController* ChooseTarget() const;

 private:
  BasicSkill& _basicSkill;
  float _cooldown, _effectDelay, _teleportOffset;
  engine::Ref<engine::ParticleSystem> _effectSystem;
  double _lastTriggerTime = -999;  // game seconds
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

 public:
  ~SkillTeleportBehind() override { *_alive = false; }
};

// Leaps to the smallest hurt ally of its own side, lands just in front of it,
// heals it by a share of its damage and pushes the opponents around it away.
// The leap is its own tween, so a knockback meanwhile cannot keep it from
// landing and giving the troop back its walking.
class SkillHelpfulHop : public Tallowmere::Gameplay::Skills::Skill {
 public:
  // `triggerHealthPercent` is a health fraction (0..1); the prefabs may be null.
  SkillHelpfulHop(TroopController& troop, float triggerHealthPercent, float healMultiplier, float knockbackRadius,
                  float knockbackForce, engine::AnimationCurve hopCurve, float hopHeight, float hopDuration,
                  float cooldown, const engine::Prefab* jumpParticlePrefab, const engine::Prefab* landingParticlePrefab);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;
  // The other live troop of its side below the trigger share with the smallest
  // max health, ties to the smallest health share; null when none.
  TroopController* ChooseAlly() const;

 private:
  bool Condition();
  void Land(engine::Vector3 at, std::function<void()> completion);

  float _triggerHealthPercent, _healMultiplier, _knockbackRadius, _knockbackForce;
  engine::AnimationCurve _hopCurve;
  float _hopHeight, _hopDuration, _cooldown;
  const engine::Prefab* _jumpParticlePrefab;
  const engine::Prefab* _landingParticlePrefab;
  double _lastHopTime;  // game seconds
  bool _isHopping = false;
  engine::Ref<TroopController> _targetAlly;
};
