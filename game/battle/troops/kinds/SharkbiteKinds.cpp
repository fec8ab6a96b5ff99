/*
 * Makes Sharkbite's three skills from its template fields and lists the wave first, the anchor
 * pull second and the basic melee last, so the swing stands behind both special attacks.
 */
#include "game/battle/troops/kinds/SharkbiteKinds.h"

#include "game/battle/skills/BasicMeleeSkill.h"
#include "game/battle/skills/sharkbite/SharkbiteSkills.h"

std::vector<TroopController::SkillExecution> TroopSharkbiteController::GetSkillExecutions() {
  auto& wave = MakeSkill<WaveSkill>(*this, SharkbiteFigures::Wave(*this), _waveTemplate);
  auto& anchor = MakeSkill<AnchorPullSkill>(*this, SharkbiteFigures::Anchor(*this), _anchorTemplate,
                                            _anchorTransform.Get(), _anchorSpeedCurve);
  auto& melee = MakeSkill<BasicMeleeSkill>(*this, Power);
  return {wave.GetSkillExecution(), anchor.GetSkillExecution(), melee.GetSkillExecution()};
}
