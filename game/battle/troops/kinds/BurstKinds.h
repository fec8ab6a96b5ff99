#pragma once
// Kinds with a timed special attack beside their melee: Vulcan throws a
// hammer at a random enemy; the Valkyrie strikes with the souls of the fallen.
#include <vector>

#include "game/battle/troops/IAttackAudioProvider.h"
#include "game/battle/troops/TroopController.h"

namespace engine {
class ParticleSystem;
struct Prefab;
}  // namespace engine

class TroopVulcanController final : public TroopController, public AttackAudio {
 public:
  ItemNames ItemID() const override { return ItemNames::GearVulcan; }
  const engine::Prefab* _hammerProjectilePrefab = nullptr;

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};

class TroopValkyrieController final : public TroopController, public AttackAudio {
 public:
  ItemNames ItemID() const override { return ItemNames::GearValkyrie; }
  engine::Ref<engine::ParticleSystem> _soulSpawnSystem;
  engine::Ref<engine::ParticleSystem> _soulExplodeSystem;

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};
