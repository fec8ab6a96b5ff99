#pragma once
// The battle scene's two sides and its statistics, as troops see them: the
// port over CharacterManagerContainer and GameWorldStatsManager that every
// troop uses while no other battle is registered.
#include "game/battle/troops/ITroopBattle.h"

class CharacterManager;

class CharacterManagerBattle final : public ITroopBattle {
 public:
  // True while the scene has its side container.
  static bool Present();

  const std::vector<TroopController*>& AllCharacters(bool allySide) const override;
  void AddCharacterToList(TroopController& troop) override;
  void RegisterTroop(TroopController& troop, bool allySide) override;
  void UnregisterTroop(TroopController& troop, bool allySide) override;
  engine::Subscription SubscribeKilled(bool allySide, std::function<void(TroopController*)> handler) override;
  TroopController* GetNearest(bool allySide, engine::Vector2 position, TroopMobility mobility,
                              bool allowTargetingBehind, const TroopController* troopToIgnore,
                              bool allowFrozen) override;
  TroopController* GetFurthestForward(bool allySide, engine::Vector2 position, TroopMobility mobility,
                                      bool allowTargetingBehind, const TroopController* troopToIgnore,
                                      bool allowFrozen) override;
  int32_t PendingEnemySpawns() const override;
  engine::Vector2 YSpawnRange(bool allySide) const override;
  engine::Vector2 SpawnPosition(bool allySide) const override;
  void TakeBaseDamage(int32_t damage) override;
  void CollectCoins(engine::Vector3 worldPosition, int32_t value) override;

 private:
  static CharacterManager* Side(bool allySide);
};
