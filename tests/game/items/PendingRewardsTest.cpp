/*
 * Drives the pending-reward list end to end: rewards are queued, multiplied or rolled from a
 * table, then claimed, which hands each entry to the processor registered for its item type. The
 * list lives in the RewardsSave record, so the tests add through the reward system and then read
 * or edit the same record directly. A claim needs a record source and a processor for the types it
 * meets. The fixture registers the currency processor alone, and tests that grant gears add
 * theirs.
 */
#include <gtest/gtest.h>

#include "engine/io/Preferences.h"
#include "game/data/DataTestSupport.h"
#include "game/data/records/RewardsSave.h"
#include "game/items/ItemsTestSupport.h"

namespace {

using namespace items_test;
using engine::LogCapture;
using engine::LogLevel;

class PendingRewardsTest : public data_testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    StartAndLoad();
    (void)catalogue->InitializeAsync(nullptr);
    // The record is looked up through the manager at each call instead of being held as a pointer,
    // so the reward system still finds it after a test runs StartAndLoad a second time.
    rewards.SetRecordSource([this] { return manager->GetData<RewardsSave>(); });
    rewards.RegisterClaimProcessor(currencies);
    rewards.SetRandom(random);
  }
  std::vector<PendingReward>& Pending() { return manager->GetData<RewardsSave>()->PendingReward; }
  // A rarity of -1 marks an entry that carries no rarity; other values are a rarity's order in the
  // catalogue.
  static PendingReward Entry(ItemNames id, double amount, TransactionLocation location, int32_t rarity = -1) {
    return {static_cast<int32_t>(id), rarity, amount, static_cast<int32_t>(location)};
  }

  std::unique_ptr<ItemService> catalogue = MakeCatalogue();
  // Bound to the catalogue's own reward system, so it must stay declared after catalogue: members
  // are initialised in declaration order.
  RewardSystem& rewards = catalogue->Reward();
  RecordingProcessor currencies{Types::Currency};
  RecordingProcessor gears{Types::Gear};
  ScriptedRandom random;
};

TEST_F(PendingRewardsTest, MultiplyingAppendsCopiesOfTheMultipliableEntries) {
  rewards.AddPending(ItemNames::BlueCoins, 100, TransactionLocation::LevelWinningRewards);
  rewards.AddPending(ItemNames::GearArrow, 1, TransactionLocation::LevelWinningRewards);
  rewards.MultiplyPendingRewards(1, TransactionLocation::RVMultiplyEarnings);
  EXPECT_EQ(rewards.GetPendingRewards(),
            (std::vector{Entry(ItemNames::BlueCoins, 100, TransactionLocation::LevelWinningRewards),
                         Entry(ItemNames::GearArrow, 1, TransactionLocation::LevelWinningRewards, 0),
                         Entry(ItemNames::BlueCoins, 100, TransactionLocation::RVMultiplyEarnings)}));
  // Earlier copies are multiplied too. Of the three entries the two BlueCoins ones qualify, so two
  // entries of 100 * 2 = 200 are appended: 3 + 2 = 5, with the last at index 4.
  rewards.MultiplyPendingRewards(2, TransactionLocation::MultiplyRewards);
  EXPECT_EQ(Pending().size(), 5u);
  EXPECT_EQ(Pending()[4].Amount, 200);
}

TEST_F(PendingRewardsTest, ClaimingGrantsWholeAmountsAndEmptiesTheList) {
  // 2.7 tells cutting from rounding: the claim hands over 2, where rounding to nearest would give
  // 3.
  rewards.AddPending(ItemNames::Diamonds, 2.7, TransactionLocation::ChapterReward);
  auto granted = rewards.ClaimPendingRewards(true);
  ASSERT_EQ(currencies.handed.size(), 1u);
  EXPECT_EQ(currencies.handed[0].amount, 2);
  EXPECT_EQ(granted.size(), 1u);
  EXPECT_FALSE(rewards.HasPendingRewards());

  // Ticking first lets the save queued by the first claim go out, so a queued record seen below
  // comes from the empty claim.
  manager->Tick();
  EXPECT_TRUE(rewards.ClaimPendingRewards(true).empty());
  EXPECT_TRUE(manager->HasQueuedRecords()) << "an empty claim still saves";
}

TEST_F(PendingRewardsTest, AThrowingClaimNeverGrantsTheEarlierEntriesTwice) {
  rewards.AddPending(ItemNames::BlueCoins, 10, TransactionLocation::LevelWinningRewards);
  rewards.AddPending(ItemNames::GearBone, 1, TransactionLocation::LevelWinningRewards);
  rewards.AddPending(ItemNames::Diamonds, 5, TransactionLocation::LevelWinningRewards);
  // BlueCoins is granted and removed before GearBone finds no processor and throws. GearBone and
  // the Diamonds behind it stay queued in order.
  EXPECT_THROW(rewards.ClaimPendingRewards(true), engine::KeyNotFound);
  EXPECT_EQ(currencies.Ids(), std::vector{ItemNames::BlueCoins});
  ASSERT_EQ(Pending().size(), 2u);
  EXPECT_EQ(Pending()[0].Id, static_cast<int32_t>(ItemNames::GearBone));

  // With the processor in place the claim resumes at GearBone. BlueCoins still appears once in the
  // total, which shows its entry was gone before the throw.
  rewards.RegisterClaimProcessor(gears);
  rewards.ClaimPendingRewards(true);
  EXPECT_EQ(currencies.Ids(), (std::vector{ItemNames::BlueCoins, ItemNames::Diamonds}));
  EXPECT_EQ(gears.Ids(), std::vector{ItemNames::GearBone});
  EXPECT_TRUE(Pending().empty());
}

