#pragma once
// The King Rat: a summoning armed by health thresholds (its clip, the rats at
// its side's entry point, then a dash) and acid blobs lobbed on a timer that
// strike the ground where they land.
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/fx/ParticleSystem.h"
#include "game/battle/skills/HealthThresholdTrigger.h"
#include "game/battle/skills/spawn/SpawnSkill.h"
#include "game/items/balancing/SkillComponents.h"
#include "game/items/balancing/TroopComponents.h"

class GroundAOEEffect;

class RatSpawnSkill : public SpawnSkill {
 public:
  static constexpr float ANIMATION_DURATION = 1.3333334f;  // game seconds of the summoning clip

  RatSpawnSkill(TroopController& troop, const RatSpawnComponent& component, const ScriptableTroop* ratTemplate);
  static SpawnSkillData InitSpawnSkillData(const TroopController& troop, const RatSpawnComponent& component,
                                           const ScriptableTroop* ratTemplate);

 protected:
  engine::Task<> SpawnCoroutine() override;
  engine::Task<> CompleteCoroutine(std::function<void()> completion) override;
  bool Condition(TroopController& source) override;

 private:
  RatSpawnComponent _component;
  HealthThresholdTrigger _trigger;
};

// Lives from its creation until its clip calls OnFinish. A clip that never
// does (a broken template) would leave it for good: it finishes by itself
// once its clip's length and a second more have passed, and says so once.
class AcidBlobController : public engine::Behaviour, public engine::IAnimationEventReceiver {
 public:
  static constexpr float FinishGrace = 1;  // game seconds past the clip's length
  engine::Ref<GroundAOEEffect> _groundAOEEffect;
  engine::Ref<engine::ParticleSystem> _smallExplodeSystem;
  engine::Ref<engine::ParticleSystem> _finalExplodeSystem;
  float clipLength = 1;  // game seconds

  void Initialize(double damagePerHit, float knockback);
  void OnHit();
  void OnFinish();
  void OnAnimationEvent(const engine::AnimationEvent& event) override;

 protected:
  void Update() override;

 private:
  float _age = 0;
  bool _finished = false;
};

// One blob every DelayPerAcidBlob seconds (strictly more), the first that long
// after the skill is set up, 2 along x from the king at a height of the enemy
// side's band, dealing the king's damage.
class SkillAcidBlob : public Tallowmere::Gameplay::Skills::Skill {
 public:
  SkillAcidBlob(TroopController& troop, const engine::Prefab* acidBlobPrefab, const RatKingComponent& data);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;

 private:
  const engine::Prefab* _acidBlobPrefab;
  RatKingComponent _data;
  double _lastExecutionTime;  // game seconds
};
