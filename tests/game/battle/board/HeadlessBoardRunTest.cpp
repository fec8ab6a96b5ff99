#include "game/battle/board/headless/HeadlessBoardRun.h"

#include <gtest/gtest.h>

#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearPeg.h"
#include "support/EngineTest.h"

using testing_support::EngineTest;

namespace {

// A full 6 x 4 board: two scattered spinners, the other cells one chain of
// producers and production gears.
HeadlessBoardRunOptions Mixed(double framesPerSecond, uint32_t seed = 7) {
  HeadlessBoardRunOptions options;
  options.grid = "Board/Grids/Default";
  options.spinners = 2;
  options.seed = seed;
  options.seconds = 60;
  options.framesPerSecond = framesPerSecond;
  options.arrange = [](GearGridController& board) {
    const char* gears[] = {"Board/Gears/GearCaveman", "Board/Gears/GearProductionOne", "Board/Gears/GearArrow",
                           "Board/Gears/GearSpartan", "Board/Gears/GearProductionTwo", "Board/Gears/GearUZI"};
    int next = 0;
    for (int32_t column = 0; column < board.NumberColumns(); ++column)
      for (int32_t row = 0; row < board.NumberRows(); ++row)
        if (!board.PegAt(column, row)->GearDisplay) PlaceGear(board, gears[next++ % 6], column, row);
  };
  return options;
}

struct Summary {
  int64_t step;
  BoardSpawnRequest::Kind kind;
  std::string what;
  bool operator==(const Summary&) const = default;
};
std::vector<Summary> Summarise(const HeadlessBoardRunResult& result) {
  std::vector<Summary> out;
  for (const HeadlessSpawn& spawn : result.spawns) out.push_back({spawn.step, spawn.request.kind, spawn.request.what});
  return out;
}

}  // namespace

class HeadlessBoardRunTest : public EngineTest {};

TEST_F(HeadlessBoardRunTest, TheSameBoardSpawnsTheSameAtEveryFrameRate) {
  const HeadlessBoardRunResult at60 = RunHeadlessBoard(Mixed(60));
  EXPECT_EQ(at60.steps, 3600);
  ASSERT_GT(at60.spawns.size(), 20u);
  for (double fps : {30.0, 144.0}) {
    const HeadlessBoardRunResult other = RunHeadlessBoard(Mixed(fps));
    EXPECT_EQ(Summarise(other), Summarise(at60)) << fps << " frames per second";
  }
}

TEST_F(HeadlessBoardRunTest, TwoRunsWithTheSameSeedAreIdentical) {
  const auto first = RunHeadlessBoard(Mixed(60, 11));
  const auto second = RunHeadlessBoard(Mixed(60, 11));
  ASSERT_EQ(first.spawns.size(), second.spawns.size());
  for (size_t i = 0; i < first.spawns.size(); ++i) {
    EXPECT_EQ(first.spawns[i].step, second.spawns[i].step);
    EXPECT_EQ(first.spawns[i].request.position.x, second.spawns[i].request.position.x);
    EXPECT_EQ(first.spawns[i].request.rotationDegrees, second.spawns[i].request.rotationDegrees);
  }
}
