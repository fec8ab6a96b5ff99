#pragma once
// The kinds of the bosses, summoners and special movers: the wolf, Dracula,
// robot, rat, frost and tower bosses, the possessors and the movers that dash,
// teleport or throw. Each builds its own skill list in priority order; the
// parts their skills need (summoned definitions, spawn points, anchors,
// effect templates) are made from the template by BossKinds::BuildParts.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "game/battle/skills/RangedSkillData.h"
#include "game/battle/troops/IAttackAudioProvider.h"
#include "game/battle/troops/TroopController.h"

namespace TroopAssetRecords {
struct TemplateRecord;
}

namespace BossKinds {
// Makes the parts of the kinds declared here; false for any other kind.
bool BuildParts(engine::GameObject& root, TroopController& troop, const TroopAssetRecords::TemplateRecord& t);
}  // namespace BossKinds

// Lures rats that keep coming at it.
class TroopBigCheeseController final : public TroopController, public NoAttackAudio {
 public:
  ItemNames ItemID() const override { return ItemNames::GearBigCheese; }
  const ScriptableTroop* _ratTroop = nullptr;

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};

// Its shots raise troops of its side where they land.
class TroopNecroController final : public TroopController, public NoAttackAudio {
 public:
  ItemNames ItemID() const override { return ItemNames::GearNecro; }
  RangedSkillData _rangedSkillData;

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};

// A tower that raises waves of skeletons at its spawn point, an elite among
// them every few waves, until its lifetime runs out. It has an animator of its
// own (its look, which display copies switch off) on which "Launch" plays.
class TroopTowerOfSkullsController final : public TroopController {
 public:
  static constexpr const char* LaunchTrigger = "Launch";
  ItemNames ItemID() const override { return ItemNames::GearTowerOfSkulls; }
  engine::Ref<engine::Transform> SpawnTransform;
  engine::Ref<engine::Animator> Animator;
  std::vector<const ScriptableTroop*> _skeletons;
  const ScriptableTroop* _eliteSkeleton = nullptr;
  // For animation events and editor bindings: nothing in the game calls it.
  void SpawnAnimation();

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};

// A stomp when its health falls past its thresholds, else its melee.
class TroopRobotBossTwoController final : public TroopController, public AttackAudio {
 public:
  ItemNames ItemID() const override { return ItemNames::GearRobotBossTwo; }

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};

// A force field when its health falls past its thresholds, else missiles that never run out.
class TroopRobotBossThreeController final : public TroopController, public AttackAudio {
 public:
  ItemNames ItemID() const override { return ItemNames::GearRobotBossThree; }
  RangedSkillData _rangedSkillData;
  engine::Ref<engine::Transform> _forceFieldAnchor;

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};

// Rats when its health falls past its thresholds, acid blobs on a timer.
class TroopKingRatController final : public TroopController, public NoAttackAudio {
 public:
  ItemNames ItemID() const override { return ItemNames::GearRatKing; }
  const ScriptableTroop* _ratTroop = nullptr;
  const engine::Prefab* _acidBlobPrefab = nullptr;

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};

// Turns opponents to its side for a while.
class TroopCthulhuController final : public TroopController, public NoAttackAudio {
 public:
  ItemNames ItemID() const override { return ItemNames::GearCthulhu; }

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};

// Turns opponents to its side for good, and summons bats at its bat spawn point.
class TroopDraculaBossController final : public TroopController, public NoAttackAudio {
 public:
  ItemNames ItemID() const override { return ItemNames::GearDraculaBoss; }
  std::vector<const ScriptableTroop*> _batPrefab;
  engine::Ref<engine::Transform> _batSpawnTransform;

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};

// Freezes the opponents in front of her, leaves blizzards beyond the nearest
// and raises ice walls at it; no plain attack.
class TroopFrostQueenController final : public TroopController, public AttackAudio {
 public:
  ItemNames ItemID() const override { return ItemNames::GearFrostQueen; }
  engine::Ref<engine::ParticleSystem> _freezeSystem;
  const engine::Prefab* _blizzardPrefab = nullptr;
  const ScriptableTroop* _iceWall = nullptr;

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};

// Dashes when its health falls past its thresholds, raises pups on a cooldown
// and swipes, throwing whoever its swipes leave weak.
class TroopWolfBossController final : public TroopController, public AttackAudio {
 public:
  ItemNames ItemID() const override { return ItemNames::GearWolfBoss; }
  std::vector<const ScriptableTroop*> _spawnedTroop;
  engine::Ref<engine::ParticleSystem> _swipeSystem;

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};

// Grabs a weakened opponent in front of it and throws it away, else its melee.
class TroopMrDController final : public TroopController, public AttackAudio {
 public:
  ItemNames ItemID() const override { return ItemNames::GearMrD; }
  engine::Ref<engine::Transform> _yeetRootTransform;
  const engine::Prefab* _yeetRootPrefab = nullptr;  // none: a bare carrier

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};
