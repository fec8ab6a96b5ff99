/*
 * Declares the Sharkbite troop, whose public fields hold the templates, the anchor's transform and
 * its speed curve; GetSkillExecutions reads them, so they must be filled in before the skill list
 * is built.
 */
#pragma once
// Sharkbite: a wave, an anchor pull, and its swing.
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "game/battle/troops/IAttackAudioProvider.h"
#include "game/battle/troops/TroopController.h"

namespace engine {
struct Prefab;
}

class TroopSharkbiteController final : public TroopController, public AttackAudio {
 public:
  ItemNames ItemID() const override { return ItemNames::GearSharkbite; }
  const engine::Prefab* _waveTemplate = nullptr;
  const engine::Prefab* _anchorTemplate = nullptr;
  engine::Ref<engine::Transform> _anchorTransform;
  engine::AnimationCurve _anchorSpeedCurve;

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};
