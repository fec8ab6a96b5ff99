#pragma once
// Standard melee swings with one twist each: every third hit of Hatred is a
// sure critical, and Rex bites on its own slower pace, leaving a bleed.
#include <cstdint>
#include <functional>

#include "game/battle/skills/BasicMeleeSkill.h"
#include "game/items/balancing/BalancingComponents.h"

namespace engine {
struct Prefab;
}

// Attaches a copy of a damage-over-time template to `target`, carrying
// `dot`'s figures at `damage` under `id`. A template without the effect is
// refused with one error, so no empty object is left on the target.
void ApplyDamageOverTime(const engine::Prefab& prefab, TroopController& target, const DOTComponent& dot,
                         double damage, const char* id, bool stacking);

// Counts its hit events, in reach or not: the 3rd, 6th, 9th ... are critical.
class HatredMeleeSkill final : public BasicMeleeSkill {
 public:
  static constexpr int32_t CriticalEvery = 3;
  using BasicMeleeSkill::BasicMeleeSkill;
  void OnAttackHit() override;
  int32_t AttackChain() const { return _attackChain; }

 private:
  int32_t _attackChain = 0;
};

// A bite that hits one troop and pushes nobody, on the kind's BiteCooldown;
// a target that lives through it bleeds ("RexBleed", not stacking: a second
// bite restarts the bleed).
class BiteSkill final : public BasicMeleeSkill {
 public:
  static constexpr const char* DotId = "RexBleed";
  static const int32_t TRIGGER_HASH;
  BiteSkill(TroopController& troop, double power, const engine::Prefab* dotPrefab, RexComponent data,
            DOTComponent dot);
  int32_t AttackHash() const override { return TRIGGER_HASH; }
  void ApplyAttack(TroopController& target) override;

 private:
  RexComponent _data;
  DOTComponent _dotComponent;
  const engine::Prefab* _dotPrefab;
};
