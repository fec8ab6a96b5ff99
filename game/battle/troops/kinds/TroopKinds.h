#pragma once
// The troop kinds: each names its item id (which selects its balancing
// figures) and builds its hand-written skill list in priority order.
//
// Kinds whose own skills belong to the skill issues that follow fight with
// what is built here: their basic attack when the kind has one, a basic melee
// stand-in when it has none (bosses must still fight), nothing for a tower
// that only summons. Each such kind says so once in the log. Kinds that
// fight only with data-driven skills (the Ninja, the Count) have no
// hand-written list: until that runtime exists they stand idle, also when
// their data lists no skill, and say so once.
//
// Most kinds sound their basic hits (AttackAudio); the `NoAttackAudio`
// argument marks the silent ones.
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "game/battle/skills/BasicMeleeSkill.h"
#include "game/battle/skills/BasicRangedSkill.h"
#include "game/battle/troops/IAttackAudioProvider.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/effects/GroundEffects.h"
#include "game/battle/troops/kinds/WarnOnce.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace TroopKinds {
// Logs once per kind name that it stands idle until its skills are built.
void ReportIdle(const char* kind, const char* skills);
// What adds the kind's component, found by class name once (a template adds it
// to every copy); null for an unknown name.
using KindFactory = TroopController* (*)(engine::GameObject& root);
KindFactory FindKind(const std::string& kind);
// Gives a ranged kind the shots its template authors (every ranged attack of
// the kind shoots them); false for a kind that does not shoot.
bool SetRangedSkillData(TroopController& troop, const RangedSkillData& data);
}  // namespace TroopKinds

// A kind whose list is its basic melee attack.
template <ItemNames Id, class Audio = AttackAudio>
class MeleeTroop : public TroopController, public Audio {
 public:
  ItemNames ItemID() const override { return Id; }

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override {
    return {MakeSkill<BasicMeleeSkill>(*this, Power).GetSkillExecution()};
  }
};

// A kind whose list is its basic ranged attack.
template <ItemNames Id, int32_t RangedAttacks = 20, class Audio = AttackAudio>
class RangedTroop : public TroopController, public Audio {
 public:
  ItemNames ItemID() const override { return Id; }
  RangedSkillData _rangedSkillData;

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override {
    auto& skill = MakeSkill<BasicRangedSkill>(*this, Power, _rangedSkillData);
    skill.SetNumberRangedAttacks(RangedAttacks);
    return {skill.GetSkillExecution()};
  }
};

class TroopCaveBatController final : public MeleeTroop<ItemNames::GearCaveBat> {};
class TroopCavemanController final : public MeleeTroop<ItemNames::GearCaveman> {};
class TroopDraculaBatController final : public MeleeTroop<ItemNames::GearDraculaBat, NoAttackAudio> {};
class TroopFlyingDemonController final : public MeleeTroop<ItemNames::GearFlyingDemon> {};
class TroopInfectedRatController final : public MeleeTroop<ItemNames::GearInfectedRat> {};
class TroopInfectedWolfController final : public MeleeTroop<ItemNames::GearInfectedWolf> {};
class TroopLittleMonsterController final : public MeleeTroop<ItemNames::GearLittleMonster, NoAttackAudio> {};
class TroopMohawkBatController final : public MeleeTroop<ItemNames::GearMohawkBat> {};
class TroopMushroomController final : public MeleeTroop<ItemNames::GearMushroom, NoAttackAudio> {};
class TroopNecromancerSpawnController final : public MeleeTroop<ItemNames::GearNecromancerSpawn> {};
class TroopPossessedRatController final : public MeleeTroop<ItemNames::GearPossessedRat> {};
class TroopRaiseUndeadSkeletonController final : public MeleeTroop<ItemNames::GearRaiseUndeadSkeleton> {};
class TroopRobotMeleeController final : public MeleeTroop<ItemNames::GearRobotBossMelee> {};
class TroopSheepController final : public MeleeTroop<ItemNames::GearSheep> {};
class TroopSkeletonController final : public MeleeTroop<ItemNames::GearSkeleton> {};
class TroopSkeletonTankController final : public MeleeTroop<ItemNames::GearSkeletonTankSpawn> {};
class TroopSpartanController final : public MeleeTroop<ItemNames::GearSpartan, NoAttackAudio> {};
class TroopTheCountSkeletonController final : public MeleeTroop<ItemNames::GearTheCountSkeleton, NoAttackAudio> {};
class TroopTowerOfSkullsSpawnController final : public MeleeTroop<ItemNames::GearSkeletonSpawn> {};
class TroopTutorialCavemanController final : public MeleeTroop<ItemNames::GearTutorialCaveman> {};
class TroopWolfOneController final : public MeleeTroop<ItemNames::GearWolfOne> {};
class TroopWormController final : public MeleeTroop<ItemNames::GearWorm> {};
class TroopZombieBruteController final : public MeleeTroop<ItemNames::GearZombieBrute> {};

