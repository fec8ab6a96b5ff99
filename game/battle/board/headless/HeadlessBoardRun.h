#pragma once
// A headless board run: a board built from a grid asset with its spinners
// and gears, put into one fight and stepped for a number of seconds of fixed
// steps (60 per second of game time), reporting every spawn with its step.
//
// The wall frame rate only decides how many fixed steps each frame runs: the
// same options give the same spawns at 30, 60 or 144 frames per second.
// The run resets the engine before and after itself.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/loop/Player.h"
#include "engine/time/Clock.h"
#include "game/battle/board/ScriptableGridData.h"
#include "game/battle/board/headless/HeadlessBoardContext.h"

class GameStateManager;
class GearGridController;

// A headless board built in the shop phase and stepped by the caller, frame
// by frame on a manual clock with 60 fixed steps per second: the engine is
// reset on creation and again when it goes (benchmarks and scripted runs).
class HeadlessBoard {
 public:
  HeadlessBoard(const std::string& grid, int32_t spinners, uint32_t seed);
  ~HeadlessBoard();
  HeadlessBoard(const HeadlessBoard&) = delete;
  HeadlessBoard& operator=(const HeadlessBoard&) = delete;

  void Frame(double seconds = 1.0 / 60);
  void Frames(int32_t count) {
    for (int32_t i = 0; i < count; ++i) Frame();
  }

  engine::ManualClock clock;
  engine::Player player;
  HeadlessBoardContext context;
  GameStateManager* states = nullptr;
  GearGridController* board = nullptr;
};

struct HeadlessBoardRunOptions {
  std::string grid = "Board/Grids/Default";  // built as the board's default grid
  std::optional<ScriptableGridData> gridData;  // built instead of `grid` when set
  int32_t spinners = 0;                      // scattered on the default grid
  uint32_t seed = 1;
  double seconds = 60;
  double framesPerSecond = 60;
  // Sets the battle side up before the build (troop counts, records, powers).
  std::function<void(HeadlessBoardContext&)> configure;
  // Places gears on the built board, in the shop phase before the fight.
  std::function<void(GearGridController&)> arrange;
  // Runs after every frame (benchmarks and tests that watch the board).
  std::function<void(GearGridController&)> afterFrame;
};

struct HeadlessBoardRunResult {
  int64_t steps = 0;
  int64_t frames = 0;
  std::vector<HeadlessSpawn> spawns;
};

HeadlessBoardRunResult RunHeadlessBoard(const HeadlessBoardRunOptions& options);

// Creates the template's gear and puts it on the cell; null (logged) when
// either is missing or the cell is taken.
GearController* PlaceGear(GearGridController& board, const std::string& templatePath, int32_t column, int32_t row);
