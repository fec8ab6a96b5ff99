/*
 * Builds Rex's bite and his plain melee, the bite first. The bite takes two components read under
 * the same item, one for its own figures and one for the bleed.
 */
#include "game/battle/troops/kinds/MeleeHitKinds.h"

#include "game/battle/skills/melee/MeleeHitSkills.h"
#include "game/items/balancing/EntityDataProvider.h"

std::vector<TroopController::SkillExecution> TroopRexController::GetSkillExecutions() {
  RexComponent rex;
  DOTComponent dot;
  if (Provider) {
    Provider->TryGet(ItemID(), rex);
    Provider->TryGet(ItemID(), dot);
  }
  auto& bite = MakeSkill<BiteSkill>(*this, Power, _dot, rex, dot);
  auto& melee = MakeSkill<BasicMeleeSkill>(*this, Power);
  return {bite.GetSkillExecution(), melee.GetSkillExecution()};
}
