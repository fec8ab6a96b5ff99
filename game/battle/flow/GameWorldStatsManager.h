#pragma once
// The battle coins and the base health the player watches, with their events
// and bus notifications, and the per-fight statistics that the end-of-fight
// analytics read. A scene singleton: each battle starts with a fresh one.
// Counts saturate instead of wrapping, so no sum of coins or damage can turn
// into its opposite.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/json/Json.h"
#include "game/battle/flow/GameProgressSaveManager.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/data/records/ItemNames.h"

class ScriptableSkill;
class TroopController;
class TroopHealthController;

class GameWorldStatsManager final : public engine::Behaviour, public IGameplaySaveLoad {
 public:
  static GameWorldStatsManager* Instance();

  engine::Event<float> OnCoinsChanged;
  engine::Event<int32_t> OnHealthChanged;
  engine::Event<engine::Vector2, int32_t> OnCoinsCollected;

  int32_t Coins() const { return coins; }
  void SetCoins(int64_t value);
  int32_t CurrentHealth() const { return currentHealth; }
  void SetCurrentHealth(int64_t value);
  int32_t MaxHealth() const { return maxHealth; }
  void SetMaxHealth(int64_t value) { maxHealth = Saturate(value < 0 ? 0 : value); }
  // The health skill's value, truncated, plus 10.
  int32_t BaseHealth() const;

  // The health skill's current value (the skill tree's); changes after the
  // first state change apply their difference and raise the maximum with it.
  void SetHealthSkillValue(double value);
  // Coins at the start of a battle, from the current game mode.
  void Init(int32_t startingCoins);
  void CollectCoins(engine::Vector2 screenPosition, int32_t amount);
  // Coins a gear or spell earned beyond the fight's own, as `CollectCoins`,
  // reported to analytics with the item that earned them.
  void CollectExtraCoins(engine::Vector2 screenPosition, int32_t amount, ItemNames item);
  void IncrementCoins(int32_t value);
  [[nodiscard]] bool TrySpendCoins(int32_t positiveAmount);
  void TakeDamage(int32_t amount);
  void Heal(int32_t amount);
  void UnlimitedHealth();

  void AllySpawned(TroopController* troop);
  void EnemySpawned(TroopController* troop);
  void AddDelayBeforeAttack(float delay) { allDelaysBeforeAttack.push_back(delay); }
  float GetAverageDelayBeforeAttack() const;
  float GetTotalTroopsSpawned() const { return static_cast<float>(totalAlliedTroopSpawns); }
  // 0 before any combat time, so no infinity or NaN reaches analytics.
  double GetDamagePerSecond() const;
  float GetFightDuration() const { return fightEndTime - fightStartTime; }
  int32_t DamageLastTurn() const { return damageLastTurn; }
  void SetDamageLastTurn(int32_t value) { damageLastTurn = value; }

  // The skill-tree stats the wave analytics report (those tracked, in order).
  std::vector<const ScriptableSkill*> allSkillsToTrack;
  // Adds each tracked skill's value under its analytics tracking id.
  void AddSkillsToDictionary(engine::json::Json& parameters) const;

  // Battle snapshot entry "GameWorldStats": Coins, CurrentHealth, MaxHealth.
  std::string ID() const override { return "GameWorldStats"; }
  std::vector<SaveChunk> GetSaveData() const override;
  void SetSaveData(const SaveData& data) override;
  bool ValidateValues(const SaveData& data) const override;

  // Follows a state manager (the scene's, found on the first frame otherwise).
  void Attach(GameStateManager& states);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static int32_t Saturate(int64_t value);
  void OnStateChanged(GameStateManager::GameState state);
  int32_t FreshMaximum() const;
  void SubscribeSides();

  GameStateManager::GameState _previousState = GameStateManager::GameState::Pregame;
  engine::Ref<GameStateManager> states_;
  int32_t coins = 0;
  int32_t currentHealth = 0;
  int32_t maxHealth = 0;
  float fightEndTime = 0;
  float fightStartTime = 0;
  bool hasInitializedHealth = false;
  double healthSkillValue_ = 0;
  int32_t lastCheckedHealth = 0;
  int32_t totalAlliedTroopSpawns = 0;
  double totalDamageAgainstEnemies = 0;
  float totalTimer = 0;
  int32_t damageLastTurn = 0;
  std::vector<float> allDelaysBeforeAttack;
  engine::Subscription stateChanged_, allySpawned_, enemySpawned_;
  std::vector<engine::Subscription> enemyHealth_;
};
