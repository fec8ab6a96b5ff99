/*
 * Tests how level, chapter and quest rewards are computed from remote-config records and the saved
 * loss count, plus the conversion between gems and coins. Level rewards go to the pending list,
 * where the tests add them up by item; chapter rewards are claimed at once and reach the recording
 * processors. Some records are read at each call and others when the provider loads, so a test
 * that changes one of the latter must call Load again before asking for rewards.
 */
#include <gtest/gtest.h>

#include "game/core/config/RemoteConfigService.h"
#include "game/core/config/records/CollectionRecords.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/core/config/records/RewardRecords.h"
#include "game/data/DataTestSupport.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/records/RewardsSave.h"
#include "game/items/ItemsTestSupport.h"
#include "game/items/currencies/GemConverter.h"
#include "game/items/rewards/RewardProvider.h"
#include "game/items/rewards/RewardSources.h"
#include "game/meta/collection/ItemCatalogueSetup.h"

namespace {

using namespace items_test;
using engine::LogCapture;
using engine::LogLevel;

// A dummy drop table of one common gear.
class TestDummyDrops final : public IDummyDrops {
 public:
  // The table has a single entry, so a roll gives one GearArrow, and the tests can count dummy
  // rewards by counting that item.
  explicit TestDummyDrops(const ItemService& catalogue)
      : common(Table(DropStrategy::Weighted, false, Drops(Simple(catalogue.Get(ItemNames::GearArrow), 1, 1)))) {}
  const RewardSO* CommonDummyDrop() const override { return common.get(); }
  const RewardSO* UncommonDummyDrop() const override { return nullptr; }
  const RewardSO* GetDummyDropByRarity(const RaritySO*) const override { return common.get(); }
  std::unique_ptr<RewardSO> common;
};

class RewardProviderTest : public data_testing::DataTest {
 protected:
  // Must run before the first fixture is constructed: the catalogue member loads its asset in its
  // initialiser, well ahead of SetUp.
  static void SetUpTestSuite() { ItemCatalogueSetup::Register(); }
  void SetUp() override {
    DataTest::SetUp();
    StartAndLoad();
    (void)catalogue->InitializeAsync(nullptr);
    catalogue->Reward().SetRecordSource([this] { return manager->GetData<RewardsSave>(); });
    catalogue->Reward().RegisterClaimProcessor(currencies);
    catalogue->Reward().RegisterClaimProcessor(gears);
    // The records have to be registered before Load, which reads them from configs.
    RegisterRewardRecords(configs);
    Load();
  }
  // Builds a fresh provider from the current records. The links are functions, so the provider
  // asks for its services instead of holding them, and a null currency service stands for one that
  // is absent.
  void Load() {
    RewardLinks links;
    links.catalogue = [this] { return catalogue.get(); };
    links.currencies = [] { return nullptr; };
    links.dummyDrops = [this] { return &dummies; };
    provider = std::make_unique<RewardProvider>(links, [this] { return manager->GetData<GameParams>(); });
    provider->Load(configs);
  }
  template <class R>
  R& Record() {
    return configs.GetRemoteConfiguration<R>();
  }
  std::vector<PendingReward>& Pending() { return manager->GetData<RewardsSave>()->PendingReward; }
  // Adds up the entries of one item, each cut to a whole number. Entries from earlier calls count
  // too, so tests clear the list between cases.
  int32_t PendingOf(ItemNames id) {
    int32_t count = 0;
    for (const auto& entry : Pending())
      if (entry.Id == static_cast<int32_t>(id)) count += static_cast<int32_t>(entry.Amount);
    return count;
  }