class TroopEmberController final : public RangedTroop<ItemNames::GearEmber> {};
class TroopKingMonkeyController final : public RangedTroop<ItemNames::GearKingMonkey, 20, NoAttackAudio> {};
class TroopRobotRangedController final : public RangedTroop<ItemNames::GearRobotBossRanged> {};
class TroopTribeController final : public RangedTroop<ItemNames::GearTribe> {};

// One class for several kinds: the template sets the item.
class TroopSimpleMeleeController final : public TroopController, public AttackAudio {
 public:
  ItemNames itemID = ItemNames::UNDEFINED;
  ItemNames ItemID() const override { return itemID; }

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override {
    return {MakeSkill<BasicMeleeSkill>(*this, Power).GetSkillExecution()};
  }
};

class TroopDummyTargetController final : public TroopController {
 public:
  ItemNames itemID = ItemNames::UNDEFINED;
  ItemNames ItemID() const override { return itemID; }

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override { return {}; }
};

// Reflects a share of every hit back at its attacker.
class TroopCactusController final : public RangedTroop<ItemNames::GearCactus> {
 protected:
  void InitializeComponents() override;
};

// A barrage on a random enemy every UltimateCooldown; otherwise its basic ranged attack.
class TroopBoneArcherController final : public RangedTroop<ItemNames::GearBoneArcher> {
 public:
  const engine::Prefab* ultimateBarragePrefab = nullptr;

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};

// Fights with its ranged attack unless the remote record lists "Vurur".
class TroopVikingController final : public RangedTroop<ItemNames::GearViking> {
 protected:
  void InitializeModules() override;
};

// A structure: no skills; dropped from its side's list, it joins again when
// the next fight starts.
class TroopStructureController final : public TroopController {
 public:
  ItemNames ItemID() const override { return ItemNames::GearStructure; }

 protected:
  void Start() override;
  std::vector<SkillExecution> GetSkillExecutions() override { return {}; }

 private:
  engine::Subscription combatStarts_;
};

// Fights only with data-driven skills; asked for a hand-written list it has none.
class TroopNinjaController final : public TroopController {
 public:
  ItemNames ItemID() const override { return ItemNames::GearNinja; }

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};

// Untargetable and undamageable for its whole life, it heals with orbs. It
// cannot be beaten, so it never holds a fight open.
class TroopWhisperController final : public TroopController {
 public:
  ItemNames ItemID() const override { return ItemNames::GearWhisper; }
  bool CanBlockWin() const override { return false; }
  std::vector<engine::Ref<engine::Transform>> _orbPositions;
  const engine::Prefab* _orbTemplate = nullptr;

 protected:
  void Awake() override;
  std::vector<SkillExecution> GetSkillExecutions() override;
};

// Its melee hits for a third, every third hit a sure critical, and it
// teleports behind the deepest opponent when its melee cannot reach; it can
// be targeted only alone or among other Hatreds.
class TroopHatredController final : public TroopController, public AttackAudio {
 public:
  static constexpr float TargetabilityPeriod = 1;  // seconds of game time: 60 frames at 60 fps
  float _effectDelay = 0.5f;    // real seconds from the vanishing to the landing
  float _teleportOffset = 1;    // world units behind its target
  engine::Ref<engine::ParticleSystem> _effectSystem;
  ItemNames ItemID() const override { return ItemNames::GearHatred; }

