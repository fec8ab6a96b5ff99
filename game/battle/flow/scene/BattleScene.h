#pragma once
// The battle's scene objects and their links, built in one place for the main
// scene and the simulator: the battle state, the camera with its manager, the
// two sides, the statistics, the progress and the battle mode, and the board's
// view of the battle, which goes to the board when the scene has one. The
// scene's authored values (camera size, walking bands) are set here.
//
// A played battle (the main scene's) also has the board with its input and
// sell area, the two in-battle shops set on the battle mode, the player's
// loadout, the chapter's dressing, the device settings with the time scale and
// the battle snapshot; the simulator stands in for those with its headless
// policies.
#include <memory>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/battle/flow/BattleBoardContext.h"

class ChapterSetupController;
class AllyManager;
class EnemyManager;
class GameProgressManager;
class GameStateManager;
class GameWorldStatsManager;
class Gameplay;
class GearGridController;
class PurchaseShopController;

// Owns the board's view of the battle for as long as the battle scene lives
// and hands it to the board on the first frame, when every object is awake.
// A played battle's board gets it at once instead, and is built (seeded from
// the battle's streams) when the battle first leaves the menu's states.
class BattleBoardLink final : public engine::Behaviour {
 public:
  std::unique_ptr<BattleBoardContext> context;

  void SetBoard(GearGridController& board, GameStateManager& states);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<GearGridController> board_;
  engine::Subscription stateChanged_;
};

struct BattleScene {
  GameStateManager* states = nullptr;
  engine::GameObject* cameraObject = nullptr;  // the camera target the transitions move
  AllyManager* allies = nullptr;
  EnemyManager* enemies = nullptr;
  GameWorldStatsManager* stats = nullptr;
  GameProgressManager* progress = nullptr;
  Gameplay* gameplay = nullptr;
  BattleBoardLink* boardLink = nullptr;
  // A played battle's only.
  GearGridController* board = nullptr;
  PurchaseShopController* defaultShop = nullptr;
  PurchaseShopController* premiumShop = nullptr;
  ChapterSetupController* chapterSetup = nullptr;

  // `troops` finds the troop definitions the board's gears produce.
  static BattleScene Build(TroopResolver troops);
  // Build, with the board, its input and sell area, the shops and the loadout.
  static BattleScene BuildPlayed(TroopResolver troops);
};
