/*
 * Checks how the boss settings come together from two sources: a JSON asset text, which lists the
 * bosses, and a remote record, whose ticket and tier figures win over those in the asset. The
 * tests feed small JSON strings through LoadedConfig, then look bosses up by name and ask them for
 * their rewards. The fixture supplies the item catalogue that the reward queries take as an
 * argument. The last test loads the shipped assets instead, so a change to their boss names or
 * mission count shows up there.
 */
#include "game/battle/flow/boss/BossModeConfig.h"

#include <gtest/gtest.h>

#include "game/battle/flow/boss/BossTestSupport.h"
#include "game/items/ItemService.h"
#include "game/meta/collection/ItemCatalogueSetup.h"
#include "support/EngineTest.h"

namespace {

using boss_test::LoadedConfig;

class BossModeConfigTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ItemCatalogueSetup::Register();
    catalogue = std::make_unique<ItemService>(ItemServiceSO::LoadAsset());
    (void)catalogue->InitializeAsync(nullptr);
  }
  std::unique_ptr<ItemService> catalogue;
};

TEST_F(BossModeConfigTest, TheRemoteFiguresReplaceTheAssetsWhateverItSays) {
  BossModeConfig config = LoadedConfig();  // the asset says 60, 10, 30 minutes and 2 tiers
  EXPECT_EQ(config.GetMaxTicketCapping(), 35);
  EXPECT_EQ(config.GetInitialAmountOfTickets(), 35);
  EXPECT_EQ(config.GetRestoreTimeSpan(), engine::TimeSpan(0, 15, 0));
  EXPECT_EQ(config.GetMaxHardModeLevel(), 4);

  struct Case {
    int hours, minutes, seconds;
    engine::TimeSpan interval;
  };
  // The parts add up to one span, so 90 seconds gives 1:30. A total of zero or below (0 or -20
  // minutes) gives 15 minutes, not the 30 written in the asset.
  for (Case c : {Case{1, 0, 0, engine::TimeSpan(1, 0, 0)}, Case{0, 0, 90, engine::TimeSpan(0, 1, 30)},
                 Case{0, 0, 0, engine::TimeSpan(0, 15, 0)}, Case{0, -20, 0, engine::TimeSpan(0, 15, 0)}}) {
    BossLevelConfigurationData remote;
    remote.FreeTicketIntervalHours = c.hours;
    remote.FreeTicketIntervalMinutes = c.minutes;
    remote.FreeTicketIntervalSeconds = c.seconds;
    EXPECT_EQ(LoadedConfig(boss_test::Asset(), remote).GetRestoreTimeSpan(), c.interval)
        << c.hours << ":" << c.minutes << ":" << c.seconds;
  }
}

TEST_F(BossModeConfigTest, MembersAreReadInAnyCaseAndBossesAreFoundIgnoringCase) {
  BossModeConfig config = LoadedConfig(
      R"({"bossinfo":[{"NAME":"Wolf","LEVELS":[{"Level":1,"NUMBER_FIGHTS":3}],"nblevelspermode":4},)"
      R"({"name":"  ","levels":[{"number_fights":2}]}]})");
  ASSERT_EQ(config.BossInfos().size(), 2u);
  const BossInfo* wolf = nullptr;
  ASSERT_TRUE(config.TryGetBoss("wOLF", wolf));
  EXPECT_EQ(wolf->NbLevelsPerHardcoreMode, 4);
  EXPECT_EQ(wolf->Levels.at(0).NumberOfFights, 3);
  // Neither the cost nor the unlock level is in the JSON above, so this line and the next pin the
  // values a missing member gets, 5 for both.
  EXPECT_EQ(wolf->Levels.at(0).TicketCost, 5);
  EXPECT_EQ(wolf->NextChapterUnlockLevel, 5);
  const BossInfo* blank = nullptr;
  EXPECT_FALSE(config.TryGetBoss("  ", blank)) << "a blank name is listed but never found";
  EXPECT_FALSE(config.TryGetBoss("", blank));
}

