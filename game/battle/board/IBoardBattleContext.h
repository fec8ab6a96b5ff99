#pragma once
// What the board needs of the battle beyond its state (`GameStateManager`):
// the level being played, powers from progress and difficulty, the camera,
// the two sides' troop counts, the board's remote-configuration records and
// the one door through which everything a gear produces enters the battle.
//
// The battle implements it; the board holds it for its whole life, so the
// implementation must outlive the board. Every call comes from the board's
// fixed step or its build, on the main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/event/Event.h"
#include "game/core/config/records/BattleRecords.h"
#include "game/core/config/records/BoardRecords.h"
#include "game/data/records/ItemNames.h"

namespace engine {
class GameObject;
class SeededRandom;
}
class TroopController;

// The current level as the board's build reads it.
struct BoardLevelSetup {
  // Resource paths of the level's puzzle grids; empty for none.
  std::vector<std::string> CustomLevelGrids;
  ABTestingPuzzlesConfig::PuzzleConfigs PuzzleConfiguration = ABTestingPuzzlesConfig::PuzzleConfigs::Control;
  int32_t NumberOfSpinners = 0;
  // The level's flat index in the chapter progression in force; -1 when not found.
  int32_t FlatLevelIndex = -1;
};

// One thing a producing gear releases into the battle.
struct BoardSpawnRequest {
  enum class Kind : int32_t {
    FallingTroop = 0,  // an allied troop dropped from the gear's spawn point
    StandingTroop = 1, // an allied troop placed at `position` (tower of skulls)
    SpellObject = 2,   // the gear's spawn template at `position` (spells, tap launches)
    Bullet = 3,        // the gun's bullet template at `position`, flying along `rotationDegrees`
  };
  Kind kind = Kind::SpellObject;
  // The troop's id for troops; the spawn template's resource path otherwise.
  std::string what;
  double power = 0;
  engine::Vector2 position;
  float rotationDegrees = 0;
  // Falling troops only. The battle gives the falling object its launch
  // impulse; one frame after the troop has landed, its maximum health grows by
  // this share of itself and its health is set to the new maximum (0: no
  // change), then `onLanded` runs with it. The board leaves both empty while
  // `BalancingProcessConfig::SendDelayedHealthOnSpawn` is off, and `onLanded`
  // itself does nothing once the spawning gear is gone.
  double landedMaxHealthShare = 0;
  std::function<void(engine::GameObject& troop)> onLanded;
  // The definition's goal entity type, the payload of the battle's spawn event.
  int32_t goalEntityType = 0;
};

class IBoardBattleContext {
 public:
  virtual ~IBoardBattleContext() = default;

  virtual BoardLevelSetup CurrentLevel() const = 0;
  // The difficulty's required player power for the player's level.
  virtual double RequiredPlayerPower() const = 0;
  // The highest gear power of the current progress (custom objects placed by the board).
  virtual double MaximumGearPower() const = 0;
  // The lowest gear power of the current progress (gears held by board pieces).
  virtual double MinimumGearPower() const = 0;
  // The player's level counter, named in the board's error logs.
  virtual int32_t PlayerLevelForLogs() const = 0;

  // The battle camera's position; false when there is no battle camera.
  virtual bool TryGetCameraPosition(engine::Vector2& position) const = 0;

  // Live characters of each side (spawn conditions of producing gears).
  virtual int32_t AllyCount() const = 0;
  virtual int32_t EnemyCount() const = 0;
  // Calls `onKilled` with the position of every enemy that dies while the
  // subscription lives.
  virtual engine::Subscription SubscribeEnemyKilled(std::function<void(engine::Vector2 position)> onKilled) = 0;
  // One live enemy drawn uniformly with `random` (the gun's target); null without enemies.
  virtual engine::GameObject* PickEnemy(engine::SeededRandom& random) = 0;
  // The live enemies in their side's order (bee grenades choose among them).
  virtual std::vector<TroopController*> LiveEnemies() const = 0;

  // The battle coins (coin gears earn and coin blockers cost them).
  virtual int64_t Coins() const = 0;
  virtual void AddCoins(int64_t amount) = 0;
  // Pays coins earned on the board at a world position: they fly from there to
  // the counter. `source` is the item of the gear that earned them, for the
  // battle's reports; `ItemNames::UNDEFINED` for a plain pickup.
  virtual void CollectCoins(engine::Vector2 worldPosition, int32_t amount, ItemNames source) = 0;
  // Calls `handler` on every death of a troop on either side, for as long as
  // the returned subscriptions live.
  virtual std::vector<engine::Subscription> SubscribeCharacterKilled(std::function<void()> handler) = 0;

  // The speed multiplier of the player's timed speed boost (1 without one, and
  // 1 while the game reloads).
  virtual float SpeedBoostMultiplier() const = 0;

  virtual const ABTestingPuzzlesConfig& PuzzlesConfig() const = 0;
  virtual const ABTestingProductionGearDisplay& ProductionGearDisplay() const = 0;
  virtual const BalancingProcessConfig& BalancingProcess() const = 0;

  // Releases what a gear produced and posts the battle's spawn event for it.
  // Returns the object made, or null when the battle made none (a headless run
  // may only count it).
  virtual engine::GameObject* Spawn(const BoardSpawnRequest& request) = 0;
};