TEST_F(PendingRewardsTest, EntriesNamingNoItemAreDroppedWithAnError) {
  // Written straight into the record to get past AddPending. The first three entries cost one
  // error each and do not stop the fourth from being granted.
  Pending() = {Entry(static_cast<ItemNames>(158), 3, TransactionLocation::None),
               Entry(static_cast<ItemNames>(9999), 3, TransactionLocation::None),
               Entry(ItemNames::GoldCoins, 3, TransactionLocation::None),
               Entry(ItemNames::GreenCoins, 4, TransactionLocation::None)};
  LogCapture log;
  rewards.ClaimPendingRewards(true);
  EXPECT_EQ(currencies.Ids(), std::vector{ItemNames::GreenCoins});
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);
  EXPECT_TRUE(Pending().empty());
}

TEST_F(PendingRewardsTest, RaritiesTravelAsTheirOrder) {
  rewards.RegisterClaimProcessor(gears);
  const RaritySO* rare = catalogue->GetRarity(1);
  rewards.AddPending(ItemNames::GearArrow, 1, TransactionLocation::Summon, {RewardOptions::Rarity(rare)});
  // Without an option the item's own rarity is stored: order 0 for GearArrow, and -1 for GearFire
  // on the next line.
  rewards.AddPending(ItemNames::GearArrow, 1, TransactionLocation::Summon);
  rewards.AddPending(ItemNames::GearFire, 1, TransactionLocation::Summon);
  EXPECT_EQ(Pending()[0].Rarity, 1);
  EXPECT_EQ(Pending()[1].Rarity, 0);
  EXPECT_EQ(Pending()[2].Rarity, -1);
  Pending().push_back(Entry(ItemNames::GearBone, 1, TransactionLocation::Summon, 7));
  rewards.ClaimPendingRewards(true);
  ASSERT_EQ(gears.handed.size(), 4u);
  RarityOption option;
  ASSERT_TRUE(RewardOptionsExtension::TryGetOption(gears.handed[0].options, option));
  EXPECT_EQ(option.Rarity, rare);
  ASSERT_TRUE(RewardOptionsExtension::TryGetOption(gears.handed[1].options, option));
  EXPECT_EQ(option.Rarity, catalogue->GetRarity(0));
  EXPECT_FALSE(RewardOptionsExtension::TryGetOption(gears.handed[2].options, option));
  // An order past the rarity list falls back to the item's own rarity.
  ASSERT_TRUE(RewardOptionsExtension::TryGetOption(gears.handed[3].options, option));
  EXPECT_EQ(option.Rarity, rare);
}

TEST_F(PendingRewardsTest, ATableIsRolledWhenItsRewardsArePending) {
  // The inner table is rolled twice by the {2, 2} range, and each roll becomes its own entry: two
  // of 2 Diamonds, not one of 4.
  auto inner = Table(DropStrategy::Weighted, false, Drops(Simple(catalogue->Get(ItemNames::Diamonds), -1, 2)));
  auto table = Table(DropStrategy::Weighted, false,
                     Drops(Simple(catalogue->Get(ItemNames::BlueCoins), -1, 30), Nested(std::move(inner), -1, {2, 2})));
  rewards.AddPending(*table, 1, TransactionLocation::BossRewards);
  EXPECT_EQ(rewards.GetPendingRewards(),
            (std::vector{Entry(ItemNames::BlueCoins, 30, TransactionLocation::BossRewards),
                         Entry(ItemNames::Diamonds, 2, TransactionLocation::BossRewards),
                         Entry(ItemNames::Diamonds, 2, TransactionLocation::BossRewards)}));
  LogCapture log;
  // A negative amount is not queued, so the list keeps its three entries.
  rewards.AddPending(ItemNames::BlueCoins, -4, TransactionLocation::BossRewards);
  EXPECT_EQ(Pending().size(), 3u);
  rewards.ClearPendingRewards();
  EXPECT_FALSE(rewards.HasPendingRewards());
}

TEST_F(PendingRewardsTest, PendingRewardsSurviveARestart) {
  rewards.AddPending(ItemNames::Diamonds, 12, TransactionLocation::LevelWinningRewards);
  manager->Tick();
  // Reloading the preferences drops what is held in memory, so the amount checked below must have
  // been written by the tick.
  engine::Preferences::Reload();
  StartAndLoad();
  ASSERT_TRUE(rewards.HasPendingRewards());
  EXPECT_EQ(Pending()[0].Amount, 12);
}

}  // namespace
