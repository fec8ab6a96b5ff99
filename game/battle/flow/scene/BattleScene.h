#pragma once
// The battle's scene objects and their links, built in one place for the main
// scene and the simulator: the battle state, the camera with its manager, the
// two sides, the statistics, the progress and the battle mode, and the board's
// view of the battle, which goes to the board when the scene has one. The
// scene's authored values (camera size, walking bands) are set here.
#include <memory>

#include "engine/core/Object.h"
#include "game/battle/flow/BattleBoardContext.h"

class AllyManager;
class EnemyManager;
class GameProgressManager;
class GameStateManager;
class GameWorldStatsManager;
class Gameplay;

// Owns the board's view of the battle for as long as the battle scene lives
// and hands it to the board on the first frame, when every object is awake.
class BattleBoardLink final : public engine::Behaviour {
 public:
  std::unique_ptr<BattleBoardContext> context;

 protected:
  void Start() override;
  void OnDestroy() override;
};

struct BattleScene {
  GameStateManager* states = nullptr;
  engine::GameObject* cameraObject = nullptr;  // the camera target the transitions move
  AllyManager* allies = nullptr;
  EnemyManager* enemies = nullptr;
  GameWorldStatsManager* stats = nullptr;
  GameProgressManager* progress = nullptr;
  Gameplay* gameplay = nullptr;

  // `troops` finds the troop definitions the board's gears produce.
  static BattleScene Build(TroopResolver troops);
};