  std::unique_ptr<ItemService> catalogue = std::make_unique<ItemService>(ItemServiceSO::LoadAsset());
  RecordingProcessor currencies{Types::Currency};
  RecordingProcessor gears{Types::Gear};
  // Built from the catalogue, so it has to stay declared after it.
  TestDummyDrops dummies{*catalogue};
  RemoteConfigService configs;
  std::unique_ptr<RewardProvider> provider;
};

TEST_F(RewardProviderTest, ALossPaysTheLosingShareOfTheCoinTablesHalfToEven) {
  // Level 0 pays 2000 blue and 10 green coins for a win. The losing share here is a quarter: 2000
  // becomes 500, and 10 becomes 2.5, which rounds to the even 2.
  provider->GivePendingLevelReward(0, false, TransactionLocation::LevelLosingRewards);
  auto lost = TransactionLocation::LevelLosingRewards;
  // Loses is 0: the pity token comes too (0 divides evenly).
  std::vector<std::tuple<int32_t, double, int32_t>> got;
  for (const auto& entry : Pending()) got.emplace_back(entry.Id, entry.Amount, entry.Location);
  auto at = static_cast<int32_t>(lost);
  EXPECT_EQ(got, (std::vector<std::tuple<int32_t, double, int32_t>>{
                     {static_cast<int32_t>(ItemNames::BlueCoins), 500, at},
                     {static_cast<int32_t>(ItemNames::GreenCoins), 2, at},
                     {static_cast<int32_t>(ItemNames::MysterySummonToken), 1, at}}));
  Pending().clear();
  // One loss is not a multiple of the pity rate, so no token joins the rewards from here on.
  manager->GetData<GameParams>()->Loses = 1;
  provider->GivePendingLevelReward(1, false, lost);
  // The half goes up here, to the even 588, and down from 2.5 to 2 above. Together they tell
  // half-to-even from rounding halves always up or always down.
  EXPECT_EQ(PendingOf(ItemNames::BlueCoins), 588) << "587.5 rounds to even";

  Pending().clear();
  Record<ABTestingSkillTreeImprovement>().EnableLimitedRewards = true;
  provider->GivePendingLevelReward(0, false, lost);
  EXPECT_EQ(PendingOf(ItemNames::BlueCoins), 500);
  EXPECT_EQ(PendingOf(ItemNames::GreenCoins), 0) << "limited rewards withhold green coins after a loss";
  // The list is not cleared before this win, but the loss left no green coins in it, so the 10
  // come from the win.
  provider->GivePendingLevelReward(0, true, TransactionLocation::LevelWinningRewards);
  EXPECT_EQ(PendingOf(ItemNames::GreenCoins), 10) << "but not after a win";
}

TEST_F(RewardProviderTest, WinsFollowTheTokenAndDummyTablesAndTheirCycle) {
  struct Case {
    int32_t level;
    int32_t tokens;
    int32_t dummyGears;
  };
  // 800 -> 547, 684 -> 564, 1000 -> 614 (a common dummy level), 678 -> 558.
  for (Case c : {Case{5, 1, 0}, Case{6, 0, 0}, Case{800, 1, 0}, Case{684, 1, 0}, Case{1000, 0, 1}, Case{678, 0, 0},
                 Case{9, 0, 1}}) {
    Pending().clear();
    provider->GivePendingLevelReward(c.level, true, TransactionLocation::LevelWinningRewards);
    EXPECT_EQ(PendingOf(ItemNames::MysterySummonToken), c.tokens) << "level " << c.level;
    EXPECT_EQ(PendingOf(ItemNames::GearArrow), c.dummyGears) << "level " << c.level << ": the dummy table is pre-rolled";
    EXPECT_GT(PendingOf(ItemNames::BlueCoins), 0);
  }
}

TEST_F(RewardProviderTest, TheExperienceCardTablesReplaceTheDummiesWhenTheSystemIsOnAtLoad) {
  Record<GearGxpUpgradeSystem>().Activate = true;
  // The switch is read while loading, so the provider built in SetUp would still give dummy gears.
  Load();
  provider->GivePendingLevelReward(9, true, TransactionLocation::LevelWinningRewards);
  // The common card is a table of 340 to 505 GXP, pre-rolled like every table.
  EXPECT_GE(PendingOf(ItemNames::Gxp), 340);
  // The upper end of the range is exclusive: 504 is the largest amount rolled.
  EXPECT_LT(PendingOf(ItemNames::Gxp), 505);
  EXPECT_EQ(PendingOf(ItemNames::GearArrow), 0);
}

TEST_F(RewardProviderTest, PityTokensComeEveryRateLossesAndNeverForANonPositiveRate) {
  for (int32_t loses : {1, 2, 3, 4, 6, 9}) {
    Pending().clear();
    manager->GetData<GameParams>()->Loses = loses;
    provider->GivePendingLevelReward(10, false, TransactionLocation::LevelLosingRewards);
    // The default rate is 3, so 3, 6 and 9 losses bring a token.
    EXPECT_EQ(PendingOf(ItemNames::MysterySummonToken), loses % 3 == 0 ? 1 : 0) << loses << " losses";
  }
  for (int32_t rate : {0, -3}) {
    Pending().clear();
    Record<MysteryTokenLevelWinningRewards>().PityRewardDropRate = rate;
    // 6 divides evenly by -3, so a plain remainder test would pay a token, and a rate of 0 would
    // divide by zero. The rate has to be checked for being positive first.
    manager->GetData<GameParams>()->Loses = 6;
    provider->GivePendingLevelReward(10, false, TransactionLocation::LevelLosingRewards);
    EXPECT_EQ(PendingOf(ItemNames::MysterySummonToken), 0) << "rate " << rate;
  }
}

TEST_F(RewardProviderTest, ANegativeLevelCountsAsLevelZeroAndEmptyTablesGiveNothing) {
  provider->GivePendingLevelReward(-1, true, TransactionLocation::LevelWinningRewards);
  EXPECT_EQ(PendingOf(ItemNames::BlueCoins), 2000);
  Pending().clear();
  Record<BlueCoinsLevelWinningRewards>().Values.clear();
  // Without ratios there is no losing share, so the loss below gives no green coins although their
  // own table is still filled.
  Record<LosingPayoutRatioPerLevel>().Values.clear();
  provider->GivePendingLevelReward(3, true, TransactionLocation::LevelWinningRewards);
  EXPECT_EQ(PendingOf(ItemNames::BlueCoins), 0);
  Pending().clear();
  provider->GivePendingLevelReward(3, false, TransactionLocation::LevelLosingRewards);
  EXPECT_EQ(PendingOf(ItemNames::GreenCoins), 0) << "no losing share without ratios";
}

TEST_F(RewardProviderTest, ChapterRewardsAreClaimedAtChapterRewardInListOrder) {
  auto granted = provider->ClaimChapterRewards(42, TransactionLocation::None);
  std::vector<std::pair<ItemNames, double>> got;
  // Compared as a sequence: the processor records the rewards in the order they were handed over,
  // which must be that of the list.
  for (const auto& h : currencies.handed) got.emplace_back(h.id, h.amount);
  EXPECT_EQ(got, (std::vector<std::pair<ItemNames, double>>{
                     {ItemNames::Diamonds, 75}, {ItemNames::MysterySummonToken, 1}, {ItemNames::RankToken, 40}}));
  EXPECT_EQ(granted.size(), 3u);

  // A preview for another chapter; it describes the drops without claiming them.
  auto drops = provider->GetChapterDropInfos(45);
  ASSERT_FALSE(drops.empty());
  EXPECT_EQ(drops[0]->Item->Id, ItemNames::Diamonds);
  EXPECT_EQ(drops[0]->GetDropRange().Max, 100);
  EXPECT_EQ(drops[0]->Percentage, 100);
}

TEST_F(RewardProviderTest, AChapterGearIsParsedExactlyAndABadNameIsWarnedAndSkipped) {
  auto& gearRecord = Record<GearLevelWinningRewards>();
  gearRecord.Levels = {1, 2, 3};
  // Names pair with Levels by index: level 1 gets a valid name, level 2 one in the wrong case and
  // level 3 a blank.
  gearRecord.GearNames = {"GearBone", "gearbone", " "};
  Load();
  provider->ClaimChapterRewards(1, TransactionLocation::ChapterReward);
  EXPECT_EQ(gears.Ids(), std::vector{ItemNames::GearBone});

  // Capturing starts after Load, so the warning found below was raised by the claim and not while
  // loading.
  LogCapture log;
  gears.handed.clear();
  provider->ClaimChapterRewards(2, TransactionLocation::ChapterReward);
  provider->ClaimChapterRewards(3, TransactionLocation::ChapterReward);
  EXPECT_TRUE(gears.handed.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "GearLevelWinningRewards: Failed to parse gear name 'gearbone' for level 2"));
  // A level whose name yields no gear still has a drop info, with a chance of 0.
  EXPECT_EQ(provider->ChapterTables().back()->GetDropInfos(3)->Percentage, 0);
}

