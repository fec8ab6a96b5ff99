/*
 * Builds the skill lists of the two beam kinds and the Firefly. Anubis and the Beam Bot share one
 * laser skill and one animator flag but differ in order: Anubis puts the beam before his melee,
 * the Beam Bot after it.
 */
#include "game/battle/troops/kinds/RangedSpecialKinds.h"

#include "engine/anim/Animator.h"
#include "game/battle/skills/BasicMeleeSkill.h"
#include "game/battle/skills/ranged/RangedSpecialSkills.h"
#include "game/items/balancing/EntityDataProvider.h"

namespace {
// The name is hashed once at start-up and must match the parameter in the animators of both beam
// kinds.
const int32_t kLaserBool = engine::Animator::StringToHash("Special1");
}

std::vector<TroopController::SkillExecution> TroopAnubisController::GetSkillExecutions() {
  AnubisComponent c;
  if (Provider) Provider->TryGet(ItemNames::GearAnubis, c);
  auto& beam = MakeSkill<SkillLaserAttack>(*this, laser.laserPrefab, laser.laserSpawnTransform.Get(), kLaserBool,
                                           c.ActiveAbilityDuration, c.ActiveAbilityCooldown, c.ChargePerAttack,
                                           c.StartingCharge, c.DamageMultiplierForUltimate);
  auto& melee = MakeSkill<BasicMeleeSkill>(*this, Power);
  return {beam.GetSkillExecution(), melee.GetSkillExecution()};
}

std::vector<TroopController::SkillExecution> TroopBeamBotController::GetSkillExecutions() {
  BeamBotComponent c;
  if (Provider) Provider->TryGet(ItemID(), c);
  auto& melee = MakeSkill<BasicMeleeSkill>(*this, Power);
  // The closing 1 stands where Anubis passes his damage multiplier, so this beam's damage is not
  // scaled up.
  auto& beam = MakeSkill<SkillLaserAttack>(*this, laser.laserPrefab, laser.laserSpawnTransform.Get(), kLaserBool,
                                           c.AttackDuration, c.AttackCooldown, c.ChargePerAttack, c.StartingCharge, 1);
  return {melee.GetSkillExecution(), beam.GetSkillExecution()};
}

std::vector<TroopController::SkillExecution> TroopFireflyController::GetSkillExecutions() {
  FireflyComponent c;
  if (Provider) Provider->TryGet(ItemID(), c);
  // The orb is the Firefly's only skill, so no other attack fills in while it cannot run.
  return {MakeSkill<FireflyOrbSkill>(*this, c, _fireflyOrbProjectilePrefab, _spawnTransform.Get()).GetSkillExecution()};
}
