#include "game/battle/flow/DefaultGameplayImplementation.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "game/data/records/ProgressRecords.h"
#include "support/EngineTest.h"

namespace {

class ChapterModeTest : public testing_support::EngineTest {
 protected:
  ChapterModeRecords Records() { return {&params, &variables, &shared, &chapters}; }
  GameParams params;
  GameVariables variables;
  SharedData shared;
  ChapterSave chapters;
  ProgressService progression{{3, 2}};
  ABDifficultyByLevel record;
  DefaultModeDifficultySettings difficulty{&record};
  DefaultGameplayImplementation mode{progression, difficulty, [this] { return Records(); }};
};

TEST_F(ChapterModeTest, AWinInTheMiddleOfAChapterMovesOneLevelOn) {
  variables.Level = 1;
  params.NumFails = 4;
  mode.OnWin();
  EXPECT_EQ(variables.Level, 2);
  EXPECT_EQ(params.AnalyticsTracking, 1);
  EXPECT_TRUE(variables.FirstTutorial);
  EXPECT_EQ(params.NumFails, 0);
  EXPECT_EQ(params.SceneOn, 0);
  EXPECT_EQ(shared.Chapter, 1);
  EXPECT_EQ(chapters.ChapterRewardsPending, 0);
}

TEST_F(ChapterModeTest, WinningTheLastLevelOfTheLastChapterStartsTheChaptersOver) {
  params.SceneOn = 1;
  params.OverScene = 2;
  variables.Level = 1;
  mode.OnWin();
  EXPECT_EQ(params.SceneOn, 0);
  EXPECT_EQ(params.OverScene, 4);
  EXPECT_EQ(shared.Chapter, 5);
  EXPECT_EQ(variables.Level, 0);
  EXPECT_EQ(chapters.ChapterRewardsPending, 1);
  params.SceneOn = 0;
  variables.Level = 2;
  mode.OnWin();
  EXPECT_EQ(params.SceneOn, 1);
  EXPECT_EQ(shared.Chapter, 6);
}

TEST_F(ChapterModeTest, AnswersComeFromTheRecords) {
  params.AnalyticsTracking = 1;
  variables.Level = 2;
  EXPECT_EQ(mode.GetProgressionLevel(), 1);
  EXPECT_EQ(mode.GetChapterLevel(), 2);
  EXPECT_EQ(mode.GetStartingCoins(), 34);
  EXPECT_EQ(mode.GetTotalLevel(), 3);
  mode.SaveExitStateInfos(GameStateManager::GameState::FailGame);
  EXPECT_EQ(variables.LastCombatState, 3);
  EXPECT_EQ(variables.LastBossCombatState, -1);
  DefaultGameplayImplementation unloaded{progression, difficulty, [] { return ChapterModeRecords{}; }};
  EXPECT_EQ(unloaded.GetProgressionLevel(), 0);
  unloaded.OnWin();  // nothing to change, nothing breaks
}

TEST_F(ChapterModeTest, TheLevelRewardIsThatOfTheLevelJustWonOrBeingPlayed) {
  struct Given {
    int32_t level;
    bool win;
    TransactionLocation location;
    bool operator==(const Given&) const = default;
  };
  std::vector<Given> given;
  mode.givePendingLevelReward = [&](int32_t level, bool win, TransactionLocation location) {
    given.push_back({level, win, location});
  };
  params.AnalyticsTracking = 4;
  mode.GivePendingRewards(0.5f, false);  // a loss: the level being played, whatever the progress
  mode.OnWin();                          // the win counts the level first
  mode.GivePendingRewards(1.0f, true);
  EXPECT_EQ(given, (std::vector<Given>{{4, false, TransactionLocation::LevelLosingRewards},
                                       {4, true, TransactionLocation::LevelWinningRewards}}));

  DefaultGameplayImplementation::ContextLevelReward(4, true, TransactionLocation::LevelWinningRewards);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no reward tables")) << "no context: logged, nothing paid";
}

}  // namespace