TEST_F(BossModeConfigTest, OneBadBossOrRewardIsLeftOutAndTheRestLoads) {
  // Six things are wrong here: an unknown item, an empty level list, a level with zero fights,
  // zero levels per mode, a name already taken in another case, and a string in place of an
  // object. The unknown item costs Wolf that one reward; the other five cost the whole entry.
  BossModeConfig config = LoadedConfig(
      R"({"BossInfo":[)"
      R"({"name":"Wolf","levels":[{"number_fights":3}],"rewards":[[{"item":"NoSuchThing","amount":5},)"
      R"({"item":"BlueCoins","amount":7}]]},)"
      R"({"name":"NoLevels","levels":[]},)"
      R"({"name":"NoFights","levels":[{"number_fights":0}]},)"
      R"({"name":"NoTier","nbLevelsPerMode":0,"levels":[{"number_fights":2}]},)"
      R"({"name":"WOLF","levels":[{"number_fights":2}]},)"
      R"("not a boss",)"
      R"({"name":"Golem","levels":[{"number_fights":2}]}]})");
  std::vector<std::string> names;
  for (const BossInfo& boss : config.BossInfos()) names.push_back(boss.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Wolf", "Golem"}));
  const BossInfo* wolf = nullptr;
  ASSERT_TRUE(config.TryGetBoss("Wolf", wolf));
  ASSERT_EQ(wolf->Rewards.size(), 1u);
  ASSERT_EQ(wolf->Rewards[0].size(), 1u);
  EXPECT_EQ(wolf->Rewards[0][0].Amount, 7);
  // One error at least for each of the six. The count is read before the broken text below is
  // loaded, so that load cannot help to reach it.
  EXPECT_GE(log.Count(engine::LogLevel::Error), 6u);

  BossModeConfig broken = LoadedConfig("{not json");
  EXPECT_TRUE(broken.BossInfos().empty());
  EXPECT_EQ(broken.GetMaxTicketCapping(), 35) << "the remote figures still hold";
}

TEST_F(BossModeConfigTest, RewardsOfALevelFollowTheWinFlagAndSortByRarity) {
  BossModeConfig config = LoadedConfig(
      R"({"BossInfo":[{"name":"Wolf","levels":[{"number_fights":3}],"rewards":[[)"
      R"({"item":"BlueCoins","amount":12.9},{"item":"Diamonds","amount":3,"win_only":true},)"
      R"({"item":"GearDummy","amount":1,"rarity":3,"win_only":true},)"
      R"({"item":"GearDummy","amount":1,"rarity":9}]]}]})");
  const BossInfo* wolf = nullptr;
  ASSERT_TRUE(config.TryGetBoss("Wolf", wolf));
  const std::vector<BossReward> won = wolf->GetRewards(true, 0, *catalogue);
  ASSERT_EQ(won.size(), 3u) << "the placeholder whose rarity is past the list is left out";
  EXPECT_EQ(won[0].Item()->Id, ItemNames::GearDummy);
  EXPECT_EQ(won[0].Rarity(), catalogue->GetRarity(3)) << "a placeholder takes the rarity at its index";
  EXPECT_EQ(won[1].Item()->Id, ItemNames::BlueCoins);
  // The amount 12.9 is cut down to 12, not rounded to 13.
  EXPECT_EQ(won[1].GetRewardAmount(7), 12);
  EXPECT_EQ(won[2].Item()->Id, ItemNames::Diamonds);

  const std::vector<BossReward> lost = wolf->GetRewards(false, 0, *catalogue);
  // The GearDummy of rarity 9 is not win-only, so its rarity alone keeps it out of a loss; the
  // other two missing rewards need a win.
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_EQ(lost[0].Item()->Id, ItemNames::BlueCoins);
  // The reward list has one entry, for level 0, so both -1 and 1 fall outside it and give an empty
  // result instead of a failed access.
  EXPECT_TRUE(wolf->GetRewards(true, -1, *catalogue).empty());
  EXPECT_TRUE(wolf->GetRewards(true, 1, *catalogue).empty());
}

TEST_F(BossModeConfigTest, TheShippedAssetsLoadWithoutAnError) {
  BossModeConfig config = BossModeConfig::FromAsset();
  config.LoadBossesConfig(BossLevelConfigurationData());
  std::vector<std::string> names;
  for (const BossInfo& boss : config.BossInfos()) names.push_back(boss.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Wolf", "Golem", "Count"}));
  BossMissionSettingsSO missions = BossMissionSettingsSO::LoadAsset();
  ASSERT_EQ(missions.AllBossMissions.size(), 4u);
  EXPECT_TRUE(missions.AllBossMissions[3].IsForeshadowed());
  // Read last, so that it covers the loading of the bosses and of the missions.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
