/*
 * Varies the standard melee swing by adjusting the base skill's own fields or by adding work after
 * its hit. HatredMeleeSkill changes the critical chance around a single base call, while BiteSkill
 * sets its pace and reach once and then hangs a damage-over-time effect on survivors through
 * ApplyDamageOverTime.
 */
#include "game/battle/skills/melee/MeleeHitSkills.h"

#include "engine/anim/Animator.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/battle/troops/effects/GroundEffects.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"

void ApplyDamageOverTime(const engine::Prefab& prefab, TroopController& target, const DOTComponent& dot,
                         double damage, const char* id, bool stacking) {
  engine::GameObject* copy = engine::Instantiate(prefab, &target.GetTransform());
  auto* effect = copy ? copy->GetComponent<SimpleDOTController>() : nullptr;
  if (!effect) {
    if (copy) engine::Object::Destroy(copy);
    engine::Log::Error("The damage over time template " + prefab.name + " carries no damage over time.");
    return;
  }
  effect->GetTransform().SetPosition(target.Position());
  effect->Initialize(dot.DamagePerSecondMultiplier, dot.DamageOverTimeDuration, dot.DamageOverTimeTick, damage, id,
                     stacking);
  (void)effect->Attach(target);
}

void HatredMeleeSkill::OnAttackHit() {
  // The forced critical must last for this one hit, so the usual chance is put back afterwards.
  // The counter rises before the test: 1 and 2 leave a remainder, 3 does not.
  const float saved = _critChance01;
  if (++_attackChain % CriticalEvery == 0) _critChance01 = 1;
  BasicMeleeSkill::OnAttackHit();
  _critChance01 = saved;
}

const int32_t BiteSkill::TRIGGER_HASH = engine::Animator::StringToHash("Special1Trigger");

BiteSkill::BiteSkill(TroopController& troop, double power, const engine::Prefab* dotPrefab, RexComponent data,
                     DOTComponent dot)
    : BasicMeleeSkill(troop, power), _data(data), _dotComponent(dot), _dotPrefab(dotPrefab) {
  // These overwrite fields of the base, so they must come after its constructor has run.
  _currentDelayBetweenAttacks = _data.BiteCooldown;
  _cleaveRange = 0;
  _knockbackValue = 0;
}

void BiteSkill::ApplyAttack(TroopController& target) {
  BasicMeleeSkill::ApplyAttack(target);
  // Tested after the base attack, because that hit may itself have killed or removed the target.
  if (!_dotPrefab || target.IsDestroyed() || target.IsDead()) return;
  TroopStatsModule* stats = _troopController.StatsModule.get();
  ApplyDamageOverTime(*_dotPrefab, target, _dotComponent, stats ? stats->GetStatValue(StatNames::DAMAGE) : 0, DotId,
                      false);
}
