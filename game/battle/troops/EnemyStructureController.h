#pragma once
// Marks a unit as a structure, mini-boss or boss standing in its wave: it is
// placed before its fight and survives the states between fights, never
// pushes other troops, withers (10 % of its maximum health per second of game
// time) when left alone, and on death drops its chest when it carries one.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/event/Event.h"

class TroopHealthController;
class TroopController;

class EnemyStructureController : public engine::Behaviour {
 public:
  enum class Type : int32_t { Structure = 0, MiniBoss = 1, Boss = 2 };
  enum class DecayStrategy : int32_t { DecayWhenNoAllies = 0, DecayWhenNoEnemiesRemaining = 1 };
  static constexpr double DecayPerSecond = 0.1;  // share of the maximum health

  Type _type = Type::Structure;
  bool DamageWhenNoAllies = true;
  bool DropChest = false;
  float spawnOffsetX = 0;
  float originOffsetForDamage = 2;
  DecayStrategy _decayStrategy = DecayStrategy::DecayWhenNoAllies;
  engine::Ref<engine::Transform> spawnTransform;

  Type StructureType() const { return _type; }
  TroopHealthController* HealthController() const { return healthController; }
  // Where the chest drops and the fight's enemies come out.
  engine::Vector3 SpawnPosition() const;
  void Heal();
  void ApplyDamageOverTime();

  // Raised at the structure's death for its chest (the battle shows and pays it).
  engine::Event<EnemyStructureController*> OnChestDropped;

 protected:
  void Start() override;
  void Update() override { ApplyDamageOverTime(); }
  virtual void OnKilled(TroopHealthController* killed);

  TroopHealthController* healthController = nullptr;
  TroopController* troop = nullptr;

 private:
  engine::Subscription killed_;
};

// A chapter mini-boss: hidden until its entrance has played, it marks its
// wave as a mini-boss wave when the shop before its fight opens.
class EnemyMiniBossController final : public EnemyStructureController {
 public:
  static bool& MiniBossThisWave();
  static bool& MiniBossDefeatedThisWave();

  float startingDelay = 1;     // game seconds before the entrance
  float entranceDuration = 0;  // game seconds of the entrance's phases
  bool IsVisible() const { return visible_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Task<> Entrance();
  engine::Subscription stateChanged_;
  bool visible_ = false;
};
