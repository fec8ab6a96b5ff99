/*
 * Drives the chapter-mode rules with player records held in the fixture, and checks what a win, a
 * loss or a query reads and writes there. The mode gets the records through a callback of
 * pointers, so a test sets fields, calls the mode and reads the same fields back. Some tests also
 * need a GameProgressManager in the scene, which the mode finds without being handed it. Rewards
 * go through a replaceable hook and analytics through the publisher SDK's recorded events, so both
 * can be checked without a real payout or upload.
 */
#include "game/battle/flow/DefaultGameplayImplementation.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/log/Log.h"
#include "engine/platform/PublisherSdk.h"
#include "game/battle/flow/BattleFixtures.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/troops/EnemyStructureController.h"
#include "game/battle/flow/ChapterBattle.h"
#include "game/core/events/NotificationEventData.h"
#include "game/items/chapters/ChaptersProgressionSettings.h"
#include "game/data/records/ProgressRecords.h"
#include "support/EngineTest.h"

namespace {

// Members are built in order of declaration: the difficulty settings point at the record, and the
// mode uses the progression, the settings and the four records, so the mode has to stay last.
class ChapterModeTest : public testing_support::EngineTest {
 protected:
  ChapterModeRecords Records() { return {&params, &variables, &shared, &chapters}; }
  GameParams params;
  GameVariables variables;
  SharedData shared;
  ChapterSave chapters;
  // Two chapters, of three and two levels. SceneOn picks the chapter and Level counts from 0
  // inside it, so Level 1 is mid-chapter in the first and the last level in the second.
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
  // The progression counter goes up by one with the win, separately from the level inside the
  // chapter.
  EXPECT_EQ(params.AnalyticsTracking, 1);
  EXPECT_TRUE(variables.FirstTutorial);
  EXPECT_EQ(params.NumFails, 0);
  EXPECT_EQ(params.SceneOn, 0);
  // The shared chapter number is OverScene + SceneOn + 1, here 0 + 0 + 1.
  EXPECT_EQ(shared.Chapter, 1);
  EXPECT_EQ(chapters.ChapterRewardsPending, 0);
}

TEST_F(ChapterModeTest, WinningTheLastLevelOfTheLastChapterStartsTheChaptersOver) {
  params.SceneOn = 1;
  params.OverScene = 2;
  variables.Level = 1;
  mode.OnWin();
  EXPECT_EQ(params.SceneOn, 0);
  // Wrapping round adds the two chapters just completed to OverScene, 2 + 2 = 4, while SceneOn
  // returns to 0. The shared number is then 4 + 0 + 1 = 5 and keeps rising although the chapters
  // repeat.
  EXPECT_EQ(params.OverScene, 4);
  EXPECT_EQ(shared.Chapter, 5);
  EXPECT_EQ(variables.Level, 0);
  EXPECT_EQ(chapters.ChapterRewardsPending, 1);
  // Level 2 is the last of the three-level first chapter, so this win moves to the next chapter
  // without wrapping: OverScene stays 4 and the shared number becomes 4 + 1 + 1 = 6.
  params.SceneOn = 0;
  variables.Level = 2;
  mode.OnWin();
  EXPECT_EQ(params.SceneOn, 1);
  EXPECT_EQ(shared.Chapter, 6);
}

TEST_F(ChapterModeTest, AnswersComeFromTheRecords) {
  // The two counters get different values so that an answer taken from the wrong one shows up: the
  // coins are those of progression level 1, which is 34.
  params.AnalyticsTracking = 1;
  variables.Level = 2;
  EXPECT_EQ(mode.GetProgressionLevel(), 1);
  EXPECT_EQ(mode.GetChapterLevel(), 2);
  EXPECT_EQ(mode.GetStartingCoins(), 34);
  EXPECT_EQ(mode.GetTotalLevel(), 3);
  mode.SaveExitStateInfos(GameStateManager::GameState::FailGame);
  EXPECT_EQ(variables.LastCombatState, 3);
  // The chapter mode writes its exit state to its own field only; the boss field keeps -1.
  EXPECT_EQ(variables.LastBossCombatState, -1);
  // This callback returns empty records, as before the save is loaded. Queries then answer 0 and a
  // win does nothing.
  DefaultGameplayImplementation unloaded{progression, difficulty, [] { return ChapterModeRecords{}; }};
  EXPECT_EQ(unloaded.GetProgressionLevel(), 0);
  unloaded.OnWin();  // nothing to change, nothing breaks
}

// Without a remote table of starting coins the played level's own count,
// and a level's default when no level is being played.
TEST_F(ChapterModeTest, StartingCoinsWithoutATableAreThePlayedLevels) {
  // The settings hold a pointer to this record, so clearing or refilling the table here changes
  // the answers of the mode already built.
  record.StartingCoin.clear();
  EXPECT_EQ(mode.GetStartingCoins(), 10);
  auto* progress = engine::GameObject::Create("Progress")->AddComponent<GameProgressManager>();
  ScriptableLevel level;
  level.StartingCoins = 42;
  progress->LevelOn = &level;
  EXPECT_EQ(mode.GetStartingCoins(), 42);
  record.StartingCoin = {15, 34, 22};
  // A filled table takes precedence over the level's own 42; progression level 0 reads its first
  // entry.
  EXPECT_EQ(mode.GetStartingCoins(), 15);
}

// After a win the counter has already moved past the level that earned the reward, so the mode
// pays for counter - 1. Starting at 4, the loss pays level 4; the win raises the counter to 5 and
// pays 5 - 1 = 4 again. Calling GivePendingRewards before OnWin with a win would name the wrong
// level.
TEST_F(ChapterModeTest, TheLevelRewardIsThatOfTheLevelJustWonOrBeingPlayed) {
  struct Given {
    int32_t level;
    bool win;
    TransactionLocation location;
    bool operator==(const Given&) const = default;
  };
  std::vector<Given> given;
  // Replaces the payout with a recorder. The first argument of GivePendingRewards is not passed on
  // to it, so the test does not cover that value.
  mode.givePendingLevelReward = [&](int32_t level, bool win, TransactionLocation location) {
    given.push_back({level, win, location});
  };
  params.AnalyticsTracking = 4;
  mode.GivePendingRewards(0.5f, false);  // a loss: the level being played, whatever the progress
  mode.OnWin();                          // the win counts the level first
  mode.GivePendingRewards(1.0f, true);
  EXPECT_EQ(given, (std::vector<Given>{{4, false, TransactionLocation::LevelLosingRewards},
                                       {4, true, TransactionLocation::LevelWinningRewards}}));

  // Called directly, past the recorder, to reach the code that looks for reward tables.
  DefaultGameplayImplementation::ContextLevelReward(4, true, TransactionLocation::LevelWinningRewards);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no reward tables")) << "no context: logged, nothing paid";
}

TEST_F(ChapterModeTest, AWinReportsTheLastWaveWithItsMiniBossAndTheMission) {
  battle_test::AnalyticsInContext();
  // No frames are pumped in this test, so the SDK must not wait for any before it starts.
  engine::PublisherSdk::Configure({.initFrames = 0});
  auto* progress = engine::GameObject::Create("Progress")->AddComponent<GameProgressManager>();
  progress->AllFights = {std::make_shared<FightDetail>(20), std::make_shared<FightDetail>(22),
                         std::make_shared<FightDetail>(24)};
  // Index 2 of three fights is the last one. The report counts waves from 1, so it says wave 3.
  progress->FightIndex = 2;
  // Both accessors return references to flags shared by the whole class, so the test can set them
  // without any enemy in the scene.
  EnemyMiniBossController::MiniBossThisWave() = true;
  EnemyMiniBossController::MiniBossDefeatedThisWave() = true;
  mode.OnWin();
  const auto& events = engine::PublisherSdk::RecordedEvents();
  // Stops the test here if the count is off, since the lines below index into the events.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["event"], "OnGameFinished");
  EXPECT_EQ(events[0]["params"]["status"], true);
  const engine::json::Json& last = events[0]["params"]["eventContextProperties"];
  EXPECT_EQ(last["wave"], 3);
  EXPECT_EQ(last["is_last_wave"], true);
  EXPECT_EQ(last["is_mini_boss_wave"], true);
  EXPECT_EQ(last["mini_boss_status"], true);
  EXPECT_EQ(events[1]["params"]["eventName"], "mission_finish");
  EXPECT_EQ(events[1]["params"]["eventContextProperties"]["status"], true);
  EXPECT_FALSE(EnemyMiniBossController::MiniBossThisWave()) << "reported once";
}

// Only a payload holding a bool true gives the boss subtype. A missing key and false both give 0,
// and an int 1 is not converted: it gives 0 too and logs an error.
TEST_F(ChapterModeTest, TheQuestSubtypeTellsBossWinsApart) {
  struct Case {
    const char* name;
    std::function<void(NotificationEventData&)> fill;
    int32_t subtype;
  };
  const Case cases[] = {
      {"no key", [](NotificationEventData&) {}, 0},
      {"not a boss level", [](NotificationEventData& d) { d.SetValue("isBossLevel", false); }, 0},
      {"a boss level", [](NotificationEventData& d) { d.SetValue("isBossLevel", true); }, 608505119},
      {"not a bool", [](NotificationEventData& d) { d.SetValue("isBossLevel", int32_t{1}); }, 0},
  };
  for (const Case& c : cases) {
    NotificationEventData data;
    c.fill(data);
    EXPECT_EQ(mode.GetAddQuestGoalProgressSubType(data), c.subtype) << c.name;
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "isBossLevel")) << "a payload of the wrong type is logged";

