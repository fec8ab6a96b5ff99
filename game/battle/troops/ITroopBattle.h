#pragma once
// What troops need of the battle around them: the two sides (their live unit
// lists, registration and the targeting queries), each side's walking band,
// and the base's coins and health. The battle scene's sides serve it
// (CharacterManagerBattle); a test or tool may register a battle of its own,
// which then takes precedence. Without either, units stand alone: they find
// no targets and their removal pays nothing.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/event/Event.h"
#include "game/items/balancing/BalancingComponents.h"

class TroopController;

class ITroopBattle {
 public:
  virtual ~ITroopBattle() = default;

  // The side's registered units in registration order (the live list).
  virtual const std::vector<TroopController*>& AllCharacters(bool allySide) const = 0;
  // A unit entering the battle joins its side (once), takes the side's
  // walking band and is announced as spawned.
  virtual void AddCharacterToList(TroopController& troop) = 0;
  // A unit changing sides moves with these: no spawn event, the first side's band kept.
  virtual void RegisterTroop(TroopController& troop, bool allySide) = 0;
  virtual void UnregisterTroop(TroopController& troop, bool allySide) = 0;
  // Hears every removal (death or leaving the field) of a unit that entered
  // the side through AddCharacterToList; a unit that changed sides still
  // counts for its first side. Empty when the side does not exist.
  virtual engine::Subscription SubscribeKilled(bool allySide, std::function<void(TroopController*)> handler) = 0;
  // The side's targeting queries around a point.
  virtual TroopController* GetNearest(bool allySide, engine::Vector2 position, TroopMobility mobility,
                                      bool allowTargetingBehind, const TroopController* troopToIgnore,
                                      bool allowFrozen) = 0;
  virtual TroopController* GetFurthestForward(bool allySide, engine::Vector2 position, TroopMobility mobility,
                                              bool allowTargetingBehind, const TroopController* troopToIgnore,
                                              bool allowFrozen) = 0;
  // Enemies of the running fight not yet landed.
  virtual int32_t PendingEnemySpawns() const = 0;
  // The side's walking band (lowest y, highest y).
  virtual engine::Vector2 YSpawnRange(bool allySide) const = 0;
  // Where the side's new units enter (at its edge, at a drawn height of its band).
  virtual engine::Vector2 SpawnPosition(bool allySide) const = 0;
  // An enemy reached the player's base.
  virtual void TakeBaseDamage(int32_t damage) = 0;
  // A removed unit pays its kill value at this world position.
  virtual void CollectCoins(engine::Vector3 worldPosition, int32_t value) = 0;
};

namespace TroopBattle {
// The registered battle, else the scene's sides, else null.
ITroopBattle* Get();
void Register(ITroopBattle* battle);
// Only the registered battle is removed, so a late duplicate cannot clear the live one.
void Unregister(ITroopBattle* battle);
}  // namespace TroopBattle
