/*
 * Follows a battle's progress through a GameProgressManager in a test scene: picking the level,
 * generating its fights and moving from one won fight to the next. Most tests fill AllFights by
 * hand and so need no generator. OnStarGame has to follow a new list, since it starts the count
 * over for the OnWinWave calls after it. The level and the troops are held by plain pointer, so
 * the tests keep them alive themselves.
 */
#include "game/battle/flow/GameProgressManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/battle/flow/BattleFixtures.h"
#include "support/EngineTest.h"

namespace {

using Category = ScriptableTroop::TroopCategory;

class GameProgressManagerTest : public testing_support::EngineTest {
 protected:
  // The base set-up comes first because the scene has to exist before an object can be created in
  // it.
  void SetUp() override {
    EngineTest::SetUp();
    progress = engine::GameObject::Create("Progress")->AddComponent<GameProgressManager>();
  }
  // Each fight is a separate object, so a pointer comparison tells which one is current.
  static Fights Plain(int count) {
    Fights fights;
    for (int i = 0; i < count; ++i) fights.push_back(std::make_shared<FightDetail>(20));
    return fights;
  }

  battle_test::TroopBook book;
  GameProgressManager* progress = nullptr;
};

TEST_F(GameProgressManagerTest, EachWonFightMovesOnAndAnnouncesTheOneJustWonButNotPastTheLast) {
  progress->AllFights = Plain(3);
  progress->OnStarGame();
  std::vector<int32_t> won;
  auto sub = progress->FightIndexChanged.Subscribe([&](int32_t index) { won.push_back(index); });
  EXPECT_EQ(progress->GetFightProgress(), 0.0f);
  for (int i = 0; i < 3; ++i) progress->OnWinWave();
  EXPECT_EQ(progress->FightIndex, 2);
  EXPECT_EQ(progress->CurrentFight, progress->AllFights[2]);
  // Listeners get the index of the fight just won, not of the next one. The third win has no fight
  // to move on to, so the index stays 2 and nothing is announced.
  EXPECT_EQ(won, (std::vector<int32_t>{0, 1}));

  progress->AllFights = Plain(4);
  progress->OnStarGame();
  progress->OnWinWave();
  progress->OnWinWave();
  // Won fights over all fights: 2 / 4. The index restarted at 0 with the new list, otherwise this
  // would be higher.
  EXPECT_EQ(progress->GetFightProgress(), 0.5f);
  progress->AllFights.clear();
  // With no fights the answer is 1, complete, instead of a division by zero.
  EXPECT_EQ(progress->GetFightProgress(), 1.0f);
}

// The counter picks the chapter's level; a tutorial level is passed over to
// the chapter's last while the skip is on, and a counter past the end plays
// the last level.
TEST_F(GameProgressManagerTest, TheLevelCounterPicksTheLevelPastTutorialsAndTheChaptersEnd) {
  ScriptableLevel tutorial, middle, last;
  // The text is what marks this level as one to pass over; the other two leave it unset.
  tutorial.TutorialSkipString = "tutorial";
  const std::vector<const ScriptableLevel*> chapter = {&tutorial, &middle, &last};
  struct Case {
    int32_t counter;
    bool skip;
    const ScriptableLevel* played;
    bool maxLevel;
  };
  // IsMaxLevel follows the counter, not the level played: counter 0 with the skip plays the last
  // level and still gives false, while 2 and 9 give true. A negative counter plays the first
  // level.
  for (const Case& c : {Case{0, true, &last, false}, Case{0, false, &tutorial, false}, Case{1, true, &middle, false},
                        Case{2, false, &last, true}, Case{9, false, &last, true}, Case{-3, false, &tutorial, false}}) {
    progress->SetLevel(chapter, c.counter, c.skip, 0);
    EXPECT_EQ(progress->LevelOn, c.played) << c.counter << " " << c.skip;
    EXPECT_EQ(progress->IsMaxLevel, c.maxLevel) << c.counter;
  }
  // An empty chapter also clears the level chosen by the previous call, so no stale one is played.
  progress->SetLevel({}, 0, false, 0);
  EXPECT_EQ(progress->LevelOn, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the chapter has no levels"));
}

TEST_F(GameProgressManagerTest, TheEliteFightIsTheFirstBossNotAMiniBossOrPlainStructure) {
  const ScriptableTroop* structure = book.Add("Tower", Category::Structure);
  const ScriptableTroop* boss = book.Add("Boss", Category::Boss);
  progress->AllFights = Plain(4);
  progress->AllFights[0]->Structure = structure;
  progress->AllFights[2]->Structure = boss;
  const ScriptableTroop* found = nullptr;
  ASSERT_TRUE(progress->HasEliteFight(found));
  EXPECT_EQ(found, boss);
  progress->AllFights[2]->Structure = structure;
  // The out parameter is reset to null on failure, although it still held the boss from the call
  // before.
  EXPECT_FALSE(progress->HasEliteFight(found));
  EXPECT_EQ(found, nullptr);
}

// Generating resets the losses and indexes the structure fights; a level that
// yields no fights keeps the current fight as it was.
TEST_F(GameProgressManagerTest, GeneratingCountsStructureFightsAndNoFightsKeepTheCurrentOne) {
  battle_test::FakeMode mode;
  engine::KnuthRandom unseeded(1);
  std::vector<const ScriptableTroop*> noMiniBosses;
  // The last input, the category lookup, is left at its default; custom fights are taken as they
  // are.
  const FightGeneratorService::Inputs inputs{mode, noMiniBosses, false, 0, unseeded};
  ScriptableLevel level;
  level.DoUseCustomFights = true;
  // Filled in directly, without authored records to resolve, so the test can compare pointers with
  // what the manager took over.
  level.Fights = Plain(3);
  level.Fights[1]->Structure = book.Add("Tower", Category::Structure);
  progress->LevelOn = &level;
  progress->FailCount = 2;
  progress->GenerateFight(inputs, 0);
  EXPECT_EQ(progress->FailCount, 0);
  EXPECT_EQ(progress->AllFights, level.Fights);
  EXPECT_EQ(progress->CurrentFight, level.Fights[0]);
  EXPECT_EQ(progress->AllStructureIndices, (std::vector<int32_t>{1}));

  // A second owner, which keeps the fight alive for the comparison whatever the manager does with
  // its own pointer.
  const std::shared_ptr<FightDetail> kept = progress->CurrentFight;
  ScriptableLevel empty;
  empty.DoUseCustomFights = true;
  progress->LevelOn = &empty;
  progress->GenerateFight(inputs, 0);
  EXPECT_TRUE(progress->AllFights.empty());
  // After an empty result CurrentFight and the structure indices still describe the earlier level
  // while AllFights is empty, so an index from there must not be used on AllFights without a
  // check.
  EXPECT_EQ(progress->CurrentFight, kept);
  EXPECT_EQ(progress->AllStructureIndices, (std::vector<int32_t>{1}));
}

}  // namespace
