#pragma once
// Variants of the standard attacks that one kind each fights with: a ranged
// attack on a slower pace, a launcher that fires only at targets of one kind
// of mobility, a melee swing that poisons, and a freezing shot that never
// picks a frozen target.
#include <string>

#include "game/battle/skills/BasicMeleeSkill.h"
#include "game/battle/skills/BasicRangedSkill.h"
#include "game/battle/troops/TroopController.h"

// The Fire Dropper's fire bomb: a ranged attack whose pace is the kind's
// FireBombDelay, its first throw one delay after the skill is built.
class FireDropperRangedSkill final : public BasicRangedSkill {
 public:
  FireDropperRangedSkill(TroopController& troop, double power, RangedSkillData data);
};

// A rocket launcher that runs only while the target's mobility has its bit
// (Air or Ground) and never runs out of rockets.
template <TroopMobility Launcher>
class JetpackRocketSkill final : public BasicRangedSkill {
 public:
  JetpackRocketSkill(TroopController& troop, double power, RangedSkillData data)
      : BasicRangedSkill(troop, power, std::move(data)) {
    SetNumberRangedAttacks(Unlimited);
  }
  bool ExecutionCondition(TroopController* troop) override {
    const TroopController* target = _troopController.TargetEnemy.Get();
    const auto bits = static_cast<int32_t>(Launcher);
    return target && (static_cast<int32_t>(target->Data.Mobility) & bits) == bits &&
           BasicRangedSkill::ExecutionCondition(troop);
  }
};
using JetpackRocketRangedSkill = JetpackRocketSkill<TroopMobility::Air>;
using JetpackRocketGroundSkill = JetpackRocketSkill<TroopMobility::Ground>;

// A melee swing that, as it starts on a target in reach, poisons it: every
// swing adds its damage per second to the poison already running there and
// restarts its duration.
class ShadeMeleeSkill final : public BasicMeleeSkill {
 public:
  static constexpr const char* DotId = "ShadeBlade";
  ShadeMeleeSkill(TroopController& troop, double power, const engine::Prefab* dotPrefab, DOTComponent dot);
  void Execute(TroopController& source, std::function<void()> onComplete) override;

 private:
  const engine::Prefab* _dotPrefab;
  DOTComponent _dot;
};

// A freezing shot: a frozen target is traded for another before it shoots.
// The kind's definition must ignore frozen enemies, or the search may hand
// the same target back.
class SnowBunnyFreezeSkill final : public BasicRangedSkill {
 public:
  using BasicRangedSkill::BasicRangedSkill;
  bool ExecutionCondition(TroopController* troop) override;
};
