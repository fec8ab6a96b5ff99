/*
 * Runs whole battles through SimHost::Run and compares what comes back: the result word, the frame
 * count and above all the digest, which has to stay equal for the same level and seed. The fixture
 * loads a level from SimContent and fills the options with a seed and the mini bosses; the tests
 * then vary a single thing, such as the presentation, the pacing callback or the frame limit. The
 * last test goes through RunSimulateCommand instead and reads its return code and the lines it
 * writes to its two streams.
 */
#include "game/battle/flow/sim/SimHost.h"

#include <gtest/gtest.h>

#include <sstream>

#include "game/battle/flow/sim/SimulateCommand.h"

namespace {

class SimHostTest : public ::testing::Test {
 protected:
  ScriptableLevel Level(int32_t number) {
    ScriptableLevel level;
    // Level numbers count from 1 while the path list counts from 0, so Level(4) loads the path at
    // index 3. A number outside the list makes at() throw instead of reading past the end.
    EXPECT_TRUE(SimContent::LoadLevel(SimContent::LevelPaths().at(number - 1), level));
    return level;
  }
  SimOptions Options(uint64_t seed) {
    SimOptions options;
    options.seed = seed;
    options.miniBosses = SimContent::MiniBosses();
    return options;
  }
};

// Named battles and their digests. A change of the simulation changes these
// constants, and its commit says why.
TEST_F(SimHostTest, NamedBattlesKeepTheirDigests) {
  SimResult three = SimHost::Run(Level(1), Options(42));
  EXPECT_EQ(three.result, "win");
  EXPECT_EQ(three.fightsWon, 3);
  // A mismatch prints the new digest in hex, the form in which the constant is written here.
  EXPECT_EQ(three.digest, 0xe49f32b6622601dfull) << std::hex << three.digest;
  SimResult one = SimHost::Run(Level(4), Options(42));
  EXPECT_EQ(one.fightsWon, 1);
  EXPECT_EQ(one.digest, 0xcbac011031172aaull) << std::hex << one.digest;
}

// What a presentation is told, and nothing it could change.
struct RecordingPresentation final : IBattlePresentation {
  struct Calls {
    int started = 0, won = 0, lost = 0, revived = 0;
  };
  explicit RecordingPresentation(Calls& calls) : calls(calls) {}
  void BattleStarted() override { ++calls.started; }
  // The callbacks handed to Won and Lost are dropped, so the battle has to reach its end without
  // an answer from the presentation.
  void Won(std::function<void()>) override { ++calls.won; }
  void Lost(float, std::function<void()>, std::function<void(bool)>) override { ++calls.lost; }
  void Revived() override { ++calls.revived; }
  // A reference to counters the test owns, because the host gets the presentation itself as a
  // unique_ptr and the counts are read after the run.
  Calls& calls;
};

TEST_F(SimHostTest, ABattleShownOnAPresentationIsTheSameBattle) {
  for (int32_t levelIndex : {1, 4}) {
    SCOPED_TRACE(levelIndex);
    SimOptions options = Options(42);
    options.revives = 1;
    const SimResult plain = SimHost::Run(Level(levelIndex), options);
    RecordingPresentation::Calls calls;
    options.presentation = [&calls] { return std::make_unique<RecordingPresentation>(calls); };
    const SimResult shown = SimHost::Run(Level(levelIndex), options);
    EXPECT_EQ(shown.digest, plain.digest);
    EXPECT_EQ(shown.result, plain.result);
    EXPECT_EQ(calls.started, 1 + calls.revived) << "the battle screen opens again after each revive";
    EXPECT_EQ(calls.won, plain.result == "win" ? 1 : 0);
    // Each revive follows a loss of its own. A battle lost once, revived and then won gives
    // started 2, lost 1, won 1; one lost again after the revive gives started 2, lost 2, won 0.
    EXPECT_EQ(calls.lost, calls.revived + (plain.result == "loss" ? 1 : 0));
  }
}

TEST_F(SimHostTest, TheSameSeedGivesTheSameBattleAndAnotherSeedAnother) {
  ScriptableLevel level = Level(2);
  SimResult a = SimHost::Run(level, Options(7));
  SimResult b = SimHost::Run(level, Options(7));
  SimResult c = SimHost::Run(level, Options(8));
  EXPECT_EQ(a.digest, b.digest);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_NE(a.digest, c.digest);
  EXPECT_EQ(a.pendingAfter, 0u);  // nothing of one battle is left for the next
}

// Wall-clock pacing happens between frames; the simulation steps the same.
TEST_F(SimHostTest, PacingAtThirtyOrSixtyFramesPerSecondGivesTheSameBattle) {
  ScriptableLevel level = Level(1);
  double waited30 = 0, waited60 = 0;
  SimOptions at30 = Options(3), at60 = Options(3);
  at30.afterFrame = [&](double) { waited30 += 1.0 / 30; };
  at60.afterFrame = [&](double) { waited60 += 1.0 / 60; };
  SimResult slow = SimHost::Run(level, at30);
  SimResult fast = SimHost::Run(level, at60);
  EXPECT_EQ(slow.digest, fast.digest);
  // Both runs take the same number of frames n, so n/30 is twice n/60. The tolerance covers the
  // rounding of many small additions.
  EXPECT_NEAR(waited30, 2 * waited60, 1e-6);
}

// A battle cut off mid-fight has routines, timers and falling enemies in
// flight; none of them outlives it.
TEST_F(SimHostTest, ABattleCutOffMidFightLeavesNothingPendingForTheNext) {
  SimOptions options = Options(5);
  // The limit ends the battle before it is won or lost, which is what the result "timeout" stands
  // for.
  options.maxFrames = 900;
  SimResult cut = SimHost::Run(Level(2), options);
  EXPECT_EQ(cut.result, "timeout");
  EXPECT_EQ(cut.pendingAfter, 0u);
}

TEST_F(SimHostTest, ALevelWithoutFightsIsRefused) {
  ScriptableLevel level = Level(1);
  level.numLevels = 0;
  EXPECT_EQ(SimHost::Run(level, Options(1)).result, "refused");
}

TEST_F(SimHostTest, TheCommandPrintsOneLinePerBattleAndRefusesBadArguments) {
  std::ostringstream out, err;
  EXPECT_EQ(RunSimulateCommand({.level = 4, .seed = 10, .battles = 2}, out, err), 0);
  std::istringstream lines(out.str());
  std::string first, second, summary;
  std::getline(lines, first);
  std::getline(lines, second);
  std::getline(lines, summary);
  // The command counts the seed up by one for each battle: two battles from seed 10 run seeds 10
  // and 11.
  EXPECT_NE(first.find(R"("level":4,"seed":10,"result":)"), std::string::npos) << first;
  EXPECT_NE(second.find(R"("seed":11)"), std::string::npos) << second;
  EXPECT_NE(summary.find(R"("battles":2)"), std::string::npos) << summary;
  EXPECT_NE(summary.find("realtime_multiple"), std::string::npos);

  // Parallel processes print the same battles, in seed order.
  std::ostringstream parallel;
  EXPECT_EQ(RunSimulateCommand({.level = 4, .seed = 10, .battles = 2, .jobs = 2}, parallel, err), 0);
  // getline drops the line ends, so the 2 puts back one newline for each of the two lines. The
  // comparison stops before the summary line.
  EXPECT_EQ(parallel.str().substr(0, first.size() + second.size() + 2), first + "\n" + second + "\n");

  for (SimulateArgs bad : {SimulateArgs{.level = 0}, SimulateArgs{.level = 99}, SimulateArgs{.level = 1, .battles = 0},
                           SimulateArgs{.level = 1, .jobs = 0}}) {
    std::ostringstream ignored, message;
    EXPECT_EQ(RunSimulateCommand(bad, ignored, message), 2);
    EXPECT_FALSE(message.str().empty());
  }
}

}  // namespace
