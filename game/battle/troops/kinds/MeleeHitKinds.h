#pragma once
// The kind whose melee swings carry its own twist and that no older list
// held: Rex, who bites on its own pace and falls back on a plain swing.
#include <vector>

#include "game/battle/troops/IAttackAudioProvider.h"
#include "game/battle/troops/TroopController.h"

namespace engine {
struct Prefab;
}

class TroopRexController final : public TroopController, public AttackAudio {
 public:
  ItemNames ItemID() const override { return ItemNames::GearRex; }
  const engine::Prefab* _dot = nullptr;  // the bleed template

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};
