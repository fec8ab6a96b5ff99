/*
 * Plays boss wins against an in-memory save and checks what they lead to: unlocked bosses, higher
 * tiers, level equivalents and rewards. A test first fills the save, then calls Start, which
 * builds the service over the fixture's configuration, mission list and catalogue. After that, Win
 * pushes progress through the service, and the test reads the outcome from both the service and
 * the save. The order matters, because Start itself moves finished tiers on.
 */
#include "game/battle/flow/boss/BossModeProgressionSubService.h"

#include <gtest/gtest.h>

#include "game/battle/flow/boss/BossTestSupport.h"
#include "game/data/records/BossSave.h"
#include "game/meta/collection/ItemCatalogueSetup.h"
#include "support/EngineTest.h"

namespace {

class BossProgressionTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ItemCatalogueSetup::Register();
    catalogue = std::make_unique<ItemService>(ItemServiceSO::LoadAsset());
    (void)catalogue->InitializeAsync(nullptr);
  }
  // A session start over the current save.
  BossModeProgressionSubService& Start(BossMissionSettingsSO list = boss_test::Missions()) {
    // The list goes into the fixture first, because At and the service both work on that member. A
    // second Start replaces the list and destroys the earlier service, so references taken before
    // it must not be used afterwards.
    missions = std::move(list);
    progression = std::make_unique<BossModeProgressionSubService>(
        config, missions, catalogue.get(), [this] { return &save; }, [this] { ++leaderboardUpdates; });
    return *progression;
  }
  const BossMissionSO& At(size_t i) const { return missions.AllBossMissions[i]; }
  // Needs a service, so Start has to come first.
  void Win(size_t mission, int times) {
    for (int i = 0; i < times; ++i) progression->IncrementBossLevel(At(mission));
  }

  BossModeConfig config = boss_test::LoadedConfig();  // 4 tiers
  std::unique_ptr<ItemService> catalogue;
  BossMissionSettingsSO missions;
  // The service gets at this through a callback, so a test can also change the records after Start
  // and see the effect at once.
  BossSave save;
  std::unique_ptr<BossModeProgressionSubService> progression;
  int leaderboardUpdates = 0;
};

TEST_F(BossProgressionTest, TheFifthWinUnlocksTheNextBossAndATierKeepsItUnlocked) {
  BossModeProgressionSubService& p = Start();
  EXPECT_FALSE(p.IsLock(At(0))) << "the first boss is never locked by the previous-boss rule";
  EXPECT_TRUE(p.IsLock(At(1)));
  EXPECT_TRUE(p.IsLock(At(3))) << "a foreshadowed mission is always locked";
  EXPECT_EQ(p.GetCurrentLevel(At(1)), -1);
  EXPECT_EQ(p.GetLastUnlockedBossLevelIndex(), 0);

  Win(0, 4);
  EXPECT_TRUE(p.IsLock(At(1)));
  Win(0, 1);
  EXPECT_FALSE(p.IsLock(At(1)));
  EXPECT_EQ(p.GetLastUnlockedBossLevelIndex(), 1);
  // Compares addresses: the service hands out the very element of the fixture's list, so the list
  // must outlive the service.
  EXPECT_EQ(p.GetBossMission(), &At(1));

  // Wins six to ten finish Wolf's ten levels: the tier rises to 1 and progress returns to 0. Golem
  // stays open although 0 is below the unlock level of 5, because a tier above 0 counts as enough.
  Win(0, 5);
  EXPECT_EQ(save.GetHardModeLevel("Wolf"), 1);
  EXPECT_EQ(save.GetProgress("Wolf"), 0);
  EXPECT_EQ(p.GetCurrentLevel(At(0)), 0);
  EXPECT_FALSE(p.IsLock(At(1))) << "the previous boss is in tier 1";
  EXPECT_EQ(leaderboardUpdates, 10);
}

TEST_F(BossProgressionTest, TheLastTierKeepsCountingAndShowsTheBossCompleted) {
  // With 4 tiers, numbered 0 to 3, Wolf stands on the last level (index 9) of the last tier. One
  // more win has no tier to open, so progress stays at 10 while the current level is held at 9.
  save.BossProgress["Wolf"] = 9;
  save.BossHardModeLevel["Wolf"] = 3;
  BossModeProgressionSubService& p = Start();
  EXPECT_FALSE(p.IsMaxLevel(At(0)));
  Win(0, 1);
  EXPECT_EQ(save.GetHardModeLevel("Wolf"), 3);
  EXPECT_EQ(save.GetProgress("Wolf"), 10);
  EXPECT_TRUE(p.IsMaxLevel(At(0)));
  EXPECT_EQ(p.GetCurrentLevel(At(0)), 9);
}

