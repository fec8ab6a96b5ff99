/*
 * Gives the Mummy a single skill, a heal made from its balancing figures and its projectile
 * template, with no attack beside it.
 */
#include "game/battle/troops/kinds/HealerKinds.h"

#include "game/battle/skills/healers/HealingSkills.h"
#include "game/items/balancing/EntityDataProvider.h"

std::vector<TroopController::SkillExecution> TroopMummyController::GetSkillExecutions() {
  MummyComponent mummy;
  if (Provider) Provider->TryGet(ItemID(), mummy);
  return {MakeSkill<SkillMummyPassiveHeal>(*this, mummy, _healProjectile).GetSkillExecution()};
}
