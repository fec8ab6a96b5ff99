#pragma once
// Spells that bring a creature onto the field: the egg hatches an allied
// troop drawn by weight, the raise-undead spinner may turn a killed enemy
// into one (both at the spell's power), and the zombie arm rises near the
// middle of the view and claws what stands over it. Each waits on its
// animation's events, which stand in as seconds of game time.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "game/battle/board/GearRaiseUndeadController.h"
#include "game/battle/spells/SpellRules.h"

class ScriptableTroop;

class SpellEggController final : public engine::Behaviour, public SpellPower {
 public:
  struct CharacterWeight {
    float Weight = 0;
    const ScriptableTroop* ScriptableCharacter = nullptr;
  };
  std::vector<CharacterWeight> characterProbabilities;
  float animationLength = 1;  // seconds to the hatching frame

  // The hatching frame: an ally drawn by weight (the first when every weight
  // is 0) stands where the egg was, and the egg is gone. With no troop to
  // hatch it only goes, with an error.
  void Open();

 protected:
  void Start() override;

 private:
  SpellRules::StateWatch watch_;
};

class SpellRaiseUndeadSpinnerController final : public engine::Behaviour,
                                                public SpellPower,
                                                public IRaiseUndeadSpinner {
 public:
  engine::Ref<engine::Transform> rotationHelper;  // turned at random
  engine::Ref<engine::Transform> actualRotator;   // spun by the animation, inside the helper
  const ScriptableTroop* summonCharacter = nullptr;
  const engine::Prefab* groundBurst = nullptr;
  float offset = 0.5f;  // how far above the enemy the spinner turns
  float percentChance = 0;
  float animationLength = 1;  // seconds of the spin

  void Initialize(float percent, engine::Vector2 enemyPosition) override;
  // The end of the spin: the enemy rises when the spinner stops past (1 - chance) of a turn.
  void OnRotationFinished();

 protected:
  void Start() override;
};

// The one lasting snake of a battle: it strikes with its ground areas at the
// damage it had when it came, takes its next move (the "Next" of its
// animation) at every further snake spell, and leaves 3 s after the battle
// leaves Combat. A second snake made while one lives says so and goes.
class SpellSnakeController final : public engine::Behaviour, public SpellPower {
 public:
  static constexpr float LeaveAfter = 3;  // seconds after the fight
  int32_t movesTaken = 0;                 // the "Next" triggers it was given

  // The battle's live snake, or null.
  static SpellSnakeController* Instance();
  // The next move: each of its ground areas strikes once.
  void Trigger();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  SpellRules::StateWatch watch_;
  engine::Subscription leaving_;
};

// A snake spell: it brings the snake at the battle camera's x, or, while one
// lives, makes it take its next move at this spell's power, and goes.
class SnakeMonsterSpawner final : public engine::Behaviour, public IGear {
 public:
  const engine::Prefab* spawnPrefab = nullptr;
  double Power() const override { return power_; }
  // The live snake takes the power too (its areas keep the damage it came with).
  void SetPower(double power) override;

 protected:
  void Start() override;

 private:
  double power_ = 0;
};

// Raises its arm near the middle of the view, at its own power, and goes.
class ZombieArmSpawnerController final : public engine::Behaviour, public SpellPower {
 public:
  static constexpr float Spread = 2.5f;  // the arm rises within this of the camera's x
  const engine::Prefab* armPrefab = nullptr;

 protected:
  void Start() override;
};

// Strikes the troops over it while any stand there, for its duration, then leaves.
class SpellZombieArmAttackController final : public engine::Behaviour, public SpellPower {
 public:
  float halfWidth = 2;  // until the first strike, then half the arm's impact width
  float timeBetweenTicks = 0.15f;
  bool hitEnemies = true;
  bool isLeaving = false;
  bool attacking = false;
  float aliveTimer = 0, tickTimer = 0;
  float attackLength = 0.5f;  // seconds of the attack animation, whose strike ends it
  float leaveLength = 0.5f;   // seconds of the leave animation
  std::vector<engine::Ref<TroopController>> enemyControllers;
  ZombieArmAttackComponent _data;

  // The strike frame of the attack animation.
  void ApplyBaseDamage();
  void OnAnimationCompleted() { engine::Object::Destroy(&GetGameObject()); }

 protected:
  void Start() override;
  void Update() override;

 private:
  float strikeTimer_ = 0;
  SpellRules::StateWatch watch_;
};
