#pragma once
// Frankenstein: a ground shock when enemies come near, a thunder strike armed
// by his falling health, and his swing.
#include <vector>

#include "game/battle/troops/TroopController.h"

namespace engine {
struct Prefab;
}

class TroopFrankenstein final : public TroopController {
 public:
  ItemNames ItemID() const override { return ItemNames::FrankensteinBoss; }
  const engine::Prefab* _earthQuakeVfx = nullptr;
  engine::Ref<engine::Transform> _earthQuakeVfxSpawnPosition;
  float _earthQuakeVfxLifetime = 1;
  const engine::Prefab* _thunderVfx = nullptr;
  float _thunderVfxLifetime = 1;

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};
