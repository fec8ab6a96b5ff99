/*
 * Builds Frankenstein's skills from his Power, the shared strike figures and his effect templates.
 * The quake is listed first, then the thunder, and the plain swing last, so that it does not come
 * ahead of either strike.
 */
#include "game/battle/troops/kinds/AreaStrikeKinds.h"

#include "game/battle/skills/area/AreaStrikeSkills.h"

std::vector<TroopController::SkillExecution> TroopFrankenstein::GetSkillExecutions() {
  auto& quake = MakeSkill<EarthquakeSkill>(*this, Power, AreaStrikeFigures::Earthquake(*this), _earthQuakeVfx,
                                           _earthQuakeVfxSpawnPosition.Get(), _earthQuakeVfxLifetime);
  auto& thunder = MakeSkill<ThunderSkill>(*this, Power, AreaStrikeFigures::Thunder(*this), _thunderVfx,
                                          _thunderVfxLifetime);
  auto& melee = MakeSkill<BasicMeleeSkill>(*this, Power);
  return {quake.GetSkillExecution(), thunder.GetSkillExecution(), melee.GetSkillExecution()};
}
