/*
 * Claims tables and plain items through the reward system a catalogue hands out and checks what
 * reaches the other end. The scripted random decides the draws, and recording processors,
 * registered by item kind, keep what they are handed in order. Those recordings pile up over a
 * test, so a later check sees the whole history unless the list was cleared. Other tests look at
 * the tables themselves: display percentages, expansion, cloning, loading from text and the limit
 * on rolls. The last fixture boots a service context, since the analytics recorder is registered
 * there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "game/core/CoreTestContext.h"
#include "game/items/ItemsTestSupport.h"

namespace {

using namespace items_test;
using engine::LogCapture;
using engine::LogLevel;

// Declaration order matters: rewards refers into *catalogue, so the catalogue is built first. The
// processors and the random are used in place, which is why a test can refill random.floats after
// SetUp. They are destroyed before the catalogue, so nothing may be claimed during teardown.
class RewardSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rewards.RegisterClaimProcessor(currencies);
    rewards.RegisterClaimProcessor(gears);
    rewards.SetRandom(random);
  }
  const ItemSO& Item(ItemNames id) { return catalogue->Get(id); }

  std::unique_ptr<ItemService> catalogue = MakeCatalogue();
  RewardSystem& rewards = catalogue->Reward();
  RecordingProcessor currencies{Types::Currency};
  RecordingProcessor gears{Types::Gear};
  ScriptedRandom random;
};

TEST_F(RewardSystemTest, WeightedPickWalksTheEntriesInOrder) {
  auto table = Table(DropStrategy::Weighted, false,
                     Drops(Simple(Item(ItemNames::GearArrow), 1, 1), Simple(Item(ItemNames::GearBone), 1, 1),
                           Simple(Item(ItemNames::GearFire), 2, 1)));
  // r = 1.5 passes over the first entry (r becomes 0.5) and picks the second.
  random.floats = {1.5f};
  rewards.Claim(*table, 1, TransactionLocation::Summon);
  EXPECT_EQ(gears.Ids(), std::vector{ItemNames::GearBone});
  // Both ends of the draw, with a total weight of 4: 0.0 stops at the first entry, while 4.0
  // shrinks to 3, then 2, and meets the last weight exactly. A draw equal to the total must still
  // pick an entry.
  random.floats = {0.0f, 4.0f};
  rewards.Claim(*table, 2, TransactionLocation::Summon);
  EXPECT_EQ(gears.Ids(), (std::vector{ItemNames::GearBone, ItemNames::GearArrow, ItemNames::GearFire}));
}

TEST_F(RewardSystemTest, UniqueTablesPassARefusedPickOnAndKeepGuaranteedEntries) {
  auto table = Table(DropStrategy::Weighted, true,
                     Drops(Simple(Item(ItemNames::BlueCoins), -1, 10), Simple(Item(ItemNames::GearArrow), 1, 1),
                           Simple(Item(ItemNames::GearBone), 1, 1)));
  random.floats = {0.5f, 0.5f, 0.5f};
  rewards.Claim(*table, 3, TransactionLocation::Summon);
  // Second roll: the arrow is refused and the bone picked; third roll: nothing left.
  EXPECT_EQ(gears.Ids(), (std::vector{ItemNames::GearArrow, ItemNames::GearBone}));
  // Three rolls but one grant of coins: a unique table gives a guaranteed entry once per claim. In
  // a table that isn't unique, as in the next test, three rolls give it three times.
  EXPECT_EQ(currencies.Ids(), std::vector{ItemNames::BlueCoins});

  auto onlyOne = Table(DropStrategy::Weighted, true,
                       Drops(Simple(Item(ItemNames::GearFire), 1, 1), Simple(Item(ItemNames::Diamonds), -1, 1)));
  gears.handed.clear();
  currencies.handed.clear();
  rewards.Claim(*onlyOne, 2, TransactionLocation::Summon);
  EXPECT_EQ(gears.Ids(), std::vector{ItemNames::GearFire});
  EXPECT_EQ(currencies.Ids(), std::vector{ItemNames::Diamonds});
}

TEST_F(RewardSystemTest, ZeroWeightsNeverDropAndNegativeOnesAlwaysDo) {
  auto table = Table(DropStrategy::Weighted, false,
                     Drops(Simple(Item(ItemNames::GearArrow), 0, 1), Simple(Item(ItemNames::BlueCoins), -1, 5)));
  // The weights that can be picked add up to 0, so a roll finds nothing to pick and must not fall
  // back on the arrow. The coins with weight -1 drop on each of the three rolls.
  rewards.Claim(*table, 3, TransactionLocation::Summon);
  EXPECT_TRUE(gears.handed.empty());
  EXPECT_EQ(currencies.handed.size(), 3u);
  EXPECT_EQ(currencies.handed[0].amount, 5);
}

TEST_F(RewardSystemTest, PercentageTablesDrawOneChancePerEntry) {
  auto table = Table(DropStrategy::Percentage, false,
                     Drops(Simple(Item(ItemNames::GearArrow), 1, 1), Simple(Item(ItemNames::GearBone), 0.5f, 1),
                           Simple(Item(ItemNames::GearFire), 0, 1)));
  // Two draws serve each roll, one for the arrow and one for the bone. First roll: 1.0 against 1
  // and 0.5 against 0.5 both drop, since a draw equal to the chance counts. Second roll: 0.2 drops
  // the arrow, 0.51 misses the bone.
  random.floats = {1.0f, 0.5f, 0.2f, 0.51f};
  rewards.Claim(*table, 2, TransactionLocation::Summon);
  EXPECT_EQ(gears.Ids(), (std::vector{ItemNames::GearArrow, ItemNames::GearBone, ItemNames::GearArrow}));
}

TEST_F(RewardSystemTest, DropAmountsAreWholeNumbersBelowTheRangesEnd) {
  auto ranged = Table(DropStrategy::Weighted, false, Drops(Advanced(Item(ItemNames::BlueCoins), -1, {1, 3})));
  rewards.Claim(*ranged, 200, TransactionLocation::Summon);
  bool sawOne = false, sawTwo = false;
  for (const Handed& h : currencies.handed) {
    EXPECT_TRUE(h.amount == 1 || h.amount == 2) << h.amount;
    sawOne |= h.amount == 1;
    sawTwo |= h.amount == 2;
  }
  EXPECT_TRUE(sawOne && sawTwo);

  struct Case {
    DropRange range;
    double expected;
  };
  ScriptedRandom draws;
  // Equal bounds give that value rounded down, so 2.9 becomes 2. A reversed range such as {4, 2}
  // gives its Min, 1e12 survives although it doesn't fit 32 bits, and an infinite or NaN bound
  // gives 0 instead of leaking into the amount.
  for (Case c : {Case{DropRange(5), 5}, Case{{2.9, 2.9}, 2}, Case{{4, 2}, 4}, Case{{1e12, 1e12}, 1e12},
                 Case{{std::numeric_limits<double>::infinity(), 1}, 0}, Case{{0, std::nan("")}, 0}}) {
    EXPECT_EQ(DropRangeExtension::Randomize(c.range, draws), c.expected) << c.range.Min << ".." << c.range.Max;
  }
  EXPECT_LT(DropRangeExtension::Randomize({0, 1e12}, draws), 1e12);
}

TEST_F(RewardSystemTest, ATableIsRolledOncePerStartedUnitOfTheAmount) {
  auto table = Table(DropStrategy::Weighted, false, Drops(Simple(Item(ItemNames::GearArrow), 1, 1)));
  // The amount is rounded up to whole rolls: 2.5 has started a third unit and gives 3, 0.1 gives
  // 1, 0.0 gives none. The single weighted entry makes one grant per roll, so counting grants
  // counts rolls.
  for (auto [amount, rolls] : {std::pair{3.0, 3u}, std::pair{2.5, 3u}, std::pair{0.0, 0u}, std::pair{0.1, 1u}}) {
    gears.handed.clear();
    auto granted = rewards.Claim(*table, amount, TransactionLocation::Summon);
    EXPECT_EQ(gears.handed.size(), rolls) << amount;
    EXPECT_EQ(granted.size(), rolls) << amount;
  }
}

TEST_F(RewardSystemTest, NestedTablesRollTheDrawnAmountAndOptionsComeFromTheDrop) {
  auto inner = Table(DropStrategy::Weighted, false, Drops(Simple(Item(ItemNames::GearBone), 1, 1)));
  // For a nested entry the amount is a number of rolls: the fixed 3 rolls the inner table three
  // times, giving three separate bones.
  auto outer = Table(DropStrategy::Weighted, false, Drops(Nested(std::move(inner), -1, DropRange(3))));
  auto rare = Simple(Item(ItemNames::Diamonds), -1, 2);
  rare->Options = {RewardOptions::Rank(4)};
  outer->Drops.push_back(std::move(rare));
  rewards.Claim(*outer, 1, TransactionLocation::Summon, {RewardOptions::Rank(9)});
  EXPECT_EQ(gears.Ids(), (std::vector{ItemNames::GearBone, ItemNames::GearBone, ItemNames::GearBone}));
  ASSERT_EQ(currencies.handed.size(), 1u);
  // The drop's own options replace those of the claim. Rank(9) is not merged in, or this list
  // would hold two entries.
  EXPECT_EQ(currencies.handed[0].options, (RewardOptionList{RewardOptions::Rank(4)}));

  // A plain item gets the claim's options and its amount unchanged.
  rewards.Claim(ItemNames::GreenCoins, 2.5, TransactionLocation::Summon, {RewardOptions::Rank(9)});
  EXPECT_EQ(currencies.handed[1].amount, 2.5);
  EXPECT_EQ(currencies.handed[1].options, (RewardOptionList{RewardOptions::Rank(9)}));
}

TEST_F(RewardSystemTest, NegativeAndNonFiniteAmountsAreRefused) {
  auto table = Table(DropStrategy::Weighted, false, Drops(Simple(Item(ItemNames::GearArrow), 1, 1)));
  for (double amount :
       {-1.0, -0.5, std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    // A fresh capture per amount keeps the count at two, one error for the plain item and one for
    // the table. The value -0.5 is the delicate one: rounded up it would be zero rolls and look
    // like an ordinary empty claim.
    LogCapture log;
    EXPECT_TRUE(rewards.Claim(ItemNames::BlueCoins, amount, TransactionLocation::Summon).empty());
    EXPECT_TRUE(rewards.Claim(*table, amount, TransactionLocation::Summon).empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 2u) << amount;
  }
  EXPECT_TRUE(currencies.handed.empty());
  EXPECT_TRUE(gears.handed.empty());

  // A finite but absurd number of rolls is refused too; the same amount of a plain item is granted.
  LogCapture log;
  // 1e300 fits no integer type, so the roll count has to be compared with the cap while it is
  // still a double.
  EXPECT_TRUE(rewards.Claim(*table, 1e300, TransactionLocation::Summon).empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "table rolls, past the cap of 1000000, was refused"));
  EXPECT_EQ(rewards.Claim(ItemNames::BlueCoins, 1e12, TransactionLocation::Summon).size(), 1u);
}

TEST_F(RewardSystemTest, OneClaimRollsItsTablesAMillionTimesAtMostInAll) {
  // Each roll of the outer table rolls the inner one up to 250,000 times: four claims are a million rolls.
  auto inner = Table(DropStrategy::Weighted, false, Drops(Simple(Item(ItemNames::BlueCoins), -1, 1)));
  auto outer = Table(DropStrategy::Percentage, false, Drops(Nested(std::move(inner), -1, {250'000, 250'001})));
  // The range's end is exclusive, so the drawn amount is 250,000; the outer table's own roll makes
  // it 250,001. A claim of 8 may therefore take 8 times 250,001 = 2,000,008 rolls, the number in
  // the message below.
  EXPECT_EQ(outer->WorstCaseRolls(), 250'001);
  LogCapture log;
  EXPECT_TRUE(rewards.Claim(*outer, 8, TransactionLocation::Summon).empty()) << "refused whole, nothing drawn";
  EXPECT_TRUE(currencies.handed.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "A claim that may take 2000008 table rolls, past the cap of 1000000"));
  struct Reward final : IReward {
    const ItemSO* table;
    explicit Reward(const ItemSO* t) : table(t) {}
    const ItemSO* Definition() const override { return table; }
    ItemNames Item() const override { return table->Id; }
    double Amount() const override { return 2; }
    RewardOptionList Options() const override { return {}; }
  } twice(outer.get());
  // Alone, each reward would pass with 2 times 250,001 = 500,002 rolls. Together they need
  // 1,500,006, so the worst cases must be summed over the whole sequence before the first grant.
  EXPECT_TRUE(rewards.Claim({&twice, &twice, &twice}, TransactionLocation::Summon).empty()) << "one claim in all";
  EXPECT_TRUE(currencies.handed.empty());

  EXPECT_EQ(rewards.Claim(*outer, 3, TransactionLocation::Summon).size(), 750'000u);
}

TEST_F(RewardSystemTest, AKindWithoutProcessorFailsAfterTheEarlierGrants) {
  struct Reward final : IReward {
    ItemNames id;
    double amount;
    Reward(ItemNames i, double a) : id(i), amount(a) {}
    ItemNames Item() const override { return id; }
    double Amount() const override { return amount; }
    RewardOptionList Options() const override { return {}; }
  };
  auto chestless = MakeCatalogue();
  RewardSystem& bare = chestless->Reward();
  RecordingProcessor onlyCurrencies{Types::Currency};
  bare.RegisterClaimProcessor(onlyCurrencies);
  Reward coins(ItemNames::BlueCoins, 10), gear(ItemNames::GearArrow, 1), missing(ItemNames::GoldCoins, 1);
  // Rewards are granted in sequence without rollback: the coins are already handed over when the
  // gear turns out to have no processor. A caller that catches KeyNotFound can't assume that
  // nothing was granted.
  EXPECT_THROW(bare.Claim({&coins, &gear}, TransactionLocation::Summon), engine::KeyNotFound);
  EXPECT_EQ(onlyCurrencies.Ids(), std::vector{ItemNames::BlueCoins});
  EXPECT_THROW(bare.Claim(missing, TransactionLocation::Summon), engine::KeyNotFound);
  // A refused amount in a sequence skips only that reward.
  Reward negative(ItemNames::Diamonds, -5), more(ItemNames::Diamonds, 5);
  EXPECT_EQ(bare.Claim({&negative, &more}, TransactionLocation::Summon).size(), 1u);
}

TEST_F(RewardSystemTest, EmptyAndUnknownEntriesAreSkipped) {
  auto table = Table(DropStrategy::Weighted, false, Drops(Simple(Item(ItemNames::GearArrow), 5, 1)));
  table->Drops.insert(table->Drops.begin(), nullptr);
  auto unknown = std::make_unique<SimpleDrop>();
  unknown->Weight = 100;
  // The list now holds an entry without an item at weight 100, a null, and the arrow. If the first
  // one counted, the draw of 0.0 would stop on it.
  table->Drops.insert(table->Drops.begin(), std::move(unknown));
  random.floats = {0.0f};
  rewards.Claim(*table, 1, TransactionLocation::Summon);
  EXPECT_EQ(gears.Ids(), std::vector{ItemNames::GearArrow});
}

TEST(RewardOptions, FirstOptionOfItsTypeWins) {
  RaritySO a, b;
  RewardOptionList options{RewardOptions::Icon("x"), RewardOptions::Rarity(nullptr), RewardOptions::Rarity(&a),
                           RewardOptions::Rarity(&b)};
  RarityOption rarity;
  // An option that names no rarity is passed over, so the match is a and not the null ahead of it.
  ASSERT_TRUE(RewardOptionsExtension::TryGetOption(options, rarity));
  EXPECT_EQ(rarity.Rarity, &a);
  // Preset to 7 to show that a failed lookup resets the output, so a default placed there
  // beforehand is lost.
  RankOption rank{7};
  EXPECT_FALSE(RewardOptionsExtension::TryGetOption(options, rank));
  EXPECT_EQ(rank.Rank, 0);
  EXPECT_FALSE(RewardOptionsExtension::TryGetOption(RewardOptionList{}, rarity));
}

TEST_F(RewardSystemTest, DisplayPercentagesFollowTheWeights) {
  auto table = Table(DropStrategy::Weighted, false,
                     Drops(Simple(Item(ItemNames::GearArrow), 1, 1), Simple(Item(ItemNames::GearBone), 2, 1),
                           Simple(Item(ItemNames::GearFire), -1, 1)));
  table->RefreshPercentage();
  EXPECT_EQ(table->Drops[0]->Percentage, 100);
  table->ToggleRandom = true;
  table->RefreshPercentage();
  // Shares are taken over the positive weights: 1 of 3 and 2 of 3. Counting the -1 would shrink
  // the total to 2 and show 50 and 100.
  EXPECT_FLOAT_EQ(table->Drops[0]->Percentage, 33.3333f);
  EXPECT_FLOAT_EQ(table->Drops[1]->Percentage, 66.6667f);
  EXPECT_EQ(table->Drops[2]->Percentage, 100);
}

TEST_F(RewardSystemTest, PossibleRewardsExpandNestedTablesAndClonesAreDeep) {
  auto inner = Table(DropStrategy::Weighted, false,
                     Drops(Simple(Item(ItemNames::GearBone), 1, 1), Simple(Item(ItemNames::GearFire), 1, 1)));
  auto outer = Table(DropStrategy::Weighted, false,
                     Drops(Simple(Item(ItemNames::GearArrow), 1, 1), Nested(std::move(inner), 1, {1, 2})));
  auto possible = outer->GetPossibleRewards();
  ASSERT_EQ(possible.size(), 3u);
  EXPECT_EQ(possible[0]->Item, &Item(ItemNames::GearArrow));
  EXPECT_EQ(possible[2]->Item, &Item(ItemNames::GearFire));

  auto clone = outer->Clone();
  ASSERT_EQ(clone->Drops.size(), 2u);
  // A nested entry's Item points at its nested table, so a deep clone must differ here. Ordinary
  // items belong to the catalogue and stay shared, which is why the next checks compare addresses.
  EXPECT_NE(clone->Drops[1]->Item, outer->Drops[1]->Item);
  ASSERT_NE(clone->Drops[1]->NestedTable(), nullptr);
  EXPECT_EQ(clone->Drops[1]->NestedTable()->Drops[0]->Item, &Item(ItemNames::GearBone));
  EXPECT_EQ(clone->Drops[0]->Item, outer->Drops[0]->Item);
}

TEST_F(RewardSystemTest, AuthoredTablesResolveAgainstTheCatalogue) {
  LogCapture log;
  // The entries are all guaranteed, so no draws are scripted. The nested amount of exactly 2 means
  // two rolls of 3 diamonds, hence two currency grants. An item that doesn't resolve costs a
  // warning and its own entry, not the table.
  auto table = RewardSO::FromText(R"({"$type": "RewardSO", "Id": "GearDummy", "DropStrategy": "Percentage",
      "Drops": [
        {"$type": "SimpleDrop", "Item": "GearArrow", "Weight": -1, "Amount": 1, "Rarity": "rare_rarity"},
        {"$type": "AdvancedDrop", "Weight": -1, "Amount": {"Min": 2, "Max": 2},
         "Table": {"$type": "RewardSO", "Drops": [{"$type": "SimpleDrop", "Item": "Diamonds", "Weight": -1,
                                                   "Amount": 3}]}},
        {"$type": "SimpleDrop", "Item": "GoldCoins", "Weight": -1, "Amount": 1}]})",
                                  *catalogue);
  ASSERT_TRUE(table);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "GoldCoins"));
  rewards.Claim(*table, 1, TransactionLocation::Summon);
  ASSERT_EQ(gears.handed.size(), 1u);
  RarityOption rarity;
  ASSERT_TRUE(RewardOptionsExtension::TryGetOption(gears.handed[0].options, rarity));
  EXPECT_EQ(rarity.Rarity->Id, "rare_rarity");
  ASSERT_EQ(currencies.handed.size(), 2u);
  EXPECT_EQ(currencies.handed[0].amount, 3);
  EXPECT_FALSE(RewardSO::FromText(R"({"Drops": []})", *catalogue));
  EXPECT_FALSE(RewardSO::FromText("{", *catalogue));

  // One claim of a table whose worst case passes the cap could never be granted: refused at load.
  auto nested = [](const char* amount) {
    return std::string(R"({"$type": "RewardSO", "DropStrategy": "Weighted", "Drops": [)"
                       R"({"$type": "AdvancedDrop", "Weight": 1, "Amount": {"Min": 1, "Max": 2}, "Table": )"
                       R"({"$type": "RewardSO", "Drops": [{"$type": "SimpleDrop", "Item": "Diamonds", "Weight": -1, "Amount": 1}]}},)"
                       R"({"$type": "AdvancedDrop", "Weight": 1, "Amount": )") +
           amount +
           R"(, "Table": {"$type": "RewardSO", "Drops": [{"$type": "SimpleDrop", "Item": "Diamonds", "Weight": -1, "Amount": 1}]}}]})";
  };
  // A weighted roll picks one entry, so the worst case follows the larger branch and lands exactly
  // on the cap, which is allowed. Adding up both branches would give 1,000,001 and refuse the
  // table.
  EXPECT_TRUE(RewardSO::FromText(nested(R"({"Min": 999999, "Max": 999999})"), *catalogue)) << "1 + 999,999 rolls";
  EXPECT_FALSE(RewardSO::FromText(nested(R"({"Min": 1000000, "Max": 1000000})"), *catalogue));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "one claim of it may take 1000001 rolls, past the cap of 1000000"));
}

class RewardAnalyticsTest : public testing_support::CoreServicesTest {};

TEST_F(RewardAnalyticsTest, EveryClaimReportsItsGrantsOnce) {
  // The registry takes ownership of the recorder, so this pointer is valid only while the context
  // lives.
  RecordingAnalytics* analytics = nullptr;
  CreateContext([&](Services::ServiceLocator& registry) {
    auto owned = std::make_unique<RecordingAnalytics>();
    analytics = owned.get();
    registry.Add(std::move(owned));
  });
  ASSERT_TRUE(Boot());
  auto catalogue = MakeCatalogue();
  RecordingProcessor currencies{Types::Currency};
  catalogue->Reward().RegisterClaimProcessor(currencies);
  auto table = Table(
      DropStrategy::Weighted, false,
      Drops(Simple(catalogue->Get(ItemNames::BlueCoins), -1, 4), Simple(catalogue->Get(ItemNames::Diamonds), -1, 1)));
  catalogue->Reward().Claim(*table, 2, TransactionLocation::DailyChestOpen);
  // Two rolls of two guaranteed entries make four events, yet they travel as one batch because
  // they belong to one claim.
  EXPECT_EQ(analytics->batches, 1);
  ASSERT_EQ(analytics->events.size(), 4u);
  EXPECT_EQ(analytics->events[0].id, ItemNames::BlueCoins);
  EXPECT_EQ(analytics->events[0].location, TransactionLocation::DailyChestOpen);
}

}  // namespace