  // A round trip: the mode writes the key as false and nothing else, and its own subtype lookup
  // then reads that as not a boss.
  NotificationEventData kill;
  mode.SetBossLevelNotification(kill);
  EXPECT_EQ(kill.GetAttributes(), std::vector<std::string>{"isBossLevel"});
  EXPECT_FALSE(kill.GetValue<bool>("isBossLevel"));
  EXPECT_EQ(mode.GetAddQuestGoalProgressSubType(kill), 0);
}

TEST_F(ChapterModeTest, TheChapterModeOffersTheDoubledCollectAndNoBossModeExtras) {
  EXPECT_EQ(mode.GetRewardedAdButtonId(), "");
  EXPECT_TRUE(mode.IsCollectX2Activated());
  EXPECT_FALSE(mode.IsMultipleRewardRVDailyActivated());
  EXPECT_FALSE(mode.ShouldUseAlternativeRevive());
  EXPECT_TRUE(mode.ShouldDelaySpawnGemGearLevel());
  // Starting from stale text shows that the hint is emptied even when the answer is false, so a
  // caller cannot show an old one.
  std::string hint = "stale", parameter = "stale";
  EXPECT_FALSE(mode.ShouldShowFailHints(hint, parameter));
  EXPECT_EQ(hint, "");
  IGameplayImplementation::EventData fields;
  mode.CollectExtraEventDataOnStartWave(fields);
  mode.CollectExtraEventDataOnEndWave(fields);
  EXPECT_TRUE(fields.empty());
}

TEST_F(ChapterModeTest, TheCurrentLevelIsTheChaptersLevelAtTheCounter) {
  // The current level comes from the chapter settings, not from the two chapters given to the
  // progression service, so the expected values are read from the same settings.
  const std::vector<std::string> levels = ChaptersProgressionSettings::Current().Chapters().at(0).Levels;
  ASSERT_FALSE(levels.empty());
  variables.Level = 0;
  EXPECT_EQ(mode.GetCurrentLevel(), ChapterBattle::Level(levels[0]));
  // Needed beside the comparison above, which two null pointers would also pass.
  EXPECT_NE(mode.GetCurrentLevel(), nullptr);
  // The size is one past the last index, the first counter value without a level.
  variables.Level = static_cast<int32_t>(levels.size());
  EXPECT_EQ(mode.GetCurrentLevel(), nullptr) << "past the chapter's end";
  params.SceneOn = ChaptersProgressionSettings::Current().TotalChapters();
  variables.Level = 0;
  EXPECT_EQ(mode.GetCurrentLevel(), nullptr) << "past the last chapter";
}

}  // namespace
