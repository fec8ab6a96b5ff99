#pragma once
// The battle as a headless board run sees it: a fixed level and powers, a
// configurable number of live troops on each side (the enemies stand in as
// one object), and a log of every spawn instead of real troops and spells.
// Tests and the board benchmark use it; it makes no objects, so `Spawn`
// answers null.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

#include "game/battle/board/GearGridController.h"
#include "game/battle/board/IBoardBattleContext.h"

struct HeadlessSpawn {
  int64_t step = 0;  // the fixed step in which it was spawned, counted from 0
  BoardSpawnRequest request;
};

class HeadlessBoardContext : public IBoardBattleContext {
 public:
  BoardLevelSetup level;
  double requiredPlayerPower = 100;
  double maximumGearPower = 100;
  double minimumGearPower = 10;
  int32_t playerLevel = 1;
  bool hasCamera = true;
  engine::Vector2 cameraPosition;
  engine::Vector2 enemyPosition{6, 0};
  int32_t allies = 0;
  int32_t enemies = 1;
  int64_t coins = 0;
  float speedBoost = 1;
  ABTestingPuzzlesConfig puzzles;
  ABTestingProductionGearDisplay productionDisplay;
  BalancingProcessConfig balancing;

  // Invoke to kill an enemy at a position.
  engine::Event<engine::Vector2> enemyKilled;

  // The board whose fixed steps stamp the spawns.
  const GearGridController* board = nullptr;
  std::vector<HeadlessSpawn> spawns;
  // What `LiveEnemies` answers (none: the stand-in enemy is no troop).
  std::vector<TroopController*> liveEnemies;
  // Every payment of `CollectCoins`, in order.
  struct Collected {
    engine::Vector2 worldPosition;
    int32_t amount = 0;
    ItemNames source = ItemNames::UNDEFINED;
  };
  std::vector<Collected> collected;
  // Raise it for a troop's death on either side.
  engine::Event<> characterKilled;

 private:
  engine::Ref<engine::GameObject> enemy;

  BoardLevelSetup CurrentLevel() const override { return level; }
  double RequiredPlayerPower() const override { return requiredPlayerPower; }
  double MaximumGearPower() const override { return maximumGearPower; }
  double MinimumGearPower() const override { return minimumGearPower; }
  int32_t PlayerLevelForLogs() const override { return playerLevel; }
  bool TryGetCameraPosition(engine::Vector2& position) const override {
    if (hasCamera) position = cameraPosition;
    return hasCamera;
  }
  int32_t AllyCount() const override { return allies; }
  int32_t EnemyCount() const override { return enemies; }
  engine::Subscription SubscribeEnemyKilled(std::function<void(engine::Vector2 position)> onKilled) override {
    return enemyKilled.Subscribe(std::move(onKilled));
  }
  // One stand-in enemy at `enemyPosition` while `enemies` is above 0.
  engine::GameObject* PickEnemy(engine::SeededRandom& random) override;
  std::vector<TroopController*> LiveEnemies() const override { return liveEnemies; }
  int64_t Coins() const override { return coins; }
  void AddCoins(int64_t amount) override { coins += amount; }
  void CollectCoins(engine::Vector2 worldPosition, int32_t amount, ItemNames source) override {
    coins += amount;
    collected.push_back({worldPosition, amount, source});
  }
  std::vector<engine::Subscription> SubscribeCharacterKilled(std::function<void()> handler) override;
  float SpeedBoostMultiplier() const override { return speedBoost; }
  const ABTestingPuzzlesConfig& PuzzlesConfig() const override { return puzzles; }
  const ABTestingProductionGearDisplay& ProductionGearDisplay() const override { return productionDisplay; }
  const BalancingProcessConfig& BalancingProcess() const override { return balancing; }
  engine::GameObject* Spawn(const BoardSpawnRequest& request) override {
    spawns.push_back({board ? board->SimulationSteps() : 0, request});
    return nullptr;
  }
};
