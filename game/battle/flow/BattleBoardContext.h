#pragma once
// The battle as the board sees it: the level and powers from the battle
// progress and the difficulty, the camera, the two sides, the coins, and the
// door through which everything a gear produces enters the battlefield. The
// battle scene owns one and hands it to the board; it must outlive the board.
#include "game/battle/board/IBoardBattleContext.h"
#include "game/battle/flow/ScriptableLevel.h"

class BattleBoardContext final : public IBoardBattleContext {
 public:
  // `troops` finds the troop definitions that gears produce by id.
  explicit BattleBoardContext(TroopResolver troops) : troops_(std::move(troops)) {}

  BoardLevelSetup CurrentLevel() const override;
  double RequiredPlayerPower() const override;
  double MaximumGearPower() const override;
  double MinimumGearPower() const override;
  int32_t PlayerLevelForLogs() const override;
  bool TryGetCameraPosition(engine::Vector2& position) const override;
  int32_t AllyCount() const override;
  int32_t EnemyCount() const override;
  engine::Subscription SubscribeEnemyKilled(std::function<void(engine::Vector2 position)> onKilled) override;
  engine::GameObject* PickEnemy(engine::SeededRandom& random) override;
  std::vector<TroopController*> LiveEnemies() const override;
  int64_t Coins() const override;
  void AddCoins(int64_t amount) override;
  // Projected to the screen by the battle camera (the screen origin without one).
  // Coins with a source are its extra coins, reported to analytics with it.
  void CollectCoins(engine::Vector2 worldPosition, int32_t amount, ItemNames source) override;
  // Both sides' kill relays; a side missing now is not followed later.
  std::vector<engine::Subscription> SubscribeCharacterKilled(std::function<void()> handler) override;
  // The speed blessing's while its boost runs, else 1.
  float SpeedBoostMultiplier() const override;
  const ABTestingPuzzlesConfig& PuzzlesConfig() const override;
  const ABTestingProductionGearDisplay& ProductionGearDisplay() const override;
  const BalancingProcessConfig& BalancingProcess() const override;
  // Troops join the ally side at once, standing or after their fall; spell
  // objects and bullets are their template at the position, turned by the
  // request's rotation. Null when nothing was made.
  engine::GameObject* Spawn(const BoardSpawnRequest& request) override;

 private:
  TroopResolver troops_;
};
