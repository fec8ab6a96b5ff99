#include "game/battle/troops/kinds/KindSkills.h"

#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/battle/skillsystem/TroopStatsModule.h"
#include "game/battle/troops/effects/GroundEffects.h"
#include "game/items/balancing/EntityDataProvider.h"

FireDropperRangedSkill::FireDropperRangedSkill(TroopController& troop, double power, RangedSkillData data)
    : BasicRangedSkill(troop, power, std::move(data)) {
  FireDropperComponent component;
  if (troop.Provider) troop.Provider->TryGet(troop.ItemID(), component);
  SetDelayBetweenAttacks(component.FireBombDelay);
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
  engine::GameObject* copy = engine::Instantiate(*_dotPrefab, &target->GetTransform());
  auto* dot = copy ? copy->GetComponent<SimpleDOTController>() : nullptr;
  if (!dot) {
    // A template without the effect would leave an empty object on the target.
    if (copy) engine::Object::Destroy(copy);
    engine::Log::Error("The poison template " + _dotPrefab->name + " carries no damage over time.");
    return;
  }
  dot->GetTransform().SetPosition(target->Position());
  TroopStatsModule* stats = _troopController.StatsModule.get();
  const double damage = stats ? stats->GetStatValue(StatNames::DAMAGE) : 0;
  dot->Initialize(_dot.DamagePerSecondMultiplier, _dot.DamageOverTimeDuration, _dot.DamageOverTimeTick, damage, DotId,
                  true);
  (void)dot->Attach(*target);
}

bool SnowBunnyFreezeSkill::ExecutionCondition(TroopController* troop) {
  const TroopController* target = _troopController.TargetEnemy.Get();
  if (target && target->Frozen()) _troopController.RefreshTarget();
  return BasicRangedSkill::ExecutionCondition(troop);
}
