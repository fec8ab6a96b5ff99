#pragma once
// Marks a unit as a structure, mini-boss or boss standing in its wave: it is
// placed before its fight and survives the states between fights, never
// pushes other troops, withers (10 % of its maximum health per second of game
// time) when left alone, and on death drops its chest when it carries one.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/event/Event.h"
#include "engine/fx/CameraImpulse.h"
#include "engine/fx/ParticleSystem.h"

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

 protected:
  void Awake() override;
  void Start() override;
  void Update() override { ApplyDamageOverTime(); }
  virtual void OnKilled(TroopHealthController* killed);

  TroopHealthController* healthController = nullptr;
  TroopController* troop = nullptr;

 private:
  engine::Subscription killed_;
};

// A mini-boss's entrance: rocks that burst out of the ground in timed
// phases (each shows its rocks, plays its burst and shakes the camera), then
// stand while the mini-boss shows itself and fade to nothing.
class EnemyMiniBossEntranceController final : public engine::Behaviour {
 public:
  struct ActionPhase {
    engine::Ref<engine::GameObject> Rocks;
    engine::Ref<engine::ImpulseSource> FeedbackPlayer;
    engine::Ref<engine::ParticleSystem> ExplodeSystem;
    float DelayBefore = 0;  // game seconds after the previous phase
  };
  // Game seconds the rocks stand after the last phase, then take to fade out;
  // the entrance is removed once faded.
  static constexpr float FadeDelay = 2;
  static constexpr float FadeDuration = 0.5f;

  std::vector<ActionPhase> allPhases;

  // Moves the entrance to the mini-boss and plays its phases; the task ends
  // as soon as the last phase has fired (the rocks are still standing).
  engine::Task<> Initialize(const EnemyStructureController& miniBoss);
};

// A chapter mini-boss: hidden until its entrance has played, then it shows
// itself with its music, its warning popup and a hit; it marks its wave as a
// mini-boss wave when the shop before its fight opens; killed, it plays its
// death sound and fades its music out.
class EnemyMiniBossController final : public EnemyStructureController {
 public:
  static constexpr float MusicFade = 5;         // game seconds

  static bool& MiniBossThisWave();
  static bool& MiniBossDefeatedThisWave();

  // Authored on the template.
  std::string headSprite;
  std::string headSpottedSprite;
  engine::Ref<engine::Transform> headSpawnTransform;
  float startingDelay = 1;  // game seconds before the entrance
  const engine::Prefab* entranceController = nullptr;
  engine::Ref<engine::GameObject> rootDisplayObject;
  engine::Ref<engine::GameObject> rootShadowObject;
  engine::Ref<engine::AudioSource> bossMusic;
  engine::Ref<engine::AudioSource> dieSoundEffect;

  const std::string& HeadSprite() const { return headSprite; }
  engine::Transform* HeadSpawnTransform() const { return headSpawnTransform.Get(); }
  bool IsVisible() const { return visible_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnKilled(TroopHealthController* killed) override;

 private:
  engine::Task<> Entrance();
  void ShowBody(bool shown);
  engine::Subscription stateChanged_;
  bool visible_ = false;
};