TEST_F(RewardProviderTest, SmallRewardQuestions) {
  EXPECT_EQ(RewardProvider::GetFreebiesAmount(ItemNames::RankToken, 7), 7);
  auto elites = provider->GetEliteRewards();
  ASSERT_EQ(elites.size(), 1u) << "mystery tokens are 0 by default, no chest service";
  EXPECT_EQ(elites[0].Reward->Id, ItemNames::Diamonds);
  EXPECT_EQ(elites[0].Amount, 2);
  EXPECT_EQ(provider->GetDailyQuestReward(), 5);
  EXPECT_EQ(provider->GetWeeklyQuestReward(), 20);
  auto preview = provider->GetLevelPossibleDrops(5);
  // Level 5 is one of the levels with a token, hence a third drop after the two coins.
  ASSERT_EQ(preview.size(), 3u) << "blue, green and the token of level 5";
  EXPECT_EQ(preview[2]->Item->Id, ItemNames::MysterySummonToken);
}

TEST(GemConverterTest, CoinsOutRoundHalfToEvenAndGemsInRoundUp) {
  BlueCoinsPerGemValue blue;
  GemConverter converter(ItemNames::BlueCoins, blue.Values, [] { return 0; });
  // Level 0 gives 133 coins a gem: 10 gems make 1330. The other way, 1000 / 133 is about 7.5 and
  // is rounded up to 8 gems, so a price is always covered.
  EXPECT_EQ(converter.GetAmountOut(10), 1330);
  EXPECT_EQ(converter.GetAmountIn(1000), 8);
  EXPECT_EQ(converter.GetAmountIn(12.6), 1);
  EXPECT_EQ(converter.GetAmountIn(-5, 133), 1) << "a negative level reads level 0";
  // Here the level is passed first and the amount second. Without one, as above, the converter
  // asks the function given to its constructor.
  EXPECT_EQ(converter.GetAmountOut(100000, 1), 1316) << "past the table: the last value";

  std::vector<int32_t> none;
  // With an empty table there is no last value to fall back on, so the converter reports itself
  // unavailable and returns 0.
  GemConverter empty(ItemNames::BlueCoins, none, [] { return 3; });
  EXPECT_FALSE(empty.IsAvailable());
  EXPECT_EQ(empty.GetAmountOut(10), 0);
}

}  // namespace
