// The upgrade rules: power and experience curves in single precision, prices
// rounded half to even, sacrifice experience, feeding, level-ups, rank-ups,
// breaking and the badges that follow the currencies.
#include <gtest/gtest.h>

#include "game/core/events/NotificationEvents.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/meta/collection/CollectionTestSupport.h"
#include "game/data/WorldMetaLockManager.h"

namespace {

using namespace collection_test;

// Checks the upgrade rules at two levels. The tests on figures build a GearUpgradeSystem over a
// small table through Rules and ask it for power, experience and prices that can be traced by
// hand. The feeding, breaking and badge tests go through the rules the gears service owns, because
// their effect on inventory, currencies and notifications is what counts. Gears from Own join that
// inventory, so they influence later duplicate checks. Remote config is changed in place and has
// to be set before the call it should affect.
class GearUpgradeSystemTest : public CollectionTest {
 protected:
  void SetUp() override {
    CollectionTest::SetUp();
    Boot();
  }
  // Rules over `table`, beside the service's own.
  std::unique_ptr<GearUpgradeSystem> Rules(const DeckbuildingInfos& table) {
    return std::make_unique<GearUpgradeSystem>(*gears, table, DummiesExpValue::ToDummiesExpValue(DummySacrificeExpConfig{}));
  }
  const RaritySO* Common() const { return items->GetRarity(0); }
};

TEST_F(GearUpgradeSystemTest, PowerFollowsTheSinglePrecisionCurveAndRoundsDown) {
  // Three ranks of ten levels make effective levels 1 to 30, and power grows from 100 to 1000 by a
  // constant factor, about 1.083 a level: level 2 is 108.26 and reads 108. At level 30 the single
  // precision result falls just short of 1000 and is cut to 999.
  auto rules = Rules(Table(Rarity({10, 10, 10}, 100, 1000)));
  const std::vector<std::pair<int32_t, double>> table{{1, 100}, {2, 108}, {3, 117}, {29, 923}, {30, 999}};
  for (const auto& [eLevel, power] : table) EXPECT_EQ(rules->GetPower(Common(), eLevel), power) << eLevel;
  auto long_ = Rules(Table(Rarity({10, 15, 20}, 250, 5000)));
  EXPECT_EQ(long_->GetPower(Common(), 1), 250);
  EXPECT_EQ(long_->GetPower(Common(), 45), 5000);
  EXPECT_EQ(rules->GetPower(nullptr, 5), 0) << "no rarity, no power";
}

TEST_F(GearUpgradeSystemTest, EffectiveLevelCountsTheFullRanksBelow) {
  auto rules = Rules(Table(Rarity({10, 15, 20})));
  GearSerializer record{.Level = 4, .Rank = 3};
  EXPECT_EQ(rules->GetELevel(record, Common()), 29);
  // Saved values outside the table read clamped: rank 0 as rank 1, a rank past the table as the last.
  record = GearSerializer{.Level = 0, .Rank = 0};
  EXPECT_EQ(rules->GetELevel(record, Common()), 1);
  record = GearSerializer{.Level = 2, .Rank = 9};
  EXPECT_EQ(rules->GetELevel(record, Common()), 27);
  EXPECT_EQ(rules->GetMaxLevel(record, Common()), 20);
}

TEST_F(GearUpgradeSystemTest, ExperienceCurvesAndTheirPrices) {
  auto rules = Rules(Table(Rarity({20})));
  auto gear = Own(ItemNames::GearArrow);
  for (const auto& [level, cost] : std::vector<std::pair<int16_t, float>>{{1, 50}, {2, 65}, {3, 83}}) {
    GearSerializer record{.Level = level, .Rank = 1};
    EXPECT_EQ(rules->GetExpToLevelUp(record, Common()), cost) << level;
  }
  // With a count, the cost covers that many levels from the gear's own: 50 + 65 + 83 is 198. The
  // price asks the same 198 in GXP and 2.5 coins for each, 495.
  EXPECT_EQ(rules->GetExpToLevelUp(*gear, 3), 198);
  auto price = rules->GetLevelupTransaction(*gear, 3);
  auto& prices = dynamic_cast<MultiCurrencyTransaction&>(*price).Price();
  ASSERT_EQ(prices.size(), 2u);
  EXPECT_EQ(prices[0].Currency->Id, ItemNames::Gxp);
  EXPECT_EQ(prices[0].Price, 198);
  EXPECT_EQ(prices[1].Currency->Id, ItemNames::BlueCoins);
  EXPECT_EQ(prices[1].Price, 495);

  // The sacrifice curve runs over the last rank's length, the GXP curve over the current rank's.
  auto twoRanks = Rules(Table(Rarity({10, 20})));
  GearSerializer second{.Level = 2, .Rank = 1};
  EXPECT_EQ(twoRanks->GetExpToLevelUp(second, Common()), 65);
  // Over a rank of 10 levels the curve climbs faster, 50 + 89 + 158, while the record overload
  // spreads it over the last rank's 20 levels and still answers 65. The coins come to 742.5, which
  // half to even makes 742.
  EXPECT_EQ(twoRanks->GetExpToLevelUp(*gear, 3), 297);
  EXPECT_EQ(dynamic_cast<MultiCurrencyTransaction&>(*twoRanks->GetLevelupTransaction(*gear, 3)).Price()[1].Price, 742);

  // A double as second argument is an amount of experience, not a number of levels, and is priced
  // in one currency. Both prices land on a half: 862.5 goes down to 862, 867.5 up to 868.
  for (const auto& [xp, coins] : std::vector<std::pair<double, double>>{{345, 862}, {347, 868}})
    EXPECT_EQ(dynamic_cast<CurrencyTransaction&>(*rules->GetLevelupTransaction(*gear, xp)).Amount(), coins) << xp;
}

TEST_F(GearUpgradeSystemTest, ARankUpIsPricedByTheRankReached) {
  auto rules = Rules(Table(Rarity({10, 10, 10})));
  auto gear = Own(ItemNames::GearArrow);
  auto price = rules->GetRankupTransaction(*gear);
  auto& prices = dynamic_cast<MultiCurrencyTransaction&>(*price).Price();
  EXPECT_EQ(prices[0].Currency->Id, ItemNames::BlueCoins);
  EXPECT_EQ(prices[0].Price, 1000);
  EXPECT_EQ(prices[1].Currency->Id, ItemNames::RankToken);
  EXPECT_EQ(prices[1].Price, 10);
  auto top = Own(ItemNames::GearArrow, 3);
  EXPECT_FALSE(rules->CanRankUp(*top));
  EXPECT_THROW(rules->GetRankupTransaction(*top), engine::InvalidOperation);
}

TEST_F(GearUpgradeSystemTest, SacrificeExperienceOfGearsAndDummies) {
  auto rules = Rules(Table(Rarity({10, 10, 10}, 100, 1000, 50, 5000, 200), 1.5f));
  // The base value is 200, and the nine rounded level costs of rank 1, from 50 to 5000, add up to
  // 11360.
  auto sacrifice = Own(ItemNames::GearArrow, 2, 5);
  // Rank 1's levels 1 to 9 count; the levels inside rank 2 do not.
  EXPECT_EQ(rules->GetSacrificeExp(*sacrifice, false), 11560);
  // The bonus of 1.5 multiplies the level part alone: 11360 x 1.5 + 200. Applied to the whole
  // 11560 it would give 17340.
  EXPECT_EQ(rules->GetSacrificeExp(*sacrifice, true), 17240);
  sacrifice->Data->Exp = 40;
  EXPECT_EQ(rules->GetSacrificeExp(*sacrifice, false), 11600);

  auto dummy = Own(ItemNames::GearDummy);
  EXPECT_EQ(rules->GetSacrificeExp(*dummy, false), 1268) << "845 x 1.5: a dummy without faction always gets the bonus";
  dummy->Data->Rank = 5;  // past the common dummies' two ranks: the last one
  EXPECT_EQ(rules->GetSacrificeExp(*dummy, false), 3297);

  auto sells = Rules(Table(Rarity({10, 10, 10}, 100, 1000, 50, 5000, 1001)));
  RemoteConfigOrDefaults<GearGxpUpgradeSystem>().BreakValuePct = 80;
  // A fresh gear is worth just its base of 1001; 80 percent of that is 800.8, rounded to 801.
  EXPECT_EQ(sells->GetGxpBreakAmount(*Own(ItemNames::GearArrow)), 801);
}

TEST_F(GearUpgradeSystemTest, PreviewAddsLevelsWithoutTouchingTheGear) {
  auto rules = Rules(Table(Rarity({5}, 100, 1000, 100, 800)));
  auto gear = Own(ItemNames::GearArrow);
  // 350 pays 100 for level 2 and 200 for level 3; the 50 left do not reach the 400 that level 4
  // costs.
  GearSerializer preview = rules->CreateGearSerializerWithExp(*gear, 350);
  EXPECT_EQ(preview.Level, 3);
  EXPECT_EQ(preview.Exp, 50);
  EXPECT_NE(preview.Guid, gear->Guid());
  EXPECT_EQ(gear->Level(), 1);
  EXPECT_EQ(rules->CreateGearSerializerWithExp(*gear, 99999).Exp, 0) << "at the maximum the rest is dropped";
}

// Derives from CollectionTest directly because the table has to be in settings before Boot, and
// GearUpgradeSystemTest already boots in its SetUp.
class FeedingTest : public CollectionTest {
 protected:
  void SetUp() override {
    CollectionTest::SetUp();
    // Costs 100, 200, 400, 800 to climb a rank of five levels; every gear sacrifices for 600.
    settings.Infos = Table(Rarity({5, 5}, 100, 1000, 100, 800, 600));
    Boot();
    locks = engine::GameObject::Create("Locks")->AddComponent<WorldMetaLockManager>();
  }
  WorldMetaLockManager* locks = nullptr;
};

TEST_F(FeedingTest, ThreeSacrificesRaiseTheGearToItsMaximumAndTheRestIsLost) {
  auto gear = Own(ItemNames::GearArrow);
  // Three sacrifices bring 1800 and the climb to level 5 costs 1500. The 300 left over are
  // dropped, not kept as progress, so Exp ends at 0.
  std::vector<GearService::GearPtr> food{Own(ItemNames::GearBone), Own(ItemNames::GearKnife), Own(ItemNames::GearTorch)};
  auto& levelUps = Record(NotificationMeta::GearLevelUp);
  auto& sacrifices = Record(NotificationMeta::GearSacrifice);
  int32_t upgraded = -2;
  auto onUpgrade = gears->UpgradeSystem().onUpgrade.Subscribe([&](int32_t index) { upgraded = index; });
  const double before = gear->Power;

  gears->UpgradeSystem().FeedGear(gear, food);
  EXPECT_EQ(gear->Level(), 5);
  EXPECT_EQ(gear->Exp(), 0);
  EXPECT_EQ(levelUps.size(), 4u);
  EXPECT_EQ(levelUps.front().GetValue<int32_t>("type"), -1);
  ASSERT_EQ(sacrifices.size(), 1u);
  EXPECT_EQ(sacrifices[0].GetValue<std::vector<GearService::GearPtr>>("gearsFed").size(), 3u);
  EXPECT_EQ(gears->Inventory().Count(), 1) << "the food left the collection";
  EXPECT_EQ(Record().Gears.size(), 1u);
  EXPECT_EQ(upgraded, 0);
  EXPECT_GT(gear->Power, before);
  UnlockDetail rankOffers;
  ASSERT_TRUE(locks->TryGetUnlockDetail(WorldMetaLockManager::RankOffers, rankOffers));
  EXPECT_TRUE(rankOffers.IsUnlocked);
}

TEST_F(FeedingTest, AGearAtItsMaximumEatsNothing) {
  auto gear = Own(ItemNames::GearArrow, 1, 5);
  auto food = Own(ItemNames::GearBone);
  // At level 5 of 5 the food must not be removed, or it would be lost for no gain.
  gears->UpgradeSystem().FeedGear(gear, {food});
  EXPECT_EQ(gears->Inventory().Count(), 2);
  EXPECT_EQ(gear->Exp(), 0);
}

TEST_F(FeedingTest, TheFedGearItselfARepeatAndDeckGearsAreLeftOut) {
  auto gear = Own(ItemNames::GearArrow);
  auto food = Own(ItemNames::GearBone);
  auto equipped = Own(ItemNames::GearKnife);
  gears->Deckbuilding().Equip(equipped);
  // The list is filtered before it counts: the gear itself, the second mention of food and the
  // deck gear drop out. Counting food twice would give 1200 and level 4.
  gears->UpgradeSystem().FeedGear(gear, {gear, food, food, equipped});
  EXPECT_EQ(gears->Inventory().IndexOf(gear), 0) << "the gear did not eat itself";
  EXPECT_EQ(gears->Inventory().IndexOf(food), -1);
  EXPECT_GE(gears->Inventory().IndexOf(equipped), 0);
  EXPECT_EQ(gear->Level(), 3) << "one sacrifice of 600: 100 and 200, with 300 left";
  EXPECT_EQ(gear->Exp(), 300);
}

TEST_F(FeedingTest, LevelsBoughtStopAtTheRanksEndAndARankUpStartsTheNext) {
  auto gear = Own(ItemNames::GearArrow);
  auto& levelUps = Record(NotificationMeta::GearLevelUp);
  auto& rankUps = Record(NotificationMeta::GearRankUp);
  // Nine levels are asked for but only four remain in the rank, so the call is cut to those and
  // sends one notification for each.
  gears->UpgradeSystem().LevelUpGear(gear, 9);
  EXPECT_EQ(gear->Level(), 5);
  EXPECT_EQ(levelUps.size(), 4u);
  EXPECT_EQ(gear->ELevel, 5);
  // The level restarts at 1 while the effective level goes on from 5 to 6, because the full rank
  // below now counts.
  gears->UpgradeSystem().RankUpGear(gear);
  EXPECT_EQ(gear->Rank(), 2);
  EXPECT_EQ(gear->Level(), 1);
  EXPECT_EQ(gear->ELevel, 6);
  EXPECT_EQ(rankUps.size(), 1u);
  gears->UpgradeSystem().RankUpGear(gear);
  EXPECT_EQ(gear->Rank(), 2) << "no rank past the table";
}

TEST_F(GearUpgradeSystemTest, DuplicatesBreakOnlyWhenAnotherCopyStays) {
  RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate = true;
  auto& rules = gears->UpgradeSystem();
  auto first = Own(ItemNames::GearArrow);
  EXPECT_FALSE(rules.ShouldBreakGear(*first)) << "the only copy";
  auto second = Own(ItemNames::GearArrow);
  EXPECT_TRUE(rules.ShouldBreakGear(*second));
  second->NotifTag = GearNotifTag::New;
  EXPECT_FALSE(rules.ShouldBreakGear(*second)) << "a first copy";
  second->NotifTag = GearNotifTag::None;
  RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate = false;
  EXPECT_FALSE(rules.ShouldBreakGear(*second));

  RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate = true;
  auto rare = Own(ItemNames::GearBrain);
  auto rareAgain = Own(ItemNames::GearBrain);
  EXPECT_FALSE(rules.ShouldBreakGear(*rareAgain)) << "rare duplicates break only when asked";
  RemoteConfigOrDefaults<GearGxpUpgradeSystem>().ConvertGxpRare = true;
  EXPECT_TRUE(rules.ShouldBreakGear(*rareAgain));

  const double gxp = currencies->GetAmount(ItemNames::Gxp);
  // The order matters: second is broken while first still counts as another copy, then first is
  // alone and stays. Deciding both up front would break both and leave the player without the
  // gear.
  std::vector<BrokenDuplicate> broken = rules.BreakDuplicate({RewardData{second, 1, {}}, RewardData{first, 1, {}}});
  EXPECT_EQ(gears->Inventory().IndexOf(second), -1);
  EXPECT_GE(gears->Inventory().IndexOf(first), 0) << "once second is gone, first is the last copy";
  EXPECT_GT(currencies->GetAmount(ItemNames::Gxp), gxp);
  // The answer names the broken copy and the GXP it really gave.
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(broken[0].Broken, second);
  ASSERT_TRUE(broken[0].Gxp.Item);
  EXPECT_EQ(broken[0].Gxp.Item->Id(), ItemNames::Gxp);
  EXPECT_EQ(broken[0].Gxp.Amount, currencies->GetAmount(ItemNames::Gxp) - gxp);
}

TEST_F(GearUpgradeSystemTest, TheRankUpBadgeFollowsTheCurrencies) {
  // Level 10 ends rank 1, and the badge needs both 1000 coins and 10 rank tokens. onNotifUpdate
  // fires when a badge changes, not on every currency change: the first Add leaves notices at 0,
  // the tokens make it 1, and spending a single coin makes it 2.
  auto gear = Own(ItemNames::GearArrow, 1, 10);
  auto dummy = Own(ItemNames::GearDummy, 1, 10);
  int notices = 0;
  auto onNotif = gears->onNotifUpdate.Subscribe([&] { ++notices; });
  currencies->Add(ItemNames::BlueCoins, 1000);
  EXPECT_FALSE(HasFlag(gear->NotifTag, GearNotifTag::CanRankup)) << "no rank tokens yet";
  currencies->Add(ItemNames::RankToken, 10);
  EXPECT_TRUE(HasFlag(gear->NotifTag, GearNotifTag::CanRankup));
  EXPECT_EQ(dummy->NotifTag, GearNotifTag::None) << "dummies get no badge";
  EXPECT_EQ(notices, 1);
  ASSERT_TRUE(currencies->Consume(ItemNames::BlueCoins, 1));
  EXPECT_FALSE(HasFlag(gear->NotifTag, GearNotifTag::CanRankup));
  EXPECT_EQ(notices, 2);
}

TEST_F(GearUpgradeSystemTest, TheLevelUpBadgeOfDeckGearsFollowsGxpAndUnequippingClearsEveryFlag) {
  RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate = true;
  auto gear = Own(ItemNames::GearArrow);
  gears->Deckbuilding().Equip(gear);
  currencies->Add(ItemNames::BlueCoins, 1000);
  EXPECT_FALSE(HasFlag(gear->NotifTag, GearNotifTag::CanLevelup));
  currencies->Add(ItemNames::Gxp, 50);
  EXPECT_TRUE(HasFlag(gear->NotifTag, GearNotifTag::CanLevelup));
  // New is added by hand so that unequipping has more to clear than the level-up flag.
  gear->NotifTag = gear->NotifTag | GearNotifTag::New;
  gears->Deckbuilding().Unequip(gear);
  EXPECT_EQ(gear->NotifTag, GearNotifTag::None);
  gears->Deckbuilding().Unequip(3);  // an empty slot: source -1, nothing to clear
  EXPECT_EQ(gear->NotifTag, GearNotifTag::None);
}

}  // namespace
