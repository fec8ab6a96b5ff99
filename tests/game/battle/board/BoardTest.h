#pragma once
// A board on the engine's frame loop: the battle state, a headless battle
// side, the authored templates, and helpers to build a grid and put gears on
// it. Frames run at 60 per second with a fixed step of 1/60 s, so one frame
// is one board step.
#include <string>

#include "engine/core/Templates.h"
#include "engine/time/Time.h"
#include "game/battle/board/BoardTemplates.h"
#include "game/battle/board/GearController.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/board/GearSpawnerController.h"
#include "game/battle/board/GearSpinnerController.h"
#include "game/battle/board/headless/HeadlessBoardContext.h"
#include "game/battle/board/headless/HeadlessBoardRun.h"
#include "game/battle/flow/GameStateManager.h"
#include "support/EngineTest.h"

namespace testing_support {

class BoardTest : public EngineTest {
 protected:
  using GameState = GameStateManager::GameState;

  void SetUp() override {
    EngineTest::SetUp();
    engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
    ASSERT_TRUE(BoardTemplates::RegisterAll());
    states = engine::GameObject::Create("GameStateManager")->AddComponent<GameStateManager>();
    board = engine::GameObject::Create("Board")->AddComponent<GearGridController>();
    board->SetBattleContext(&context);
    context.board = board;
  }

  // A grid of plain pegs, built as the board.
  void Build(int32_t columns, int32_t rows) {
    ScriptableGridData grid(columns, rows);
    for (auto& column : grid.AllPegGears)
      for (auto& cell : column) cell.PegObject = "Board/Pegs/Peg";
    board->defaultGridData = grid;
    board->Initialize();
  }

  template <class T = GearController>
  T* Place(const std::string& templatePath, int32_t column, int32_t row) {
    GearController* gear = PlaceGear(*board, templatePath, column, row);
    return dynamic_cast<T*>(gear);
  }
  GearSpinnerController* Spinner(int32_t column, int32_t row) {
    return Place<GearSpinnerController>("Board/Spinners/DefaultSpinner", column, row);
  }
  GearPeg* PegAt(int32_t column, int32_t row) { return board->PegAt(column, row); }

  // Starts the objects made so far without moving time.
  void Settle() { Frame(0); }
  void SetState(GameState state) { states->SetGameState(state); }
  // Enough steps for one push of a default spinner's right tooth: 1 s at 90 degrees per second.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

  HeadlessBoardContext context;
  GameStateManager* states = nullptr;
  GearGridController* board = nullptr;
};

}  // namespace testing_support
