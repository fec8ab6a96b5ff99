#pragma once
// Melee kinds that close the distance when the swing cannot reach: the
// Minotaur's charge and the Samurai's dash.
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "game/battle/troops/IAttackAudioProvider.h"
#include "game/battle/troops/TroopController.h"

class TroopMinotaurController final : public TroopController, public AttackAudio {
 public:
  ItemNames ItemID() const override { return ItemNames::GearMinotaur; }

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};

class TroopSamuraiController final : public TroopController, public AttackAudio {
 public:
  ItemNames ItemID() const override { return ItemNames::GearSamurai; }
  engine::AnimationCurve _motionCurve;  // the dash's ease; no keys: linear

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};
