#pragma once
// The Moss Queen: she starts each fight dormant (her sleeping look, unable to
// walk, still striking what comes within reach) and wakes at the first of a
// hit that takes her below her starting health, ten seconds of combat, or the
// start of combat on a board that produces nothing. Awake, she walks and
// summons a random minion every cooldown of combat time; minions fall in on
// the enemy side beyond the right edge, pay nothing and take their health
// from hers.
#include <limits>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "game/battle/troops/TroopController.h"

class TroopMossQueenController final : public TroopController {
 public:
  static constexpr float ForcedWakeDelay = 10;  // game seconds of combat

  ItemNames ItemID() const override { return ItemNames::GearMossQueen; }

  // Authored on the template.
  std::vector<const ScriptableTroop*> enemies;
  engine::Ref<engine::GameObject> inactiveRoot;
  engine::Ref<engine::GameObject> activeRoot;
  engine::Ref<engine::ParticleSystem> groundBurst;

  bool IsActive() const { return isActive; }
  void SetActive(bool active) { isActive = active; }

  class SkillMossQueenWakeUp final : public Tallowmere::Gameplay::Skills::Skill {
   public:
    explicit SkillMossQueenWakeUp(TroopMossQueenController& queen);
    void Execute(TroopController& source, std::function<void()> onComplete) override;
    SkillExecution GetSkillExecution() override;
    void CleanUp() override;

   private:
    void SetUp();
    void OnCombatStarted();
    void WakeUp();

    TroopMossQueenController& _queen;
    double _startingHealth = 0;
    double _forceStartTime = std::numeric_limits<double>::infinity();
    bool _isSetUp = false;
    engine::Subscription healthChanged_;
    engine::Subscription stateChanged_;
  };

  class SkillMossQueenSpawnTroops final : public Tallowmere::Gameplay::Skills::Skill {
   public:
    SkillMossQueenSpawnTroops(TroopMossQueenController& queen, float healthMultiplier, float damageMultiplier,
                              float cooldown);
    void Execute(TroopController& source, std::function<void()> onComplete) override;
    SkillExecution GetSkillExecution() override;
    void Update() override;

   private:
    void SpawnMinion();

    TroopMossQueenController& _queen;
    float _healthMultiplier;
    float _damageMultiplier;
    float _cooldown;
    float _specialAttackCooldown;
    // One per minion still falling; a landed minion's entry lapses.
    std::vector<engine::Subscription> landings_;
  };

 protected:
  std::vector<SkillExecution> GetSkillExecutions() override;

 private:
  bool isActive = false;
};
