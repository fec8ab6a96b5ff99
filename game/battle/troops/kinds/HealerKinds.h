#pragma once
// The Mummy: it heals its side from the souls of fallen enemies.
#include <vector>

#include "game/battle/troops/TroopController.h"

namespace engine {
struct Prefab;
}

class TroopMummyController final : public TroopController {
 public:
  ItemNames ItemID() const override { return ItemNames::GearMummy; }
  const engine::Prefab* _healProjectile = nullptr;

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};
