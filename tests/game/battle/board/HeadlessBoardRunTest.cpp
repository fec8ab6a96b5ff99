/*
 * Plays a full board without the battle around it and checks that what it spawns can be repeated.
 * Mixed describes the board, RunHeadlessBoard plays it, and the recorded spawns are compared
 * across frame rates, between two runs with one seed, and against a pinned count and digest.
 * Summarise keeps only step, kind and name, while Digest also takes in position and rotation, so
 * the pinned run is the stricter check.
 */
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
    // Advances only when a gear is placed, so the cycle runs on past cells that are already taken.
    // With 24 cells and two spinners, the 22 free cells get three full rounds of six and then the
    // first four gears again.
    int next = 0;
    for (int32_t column = 0; column < board.NumberColumns(); ++column)
      for (int32_t row = 0; row < board.NumberRows(); ++row)
        if (!board.PegAt(column, row)->GearDisplay) PlaceGear(board, gears[next++ % 6], column, row);
  };
  return options;
}

// Position and rotation are left out, so runs at different frame rates are compared only by when
// and what they spawn.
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

// FNV-1a over every spawn's step, kind, what and position bits.
uint64_t Digest(const HeadlessBoardRunResult& result) {
  uint64_t hash = 1469598103934665603ull;
  auto mix = [&hash](const void* data, size_t size) {
    for (size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
  };
  for (const HeadlessSpawn& spawn : result.spawns) {
    // The fields are mixed one at a time, not as a whole struct, because padding bytes between
    // them could differ from run to run.
    mix(&spawn.step, sizeof spawn.step);
    mix(&spawn.request.kind, sizeof spawn.request.kind);
    // Hashes the characters themselves; the string object's own bytes may hold a pointer that
    // changes with each run.
    mix(spawn.request.what.data(), spawn.request.what.size());
    mix(&spawn.request.position, sizeof spawn.request.position);
    mix(&spawn.request.rotationDegrees, sizeof spawn.request.rotationDegrees);
  }
  return hash;
}

}  // namespace

class HeadlessBoardRunTest : public EngineTest {};

TEST_F(HeadlessBoardRunTest, TheSameBoardSpawnsTheSameAtEveryFrameRate) {
  const HeadlessBoardRunResult at60 = RunHeadlessBoard(Mixed(60));
  // 60 seconds at 60 steps a second.
  EXPECT_EQ(at60.steps, 3600);
  // Keeps the comparison below from passing on two empty or nearly empty lists.
  ASSERT_GT(at60.spawns.size(), 20u);
  for (double fps : {30.0, 144.0}) {
    const HeadlessBoardRunResult other = RunHeadlessBoard(Mixed(fps));
    EXPECT_EQ(Summarise(other), Summarise(at60)) << fps << " frames per second";
  }
}

TEST_F(HeadlessBoardRunTest, TwoRunsWithTheSameSeedAreIdentical) {
  const auto first = RunHeadlessBoard(Mixed(60, 11));
  const auto second = RunHeadlessBoard(Mixed(60, 11));
  // Must be fatal, since the loop uses the first list's size to index the second.
  ASSERT_EQ(first.spawns.size(), second.spawns.size());
  for (size_t i = 0; i < first.spawns.size(); ++i) {
    EXPECT_EQ(first.spawns[i].step, second.spawns[i].step);
    EXPECT_EQ(first.spawns[i].request.position.x, second.spawns[i].request.position.x);
    EXPECT_EQ(first.spawns[i].request.rotationDegrees, second.spawns[i].request.rotationDegrees);
  }
}

// The pinned run: a change that alters what this board spawns changes these
// figures, and its commit says why.
TEST_F(HeadlessBoardRunTest, TheMixedBoardKeepsItsGoldenDigest) {
  const HeadlessBoardRunResult result = RunHeadlessBoard(Mixed(60, 7));
  // Checked apart from the digest: if only the digest changes, the number of spawns held and their
  // content or order moved.
  EXPECT_EQ(result.spawns.size(), 1364u);
  EXPECT_EQ(Digest(result), 1699883194656033785ull);
}
