#pragma once
// Holds a unit's hand-written skills and ticks them every frame in every
// state, and the attack operations every damage source shares: a hit with
// optional cleave and knockback, a hit with the attacker's crit roll, and the
// knockback hop.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/battle/skills/TroopSkillController.h"

class TroopController;

class TroopCombatController : public engine::Behaviour {
 public:
  static constexpr float KNOCKBACK_DURATION = 0.5f;  // game seconds of every knockback hop
  static constexpr float KNOCKBACK_HEIGHT = 1;       // world units

  TroopSkillController& SkillController() { return _skillController; }

  static void ApplyAttack(TroopController* targetCharacter, double positiveDamage, bool doCleave, int maxCleaveNumber,
                          float cleaveRange, float critMultiplier, float knockback,
                          TroopController* attackingMeleeCharacter, bool onlyKnockbackEnemiesTowardsTheirSide,
                          std::optional<engine::Vector2> positionUsed, std::vector<TroopController*>* hitList);
  // The source's CRIT_CHANCE decides (from the source's own stream) whether
  // its CRIT_MULTIPLIER applies.
  static void ApplyDamage(TroopController* target, double damage, TroopController* source);
  static void ApplyDamage(TroopController* target, double damage, float critMultiplier, TroopController* source);
  static void ApplyKnockback(TroopController* targetCharacter, float knockbackValue, TroopController* source,
                             bool onlyKnockbackEnemiesTowardsTheirSide, std::optional<engine::Vector2> positionUsed);

 protected:
  void Update() override { _skillController.Update(); }

 private:
  TroopSkillController _skillController;
};
