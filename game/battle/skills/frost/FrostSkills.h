#pragma once
// The Frost Queen's three skills: a mass freeze of the opponents in front of
// her, a blizzard area beyond the nearest opponent that slows and hurts whoever
// stands in it, and an ice wall raised at the nearest opponent in front that
// strikes the opponents around it.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/event/Event.h"
#include "engine/fx/ParticleSystem.h"
#include "game/battle/skills/spawn/SpawnSkill.h"
#include "game/battle/troops/Status.h"
#include "game/items/balancing/SkillComponents.h"
#include "game/items/balancing/TroopComponents.h"

class MassFreezeSkill : public Tallowmere::Gameplay::Skills::Skill {
 public:
  MassFreezeSkill(TroopController& troop, engine::ParticleSystem* freezeSystem, const FrostQueenComponent& data);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;
  void Update() override;

 private:
  void OnHit();
  void OnComplete();

  engine::Ref<engine::ParticleSystem> _freezeSystem;
  FrostQueenComponent _data;
  std::function<void()> _onExecutionComplete;
  float _cooldown;  // the first freeze waits a whole cooldown
  engine::Subscription _hit, _completed;
};

// The area a blizzard leaves: for Duration it slows (SLOW status and its
// SlowFactor on the speed) and hurts every opponent inside [x - Size/2,
// x + Size/2], and with AffectAll its own side too; a troop that walks out is
// released at once. It ends on its own, or at once when the fight leaves
// Combat; either way every troop it still slows is released.
class Blizzard : public engine::Behaviour {
 public:
  float _initDuration = 0;          // game seconds before the slowing starts
  float _endAnimationDuration = 0;  // game seconds the area shows after it
  engine::Event<> _initEvent, _startEvent, _endEvent;

  void Initialize(const BlizzardComponent& data, bool isAlly, double baseDamage);
  bool IsSlowing(const TroopController& troop) const;

 protected:
  void OnDestroy() override;

 private:
  engine::Task<> ExecuteCoroutine();
  engine::Task<> SlowCoroutine();
  void SlowTroops(const std::vector<TroopController*>& troops);
  void SlowTroop(TroopController& troop);
  void StopSlowTroop(TroopController& troop, bool remove);
  void ReleaseAll();

  BlizzardComponent _data;
  bool _isAlly = false;
  double _damagePerSecond = 0;
  std::vector<engine::Ref<TroopController>> _slowedTroops;
  Status _slowStatus{StatusType::SLOW};
  engine::Subscription _stateChanged;
};

class BlizzardSkill : public Tallowmere::Gameplay::Skills::Skill {
 public:
  BlizzardSkill(TroopController& troop, const engine::Prefab* blizzardPrefab, const BlizzardComponent& data);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;
  void Update() override;

 private:
  void OnHit();
  void OnComplete();
  float ComputeXPosition(const TroopController& target) const;

  const engine::Prefab* _blizzardPrefab;
  BlizzardComponent _data;
  std::function<void()> _onExecutionComplete;
  float _cooldown = 0;
  float _targetPosition = 0;
  engine::Ref<TroopController> _target;
  engine::Subscription _hit, _completed;
};

struct IceWallData : SpawnSkillData {
  float Cooldown = 0, Range = 0, DamageMultiplier = 0, Knockback = 0, AoERange = 0;
  IceWallData(const TroopController& troop, const IceWallComponent& component, const ScriptableTroop* wall);
};

// Raised at the nearest opponent in front within Range, at the "Attack" clip's
// hit; one that is gone by then raises no wall and strikes nothing (the
// cooldown still restarts).
class IceWallSkill : public SpawnSkill {
 public:
  IceWallSkill(TroopController& troop, const IceWallData& data);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  void Update() override;

 protected:
  void SpawnTroop(const ScriptableTroop& troop, engine::Vector3 position) override;
  engine::Task<> CompleteCoroutine(std::function<void()> completion) override;
  engine::Vector3 GetSpawnPosition(int32_t troopIndex) override;
  bool Condition(TroopController& source) override;

 private:
  static constexpr float NoTarget = -1;  // the z of a position with no wall to raise
  TroopController* WallTarget() const;
  void OnHit();
  void ApplyDamageAroundTarget(engine::Vector3 position);

  float _cooldown = 0;
  float _range, _damageMultiplier, _knockback, _aoeRange, _wallCooldown;
  std::function<void()> _onExecutionComplete;
  engine::Subscription _hit;
};
