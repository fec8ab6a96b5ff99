#pragma once
// Kinds with a special ranged attack that no older list held: Anubis and
// the Beam Bot charge a laser with their swings, the Firefly sends orbs.
#include <vector>

#include "game/battle/troops/IAttackAudioProvider.h"
#include "game/battle/troops/TroopController.h"

namespace engine {
struct Prefab;
}

// The laser's template and where it leaves from.
struct LaserParts {
  const engine::Prefab* laserPrefab = nullptr;
  engine::Ref<engine::Transform> laserSpawnTransform;
};

// Its laser comes first: it fires whenever it is charged.
class TroopAnubisController final : public TroopController, public AttackAudio {
 public:
  ItemNames ItemID() const override { return ItemNames::GearAnubis; }
  LaserParts laser;

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};

// Its swing comes first: the laser fires when no swing is ready.
class TroopBeamBotController final : public TroopController, public AttackAudio {
 public:
  ItemNames ItemID() const override { return ItemNames::GearBeamBot; }
  LaserParts laser;

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};

class TroopFireflyController final : public TroopController {
 public:
  ItemNames ItemID() const override { return ItemNames::GearFirefly; }
  const engine::Prefab* _fireflyOrbProjectilePrefab = nullptr;
  engine::Ref<engine::Transform> _spawnTransform;

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};
