/*
 * Builds the skill lists of the Minotaur and the Samurai. The melee comes first and the charge or
 * dash second, so closing the distance is left for when the swing cannot run.
 */
#include "game/battle/troops/kinds/ChargeKinds.h"

#include "game/battle/skills/BasicMeleeSkill.h"
#include "game/battle/skills/charge/ChargeSkills.h"
#include "game/items/balancing/EntityDataProvider.h"

std::vector<TroopController::SkillExecution> TroopMinotaurController::GetSkillExecutions() {
  MinotaurComponent minotaur;
  if (Provider) Provider->TryGet(ItemID(), minotaur);
  auto& melee = MakeSkill<BasicMeleeSkill>(*this, Power);
  auto& charge = MakeSkill<SkillCharge>(*this, minotaur);
  return {melee.GetSkillExecution(), charge.GetSkillExecution()};
}

std::vector<TroopController::SkillExecution> TroopSamuraiController::GetSkillExecutions() {
  SamuraiComponent samurai;
  // The lookup has to come before the dash is made, or the skill would be given default figures.
  if (Provider) Provider->TryGet(ItemID(), samurai);
  auto& melee = MakeSkill<BasicMeleeSkill>(*this, Power);
  auto& dash = MakeSkill<SkillSamuraiDash>(*this, samurai, _motionCurve);
  return {melee.GetSkillExecution(), dash.GetSkillExecution()};
}
