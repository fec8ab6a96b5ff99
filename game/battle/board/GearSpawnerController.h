#pragma once
// The abstract producing gear. Its chain value (`LastDisplayValue`) estimates
// how hard the spinners drive its chain, per second; it is recomputed only
// after a board or multiplier change and shown as a rate in the shop phase.
// In a fight every push of a spinner that reaches the gear takes that value's
// share of one push (the value over the pushes reaching the chain each
// second), scaled by the gear's multipliers, off its counter, so the shown
// rate is the rate the gear spawns at; when the counter runs out the gear
// refills it by its requirement and starts a burst of spawns 0.1 s apart.
//
// Everything here advances in the board's fixed step: the step's check of an
// emptied counter, the burst's spacing and its waits for troops are queued
// on the gear and served by `SimulationStep`, never by frame-time routines.
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/board/GearController.h"
#include "game/battle/board/IBoardBattleContext.h"

class AudioSourceVariable;

// A gear the board asks to recompute its production after every peg change.
class IGearProductionUpdater {
 public:
  virtual ~IGearProductionUpdater() = default;
  virtual void TriggerPendingValueUpdate() = 0;
};

class GearSpawnerController : public GearController, public IGearProductionUpdater {
 public:
  // Most spawns one emptied counter may start in one step: a tiny requirement
  // under a huge step would otherwise refill thousands of times.
  static constexpr int32_t MaxSpawnsPerStep = 5;
  static constexpr float BurstSpacing = 0.1f;  // seconds between the spawns of a burst

  // After every spawn action, with the object made (null for kinds or runs that make none).
  engine::Event<GearSpawnerController*, engine::GameObject*> OnObjectSpawned;

  // Template: what and where the gear spawns.
  std::string SpawnObject;  // the spawn template's resource path (or the troop id)
  engine::Vector2 SpawnOffset{0, -0.5f};  // spawn point relative to the gear
  engine::Ref<AudioSourceVariable> SpawnSource;  // sounds each spawn of a burst; none for silent kinds

  SpawnerComponent SpawnerData;
  float requiredNumber = 0;
  float cooldown = 0;
  bool ResetProgressBetweenFights = true;
  bool ProductionLocked = false;

  // Where spawns appear: the resting place plus `SpawnOffset`.
  engine::Vector2 SpawnPoint() const { return {RestingPosition.x + SpawnOffset.x, RestingPosition.y + SpawnOffset.y}; }
  float ActualProductionOutput() const { return actualProductionOutput; }
  float LastDisplayValue() const { return lastDisplayValue; }
  // What one push takes off the counter, before the gear's multipliers.
  float ValuePerPush() const { return valuePerPush; }
  float CurrentNumber() const { return currentNumber; }
  float CurrentCooldown() const { return currentCooldown; }
  float ProductionMultiplier() const { return productionMultiplier; }
  float ExternalProductionMultiplier() const { return externalProductionMultiplier; }
  bool IsLocked() const { return isLocked; }
  bool PendingLaunch() const { return pendingLaunch; }
  bool PendingValueUpdate() const { return pendingValueUpdate; }
  int32_t LockNum() const { return lockNum; }
  float TargetFillValue() const { return targetFillValue; }
  // What the value display shows and whether it is shown.
  const std::string& ValueDisplayText() const { return valueDisplayText; }
  bool ValueDisplayShown() const { return valueDisplayShown; }
  bool LockObjectShown() const { return isLocked; }

  bool CanBeFrozen() const override { return true; }
  void Rotate(float rotation, GearPeg* startingPeg, GearPeg* previousPeg) override;
  void SimulationStep(float dt) override;
  void StateChanged(GameState state) override;

  void TriggerPendingValueUpdate() override { pendingValueUpdate = true; }
  virtual float MaxProduction() const = 0;
  virtual void ObjectSpawned(engine::GameObject* go) = 0;
  virtual std::string GetProductionDisplayText(float output) const;
  virtual void DoSpawn(int32_t spawnNumber);
  virtual void DoSpawnAction();
  // Releases one spawn into the battle; null when nothing was made.
  virtual engine::GameObject* SpawnObjectNow(bool setPosition);

  void AddExternalProductionModifier(const void* owner, float additionalMultiplier);
  void RemoveExternalProductionMultiplier(const void* owner);
  void RecalculateExternalProductionMultiplier();
  void SetFillValue01(float value) { targetFillValue = value; }
  // A rotation step's production: takes `number` off the counter now and
  // settles the counter in the next fixed step.
  void DelaySpin(float number);
  // Recomputes the chain value now (the board does it in the step after a change).
  void UpdateChainValue();

 protected:
  void Awake() override;
  void Start() override;
  // Builds the request of one spawn; the kinds fill in what they release.
  virtual BoardSpawnRequest MakeSpawnRequest(bool setPosition);
  IBoardBattleContext* Context() const;
  GameState CurrentState() const;

  float lastDisplayValue = 0;
  float valuePerPush = 0;
  float targetFillValue = 0;
  float currentCooldown = 0;
  float currentNumber = 0;
  bool pendingValueUpdate = false;
  bool pendingLaunch = false;
  bool isLocked = false;
  int32_t lockNum = 0;
  float productionMultiplier = 1;
  float externalProductionMultiplier = 1;

 private:
  struct Burst {
    int32_t remaining = 0;
    float wait = 0;  // seconds before the next spawn
    bool waitingForTroops = false;
    bool troopsSeen = false;  // the awaited side was there; spawn without waiting again
  };
  // The resets of a real battle-state change; a chain value update only
  // refreshes the display (it must not clear cooldowns or lift locks).
  void ResetForState(GameState state);
  void RefreshValueDisplay(GameState state);
  void SettleCounter();
  // True when the burst at `index` has ended.
  bool ServeBurst(size_t index, float dt);
  void ServeBursts(float dt);
  bool TroopsPresent() const;

  std::vector<std::pair<const void*, float>> allExternalProductionMultipliers;
  float actualProductionOutput = 0;
  bool hasInitializedDisplayValue = false;
  int32_t pendingSettles = 0;
  std::vector<Burst> bursts;
  std::string valueDisplayText;
  bool valueDisplayShown = false;
};
