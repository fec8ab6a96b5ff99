/*
 * Changes the standard attacks at one step each and leaves the rest to the base class: the pace in
 * a constructor, an added effect in Execute, or a new target before the condition is checked.
 */
#include "game/battle/troops/kinds/KindSkills.h"

#include "engine/time/Time.h"
#include "game/battle/skills/melee/MeleeHitSkills.h"
#include "game/battle/troops/effects/GroundEffects.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"
#include "game/items/balancing/EntityDataProvider.h"

FireDropperRangedSkill::FireDropperRangedSkill(TroopController& troop, double power, RangedSkillData data)
    : BasicRangedSkill(troop, power, std::move(data)) {
  FireDropperComponent component;
  if (troop.Provider) troop.Provider->TryGet(troop.ItemID(), component);
  SetDelayBetweenAttacks(component.FireBombDelay);
  // Counting from now makes the first throw wait: built at second 10 with a delay of 3, it throws
  // no earlier than second 13.
  _lastAttackTime = engine::Time::time();
}

ShadeMeleeSkill::ShadeMeleeSkill(TroopController& troop, double power, const engine::Prefab* dotPrefab,
                                 DOTComponent dot)
    : BasicMeleeSkill(troop, power), _dotPrefab(dotPrefab), _dot(dot) {}

void ShadeMeleeSkill::Execute(TroopController& source, std::function<void()> onComplete) {
  BasicMeleeSkill::Execute(source, std::move(onComplete));
  // The poison goes on as the swing starts, before its hit lands.
  TroopController* target = _troopController.TargetEnemy.Get();
  if (!target || !_dotPrefab || !IsInAttackRange(false)) return;
  TroopStatsModule* stats = _troopController.StatsModule.get();
  // The damage is read anew at each swing, so a change of the stat counts from the next one;
  // without a stats module it is 0.
  ApplyDamageOverTime(*_dotPrefab, *target, _dot, stats ? stats->GetStatValue(StatNames::DAMAGE) : 0, DotId, true);
}

bool SnowBunnyFreezeSkill::ExecutionCondition(TroopController* troop) {
  const TroopController* target = _troopController.TargetEnemy.Get();
  // The refresh must come before the base check, which would otherwise judge the frozen target.
  if (target && target->Frozen()) _troopController.RefreshTarget();
  return BasicRangedSkill::ExecutionCondition(troop);
}