 protected:
  void Update() override;
  std::vector<SkillExecution> GetSkillExecutions() override;

 private:
  float checkTimer_ = 0;
};

// A skill that never runs from the list (its condition never holds): it acts
// from the troop's events instead.
class PassiveSkill : public Tallowmere::Gameplay::Skills::Skill {
 public:
  using Skill::Skill;
  void Execute(TroopController&, std::function<void()> onComplete) override { onComplete(); }
  SkillExecution GetSkillExecution() override {
    return {[](TroopController*) { return false; }, this};
  }
};

// A golem's timed burst: after a starting delay of combat time, and then
// after each repeat delay, it releases a random number of attack objects at
// once; it runs only while the basic attack does not.
class GolemBurstSkill : public Tallowmere::Gameplay::Skills::Skill {
 public:
  struct Figures {
    int32_t minimum = 0, maximum = 0;  // objects per burst, maximum excluded
    float repeatDelay = 0, startDelay = 0;
  };
  GolemBurstSkill(TroopController& golem, const engine::Prefab* attack, engine::Transform* spawnPoint, Figures figures);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;
  void Update() override;

 protected:
  // Places one new attack object; the golem's kind decides where and what it carries.
  virtual void Place(engine::GameObject& attack) = 0;
  virtual void OnBurst() {}
  engine::Vector3 SpawnPoint() const;

 private:
  const engine::Prefab* _attack;
  engine::Ref<engine::Transform> _spawnPoint;
  Figures _figures;
  float _attackTimer;
};

// Melee, and bursts of rolling stones that carry its damage along the player's band.
class TroopForestGolemController final : public TroopController, public AttackAudio {
 public:
  ItemNames ItemID() const override { return ItemNames::GearForestGolem; }
  const engine::Prefab* rollingStoneAttack = nullptr;
  engine::Ref<engine::Transform> attackSpawnTransform;

  class SkillRollingStoneAttack final : public GolemBurstSkill {
   public:
    using GolemBurstSkill::GolemBurstSkill;

   private:
    void OnBurst() override;
    void Place(engine::GameObject& attack) override;
  };

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};

// Melee, and bursts of frozen attacks (objects with their own behaviour, such as frost shards).
class TroopIceGolemController final : public TroopController, public AttackAudio {
 public:
  ItemNames ItemID() const override { return ItemNames::GearIceGolem; }
  const engine::Prefab* frozenAttack = nullptr;
  engine::Ref<engine::Transform> attackSpawnTransform;

  class SkillIceAttack final : public GolemBurstSkill {
   public:
    using GolemBurstSkill::GolemBurstSkill;

   private:
    void Place(engine::GameObject& attack) override;
  };

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};

// Killed, it leaves a tree: a troop of its own kind at its place, with a
// share of its maximum health. A tree grows no tree of its own, so a line of
// guardians cannot multiply without end.
class TroopForestGuardianController final : public TroopController, public AttackAudio {
 public:
  ItemNames ItemID() const override { return ItemNames::GearGuardian; }
  // The tree template; none: the guardian leaves nothing.
  const engine::Prefab* prefabTree = nullptr;

  class SkillTreeOnDeath final : public PassiveSkill {
   public:
    SkillTreeOnDeath(TroopForestGuardianController& guardian, double power, const engine::Prefab* prefabTree,
                     float healthMultiplierOnDeath);

   private:
    void GrowTree();
    TroopForestGuardianController& _troopController;
    double _power;
    const engine::Prefab* _prefabTree;
    float _healthMultiplierOnDeath;
    bool _isActive = true;
    engine::Subscription killed_;
  };

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};

// The first time its health drops to 0 it is healed to full and turns beast.
class TroopShamanController final : public TroopController, public AttackAudio {
 public:
  ItemNames ItemID() const override { return ItemNames::GearShaman; }

