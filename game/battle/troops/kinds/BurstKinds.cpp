/*
 * Builds the skill lists of Vulcan and the Valkyrie. Each puts its special attack ahead of the
 * plain melee, so that the swing fills the time in which the special cannot run.
 */
#include "game/battle/troops/kinds/BurstKinds.h"

#include "engine/fx/ParticleSystem.h"
#include "game/battle/skills/BasicMeleeSkill.h"
#include "game/battle/skills/bursts/BurstSkills.h"
#include "game/items/balancing/EntityDataProvider.h"

std::vector<TroopController::SkillExecution> TroopVulcanController::GetSkillExecutions() {
  VulcanComponent vulcan;
  // Without a provider the hammer is built on the component's defaults; the melee takes only Power
  // and is not affected.
  if (Provider) Provider->TryGet(ItemID(), vulcan);
  auto& hammer = MakeSkill<SkillHammerThrow>(*this, vulcan, _hammerProjectilePrefab);
  auto& melee = MakeSkill<BasicMeleeSkill>(*this, Power);
  return {hammer.GetSkillExecution(), melee.GetSkillExecution()};
}

std::vector<TroopController::SkillExecution> TroopValkyrieController::GetSkillExecutions() {
  auto& souls = MakeSkill<ValkyrieSaviorOfTheSlainAndToValhallaSkill>(*this, Power, _soulSpawnSystem.Get(),
                                                                      _soulExplodeSystem.Get());
  auto& melee = MakeSkill<BasicMeleeSkill>(*this, Power);
  return {souls.GetSkillExecution(), melee.GetSkillExecution()};
}