TEST_F(BossProgressionTest, LevelEquivalentsAndTheNextBattlesRecord) {
  save.BossProgress = {{"Wolf", 9}, {"Golem", 2}};
  save.BossHardModeLevel = {{"Wolf", 1}};
  BossModeProgressionSubService& p = Start();
  // Wolf: tier 1, level 9; Golem (3 per tier, second in the list): tier 0, level 2.
  EXPECT_EQ(p.GetLevelEquivalent(At(0)), 19);
  // Level plus levels per tier times the sum of tier and list position: 2 + 3 x (0 + 1) = 5, and
  // for Wolf above 9 + 10 x (1 + 0) = 19.
  EXPECT_EQ(p.GetLevelEquivalent(At(1)), 5);
  // Set after Start on purpose: a start would turn 3 of 3 into tier 1 with progress 0.
  save.BossProgress["Golem"] = 3;  // past its tier: the current level stays the last
  EXPECT_EQ(p.GetCurrentLevel(At(1)), 2);
  EXPECT_EQ(p.GetBossLevel(At(1))->Level, 3);
  EXPECT_EQ(p.GetBossLevel(At(1))->NumberOfFights, 4);
  EXPECT_EQ(p.GetBossLevelIndex(boss_test::Mission("Elsewhere")), 0);
  EXPECT_EQ(p.GetBossLevel(boss_test::Mission("Nobody")), nullptr);
  EXPECT_TRUE(p.IsLock(boss_test::Mission("Nobody"))) << "a mission naming no boss is locked";
}

TEST_F(BossProgressionTest, AMissionListAsGivenInTheAssetIndexesTheDifficulty) {
  save.BossProgress = {{"Wolf", 5}, {"Golem", 2}, {"Count", 4}};
  save.BossHardModeLevel = {{"Count", 1}};
  BossMissionSettingsSO list;
  list.AllBossMissions = {boss_test::Mission("Wolf"), boss_test::Mission("Count")};
  BossModeProgressionSubService& p = Start(std::move(list));
  // Count is second in this list but third in the configuration. The position in the list counts,
  // giving 24; the configuration's order would give 34.
  EXPECT_EQ(p.GetLevelEquivalent(At(1)), 4 + 10 * (1 + 1));
}

TEST_F(BossProgressionTest, EveryTierPaysItsOwnRewards) {
  save.BossProgress["Wolf"] = 3;
  save.BossHardModeLevel["Wolf"] = 2;
  BossModeProgressionSubService& p = Start();
  // Flat index 2 x 10 + 3 = 23: amounts 10 + 23 and 100 + 23.
  std::vector<double> amounts;
  for (const BossReward& reward : p.GetRewards(At(0), false)) amounts.push_back(reward.Amount());
  EXPECT_EQ(amounts, (std::vector<double>{33, 123}));
  EXPECT_EQ(p.GetRewards(At(0), true).size(), 3u);

  const auto tier = p.GetAllRewardsListForCurrentHardModeLevel(At(0));
  ASSERT_EQ(tier.size(), 10u);
  // The tier's first level has flat index 20, so its first amount is 10 + 20.
  EXPECT_EQ(tier[0][0].Amount(), 30);
  const auto squashed = p.GetAllRewardsForCurrentHardModeLevelSquashed(At(0));
  ASSERT_EQ(squashed.size(), 2u);
  EXPECT_EQ(squashed[0].Item()->Id, ItemNames::BlueCoins);
  // Sum over levels 20..29 of (10 + i) + (100 + i).
  EXPECT_EQ(squashed[0].Amount(), 2 * 245 + 1100);
  // Win-only rewards are part of the sum: 7 green coins on each of 10 levels.
  EXPECT_EQ(squashed[1].Amount(), 70);
  EXPECT_TRUE(p.GetRewards(boss_test::Mission("Nobody"), true).empty());
}

TEST_F(BossProgressionTest, AMissionIdInAnotherCaseStillUnlocksTheNextBoss) {
  BossMissionSettingsSO list;
  list.AllBossMissions = {boss_test::Mission("wolf"), boss_test::Mission("GOLEM")};
  BossModeProgressionSubService& p = Start(std::move(list));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u) << "each case difference is reported at load";
  // The wins and the lock check have to agree on one key for the boss, or progress saved for
  // "wolf" would not count for "Wolf".
  Win(0, 5);
  EXPECT_FALSE(p.IsLock(At(1)));
  EXPECT_EQ(p.GetCurrentLevel(At(0)), 5);
}

TEST_F(BossProgressionTest, AFinishedTierOpensTheNextAtStartAndTheMarkWaitsForItsOwnBoss) {
  save.BossProgress = {{"Wolf", 10}, {"Golem", 3}};
  BossModeProgressionSubService& p = Start();
  EXPECT_EQ(save.GetHardModeLevel("Wolf"), 1);
  EXPECT_EQ(save.GetHardModeLevel("Golem"), 1);
  // Both bosses had finished their tier (10 of 10 and 3 of 3), so both were moved on by Start,
  // without a leaderboard update.
  EXPECT_EQ(save.GetProgress("Golem"), 0);
  // The tier rose last for Golem: the first boss asking does not consume the mark.
  EXPECT_FALSE(p.TakeHardModeRecentlyUnlocked(At(0)));
  EXPECT_TRUE(p.TakeHardModeRecentlyUnlocked(At(1)));
  EXPECT_FALSE(p.TakeHardModeRecentlyUnlocked(At(1)));
  EXPECT_EQ(leaderboardUpdates, 0);
}

TEST_F(BossProgressionTest, AConfigurationWithoutBossesLocksEveryMission) {
  config = boss_test::LoadedConfig(R"({"BossInfo":[]})");
  BossModeProgressionSubService& p = Start();
  for (const BossMissionSO& mission : missions.AllBossMissions) EXPECT_TRUE(p.IsLock(mission));
  EXPECT_EQ(p.GetLastUnlockedBossLevelIndex(), 0);
  // An empty mission list gives a null mission, so callers have to check for it.
  BossMissionSettingsSO none;
  EXPECT_EQ(Start(std::move(none)).GetBossMission(), nullptr);
}

}  // namespace