  class SkillShamanResurrection final : public PassiveSkill {
   public:
    explicit SkillShamanResurrection(TroopShamanController& shaman);
    void CleanUp() override { healthChanged_.Reset(); }

   private:
    TroopShamanController& _source;
    bool _hasResurrected = false;
    engine::Subscription healthChanged_;
  };

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};

// Dashes through an opponent weak enough to execute, else bites for a quarter with its melee; reflects damage.
class TroopChompyController final : public TroopController, public AttackAudio {
 public:
  ItemNames ItemID() const override { return ItemNames::GearChompy; }

 protected:
  void InitializeComponents() override;
  std::vector<SkillExecution> GetSkillExecutions() override;

 private:
  ChompyComponent _chompyComponent;
};

// Throws a dart and a fire bomb in strict turns, each on its own pace (the
// fire bomb's is FireBombDelay).
class TroopFireDropperController final : public TroopController, public AttackAudio {
 public:
  ItemNames ItemID() const override { return ItemNames::GearFireDropper; }
  RangedSkillData _dartSkill;
  RangedSkillData _grenadeSkill;

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};

// A wall raised by the Frost Queen: no skills; when it falls it leaves its
// explosion where it stood, before the death steps every unit runs.
class TroopIceWallController final : public TroopController {
 public:
  ItemNames ItemID() const override { return ItemNames::GearIceWall; }
  const engine::Prefab* _iceExplosion = nullptr;

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override { return {}; }
  void OnKilled(TroopHealthController* characterKilled) override;
};

// Bursts of rockets at random enemies once its jetpack has cooled down;
// otherwise rockets at flying targets, then at walking ones (a target that
// does both takes the flying launcher); neither runs out.
class TroopJetpackMercenary final : public TroopController, public AttackAudio {
 public:
  ItemNames ItemID() const override { return ItemNames::GearJetpackMercenary; }
  RangedSkillData _rangedSkillDataRocket;
  RangedSkillData _rangedSkillDataGround;

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};

// Its mecha skin reflects a share of every hit back at the attacker; its
// astral link heals and shields the most hurt ally.
class TroopMechaFairy final : public TroopController {
 public:
  ItemNames ItemID() const override { return ItemNames::GearMechaFairy; }
  engine::Ref<engine::Transform> _motionRoot;
  engine::Ref<engine::GameObject> _connectionRoot;

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};

// Poisons what it strikes (the "ShadeBlade" damage over time, stacking).
class TroopShadeController final : public TroopController, public AttackAudio {
 public:
  ItemNames ItemID() const override { return ItemNames::GearShade; }
  const engine::Prefab* _dot = nullptr;

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};

// Freezing shots, never at a frozen target.
class TroopSnowBunnyController final : public TroopController, public AttackAudio {
 public:
  ItemNames ItemID() const override { return ItemNames::GearSnowBunny; }
  RangedSkillData _freezeSkillData;

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};

// Once in its life a trample that leaves a burning strip dealing a share of
// its basic damage per second; otherwise its melee.
class TroopDeathKnightController final : public TroopController, public AttackAudio {
 public:
  ItemNames ItemID() const override { return ItemNames::GearDeathKnight; }
  engine::Ref<GroundAOEEffect> _fireAOEEffect;
  engine::AnimationCurve _motionCurve;

 protected:
  void InitializeComponents() override;
  std::vector<SkillExecution> GetSkillExecutions() override;
};

// Melee, and a blast around itself on its own cooldown; shows one set of
// its objects on the player's side and the other on the enemies'.
class TroopFlubberController final : public TroopController, public AttackAudio {
 public:
  ItemNames ItemID() const override { return ItemNames::GearFlubber; }
  std::vector<engine::Ref<engine::GameObject>> _alliedObjects;
  std::vector<engine::Ref<engine::GameObject>> _enemyObjects;
  std::vector<engine::Ref<engine::ParticleSystem>> _flubBlastParticles;
  engine::Ref<engine::AudioSource> _flubBlastSound;

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;
};

