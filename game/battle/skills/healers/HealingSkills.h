#pragma once
// The healers' skills: the Mecha Fairy's astral link to the most hurt ally,
// the Mummy's heal from the soul of each fallen enemy, and Whisper's orbs
// gathered one by one and sent together.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/tween/Tween.h"
#include "game/battle/skills/Skill.h"
#include "game/items/balancing/BalancingComponents.h"

namespace engine {
struct Prefab;
class SpriteRenderer;
class Transform;
}  // namespace engine
class TroopHealthController;

// Links the fairy to the least healthy other targetable troop of its side
// (the first in list order on a tie), which then reflects a share of every
// hit and is healed every 0.2 s of game time; the link is chosen again
// every HealingRecheckTimer, and the fairy is held meanwhile. Its death
// removes the reflection it gave.
class AstralConnectionSkill final : public Tallowmere::Gameplay::Skills::Skill {
 public:
  static constexpr float _healTick = 0.2f;  // game seconds
  AstralConnectionSkill(TroopController& troop, double power, engine::Transform* motionRoot,
                        engine::GameObject* connectionRoot);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;
  void Update() override;
  void CleanUp() override;
  TroopController* Linked() const { return _currentTargetTroop.Get(); }

 private:
  void HealUpdate();
  void MoveUpdate();
  void Unlink();

  engine::Ref<engine::GameObject> _connectionRoot;
  engine::Ref<engine::SpriteRenderer> _attachedRenderer;
  engine::Ref<engine::Transform> _motionRoot;
  double _healingPerSecond;
  engine::Ref<TroopController> _currentTargetTroop;
  MechaFairyComponent _data;
  double _skillCheckCooldown = 0;
  double _lastHealTime;
  engine::Tween _hold;
};

// Never chosen by the loop: each enemy death, once HealCooldown has passed,
// sends a heal from where it fell to the first hurt troop of the Mummy's
// side. A soul feeds one Mummy only.
class SkillMummyPassiveHeal final : public Tallowmere::Gameplay::Skills::Skill {
 public:
  SkillMummyPassiveHeal(TroopController& troop, MummyComponent data, const engine::Prefab* projectile);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;
  void CleanUp() override { killed_.Reset(); }
  bool OnCooldown() const;

 private:
  void OnTroopKilled(TroopController* dead);

  const engine::Prefab* _projectilePrefab;
  float _cooldown;
  double _healValue;
  double _nextHealTime;
  engine::Subscription killed_;
};

class WhisperOrbController;

// Fills its orb positions one orb per DelayPerWhisp; full, and with a hurt
// targetable troop on its side, it plays "Attack" and sends orb i to the
// i-th of the shuffled hurt troops (in turn when fewer), i x 0.15 s apart,
// then rests CooldownAfterAbility.
class WhisperOrbsSkill final : public Tallowmere::Gameplay::Skills::Skill {
 public:
  static constexpr float RecheckInterval = 0.1f;  // game seconds
  static constexpr float DelayPerOrb = 0.15f;     // real seconds between launches
  WhisperOrbsSkill(TroopController& troop, std::vector<engine::Transform*> orbPositions,
                   const engine::Prefab* orbTemplate, WhisperComponent data);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;
  size_t WaitingOrbs() const { return _activeOrbs.size(); }

 private:
  bool SkillExecutionCondition();
  std::vector<TroopHealthController*> GetTargets();

  std::vector<engine::Ref<engine::Transform>> _orbPositions;
  const engine::Prefab* _orbControllerPrefab;
  WhisperComponent _whisperData;
  double _healing;
  std::vector<engine::Ref<WhisperOrbController>> _activeOrbs;
  double _lastSkillExecution = 0;
  double _recheckTimer = -RecheckInterval;
};

// An orb that grows in at its hover point and follows it; sent, it waits its
// delay, then flies its delay again plus _motionTime to the target, meeting
// it where it has moved, and heals it on arrival.
class WhisperOrbController : public engine::Behaviour {
 public:
  float _motionTime = 0.5f;  // game seconds
  engine::Ref<engine::Transform> _gfxRoot;

  void Initialize(engine::Transform* hover, double healingAmount);
  void HealTarget(TroopHealthController* target, float delay);
  // Game time the flight set off (-1 until then).
  double DepartedAt() const { return departedAt_; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::Transform> _positionTarget;
  engine::Vector3 _startingScale{1, 1, 1};
  double _healingAmount = 0;
  engine::Ref<TroopHealthController> _targetTroop;
  bool _sent = false;
  double departedAt_ = -1;
};
