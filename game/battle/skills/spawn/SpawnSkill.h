#pragma once
// The timed spawner and its forms: each use picks Quantity definitions and
// raises them one by one on the owner's side, TimeSpacing seconds of game time
// apart (also after the last), then completes. The routine runs on the owner,
// so a destroyed owner raises no more troops.
//
// Forms: the wolf boss's cooldown spawner (also the base of the tower's
// waves), the Dracula's bat summon (armed by health thresholds or a timer,
// raised from its clip's hit frame at its spawn point) and the tower's
// skeleton waves with an elite every few waves.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/battle/skills/HealthThresholdTrigger.h"
#include "game/battle/skills/Skill.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/items/balancing/SkillComponents.h"

class ScriptableTroop;
namespace engine {
class Transform;
}

struct SpawnSkillData {
  std::vector<const ScriptableTroop*> PossibleTroops;
  double Power = 0;
  int32_t Quantity = 1;
  float TimeSpacing = 0;  // game seconds after each troop
  bool operator==(const SpawnSkillData&) const = default;
};

class SpawnSkill : public Tallowmere::Gameplay::Skills::Skill {
 public:
  SpawnSkill(TroopController& source, SpawnSkillData data);

  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;

 protected:
  virtual engine::Task<> ExecuteCoroutine(std::function<void()> completion);
  virtual engine::Task<> SpawnCoroutine();
  virtual void SpawnTroop(const ScriptableTroop& troop, engine::Vector3 position);
  virtual engine::Task<> CompleteCoroutine(std::function<void()> completion);
  // Quantity uniform picks (repeats allowed) from the owner's combat stream.
  virtual std::vector<const ScriptableTroop*> GetTroops();
  // The owner's side's entry point, at z 0.
  virtual engine::Vector3 GetSpawnPosition(int32_t troopIndex);
  virtual bool Condition(TroopController& source) = 0;

  SpawnSkillData _data;
};

struct WolfSpawnSkillData : SpawnSkillData {
  float Cooldown = 0;  // game seconds from the start of one use to the next
  WolfSpawnSkillData() = default;
  WolfSpawnSkillData(const WolfSpawnComponent& component, double power, std::vector<const ScriptableTroop*> troops);
};

// Spawns every Cooldown seconds, counted from the start of each use; ready at once.
class WolfBossSpawnSkill : public SpawnSkill {
 public:
  WolfBossSpawnSkill(TroopController& source, WolfSpawnSkillData data);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  void Update() override;

 protected:
  bool Condition(TroopController& source) override;

  float _cooldown;
  float _timer = 0;
};

struct DraculaSpawnData : SpawnSkillData {
  std::vector<int32_t> HealthPercentageThresholds;
  float AutomaticTriggerCooldown = 0;  // game seconds since the last summon completed
  DraculaSpawnData(const TroopController& source, const DraculaSpawnComponent& component,
                   std::vector<const ScriptableTroop*> troops);
};

// Armed by a threshold crossing or once more than AutomaticTriggerCooldown
// seconds passed since the last summon; the bats rise from the
// "Special1Trigger" clip's hit frame at the spawn point.
class DraculaSpawnSkill : public SpawnSkill {
 public:
  static constexpr const char* SummonClip = "Summon";  // the clip its trigger plays
  DraculaSpawnSkill(TroopController& source, const DraculaSpawnData& data, TroopAnimationController* animation,
                    engine::Transform* spawnTransform);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  void Update() override;

 protected:
  bool Condition(TroopController& source) override;
  engine::Vector3 GetSpawnPosition(int32_t troopIndex) override;
  engine::Task<> CompleteCoroutine(std::function<void()> completion) override;

 private:
  TroopAnimationController* _animationController;
  engine::Ref<engine::Transform> _spawnTransform;
  HealthThresholdTrigger _trigger;
  float _automaticTriggerCooldown;
  float _automaticTrigger = 0;
  std::function<void()> _onExecutionComplete;
  ClipEventWait _hit;
};

struct MalgrathSpawnSkillData : WolfSpawnSkillData {
  const ScriptableTroop* SpawnedElite = nullptr;
  int32_t WavesCountBeforeElite = 0;
  bool SpawnWaveWithElite = false;
  MalgrathSpawnSkillData(const MalgrathSpawnComponent& component, double power,
                         std::vector<const ScriptableTroop*> troops, const ScriptableTroop* elite);
};

// The tower's waves at its spawn point: the wave counter runs 0, 1, ..., N, 0,
// ... for N = WavesCountBeforeElite, and the wave at N carries the elite.
class MalgrathSpawnSkill : public WolfBossSpawnSkill {
 public:
  MalgrathSpawnSkill(TroopController& source, const MalgrathSpawnSkillData& data, engine::Transform* spawnTransform);
  void Execute(TroopController& source, std::function<void()> onComplete) override;

 protected:
  std::vector<const ScriptableTroop*> GetTroops() override;
  engine::Vector3 GetSpawnPosition(int32_t troopIndex) override;

 private:
  const ScriptableTroop* _elite;
  int32_t _wavesCountBeforeElite;
  int32_t _spawnedWavesCount = -1;
  engine::Ref<engine::Transform> _spawnTransform;
};
