// Offer packs on the store stand-in and the trusted clock: what is on offer
// when, what a purchase records and what each claim pays.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/platform/Store.h"
#include "game/core/time/Realtime.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/OfferRecords.h"
#include "harness/StoreSession.h"
#include "support/EngineTest.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using store_testing::StoreSession;

// Plays purchases, waits and claims against a store session and reads back offer states, balances
// and saved records. SetUp fixes the clock, starts the player and then builds the session; Restart
// replaces that session on the same data folder. Buy and the wait helpers run frames, so time
// within a test only moves forward and moments must be waited for in ascending order. Pack gives
// the session's live configuration, so a test can change stock, rewards or unlock ids in place.
class OfferPackTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    clock.SetUtcNow(DateTime(2026, 3, 2, 10, 0, 0, DateTimeKind::Utc));  // a Monday
    StartPlayer();
    Restart();
    session->manager->GetData<UIUnlockSave>()->Unlock("Shop");
  }
  void TearDown() override {
    session.reset();
    EngineTest::TearDown();
  }
  void Restart(int32_t initFrames = 0) {
    // The old session goes first; the assignment below alone would build the new one on the data
    // folder while the old one was still alive.
    session.reset();
    engine::Store::Settings settings;
    settings.initFrames = initFrames;
    session = std::make_unique<StoreSession>(DataFolder(), settings);
  }
  void Buy(const std::string& productId) {
    engine::Store::Purchase(productId);
    Frame();
  }
  // The trusted clock follows the real time the frames see here.
  void Wait(TimeSpan span) { Frame(static_cast<double>(span.Ticks()) / TimeSpan::TicksPerSecond); }
  void WaitUntil(DateTime when) { Wait(when - Realtime::UtcNow()); }
  IOfferService& Offers() { return *session->offers; }
  OfferPackConfig& Pack(OfferType type) { return session->packs.Configs.at(type); }
  double Diamonds() const { return session->Balance(ItemNames::Diamonds); }
  double Coins() const { return session->Balance(ItemNames::BlueCoins); }

  std::unique_ptr<StoreSession> session;
};

// The three sets pay 10, 20 and 30 diamonds, which gives the running totals 10, 30 and 60. Set 2
// falls due one day after the purchase and set 3 two days after, and a late claim does not push
// the later sets back.
TEST_F(OfferPackTest, AThreeDayPackPaysEachDayFromTheHourOfItsPurchase) {
  EXPECT_EQ(Offers().GetOfferState(OfferType::GearPack1), OfferState::Purchasable);
  Buy("gear_pack");
  const DateTime bought = Offers().TryGetPurchaseDate(OfferType::GearPack1).value();
  ASSERT_LT(bought - DateTime(2026, 3, 2, 10, 0, 0, DateTimeKind::Utc), TimeSpan::FromSeconds(1)) << "10:00";
  EXPECT_EQ(Diamonds(), 0) << "a multi-day pack pays on claims";
  EXPECT_EQ(Offers().GetOfferState(OfferType::GearPack1), OfferState::Claimable);

  WaitUntil(bought + TimeSpan::FromHours(13));  // 23:00 the same day
  EXPECT_EQ(Offers().Claim(OfferType::GearPack1).size(), 1u);
  EXPECT_EQ(Diamonds(), 10);
  EXPECT_EQ(Offers().GetOfferState(OfferType::GearPack1), OfferState::Locked);
  // Set 1 was claimed at 23:00, yet the next set is 11 hours away, not 24, as the cooldown counts
  // from the purchase at 10:00.
  EXPECT_EQ(Offers().GetCooldownEndTime(OfferType::GearPack1), bought.AddDays(1));

  WaitUntil(bought.AddDays(1) - TimeSpan::FromSeconds(1));
  EXPECT_TRUE(Offers().Claim(OfferType::GearPack1).empty()) << "set 2 is due at 10:00 the next day, not before";
  WaitUntil(bought.AddDays(1));
  EXPECT_EQ(Offers().GetOfferState(OfferType::GearPack1), OfferState::Claimable)
      << "a day after the purchase, however late set 1 was taken";
  Offers().Claim(OfferType::GearPack1);
  EXPECT_EQ(Diamonds(), 30);

  WaitUntil(bought.AddDays(2));
  Offers().Claim(OfferType::GearPack1);
  EXPECT_EQ(Diamonds(), 60);
  EXPECT_EQ(Offers().GetClaimedAmount(OfferType::GearPack1), 3);
  EXPECT_EQ(Offers().GetOfferState(OfferType::GearPack1), OfferState::Inactive) << "every set taken";
  WaitUntil(bought.AddDays(5));
  EXPECT_TRUE(Offers().Claim(OfferType::GearPack1).empty());
  EXPECT_EQ(Diamonds(), 60);
}

TEST_F(OfferPackTest, TwoQuickClaimsTakeOneDayAndNothingIsClaimedBeforeAPurchase) {
  EXPECT_TRUE(Offers().Claim(OfferType::GearPack1).empty()) << "an unbought pack pays nothing";
  EXPECT_TRUE(Offers().Claim(OfferType::SummonPack1).empty()) << "a consumable pack pays only when bought";
  Buy("gear_pack");
  Offers().Claim(OfferType::GearPack1);
  Offers().Claim(OfferType::GearPack1);
  EXPECT_EQ(Diamonds(), 10);
  EXPECT_EQ(Offers().GetClaimedAmount(OfferType::GearPack1), 1);
}

TEST_F(OfferPackTest, StockDecidesBetweenLockedAndClaimable) {
  Pack(OfferType::GearPack1).StockAmount = 1;
  Buy("gear_pack");
  Offers().Claim(OfferType::GearPack1);
  // After two days all three sets are due by time, so only the stock holds the pack back: 1 in
  // stock minus 1 claimed leaves 0.
  WaitUntil(Realtime::UtcNow().AddDays(2));
  EXPECT_EQ(Offers().GetOfferState(OfferType::GearPack1), OfferState::Locked)
      << "a multi-day pack needs stock for each of its days to show them claimable";
  EXPECT_EQ(Offers().GetRemainingStock(OfferType::GearPack1), 0);

  // A stock of zero or less means no limit, reported as the largest int32_t even though one set
  // was claimed.
  for (int32_t stock : {0, -5}) {
    Pack(OfferType::GearPack1).StockAmount = stock;
    EXPECT_EQ(Offers().GetRemainingStock(OfferType::GearPack1), 2147483647) << stock;
  }
}

TEST_F(OfferPackTest, AConsumablePackPaysItsFirstSetAtEachPurchase) {
  Buy("summon_pack");
  Buy("summon_pack");
  // Each purchase pays 40 diamonds and 500 coins and counts as one claim, so two give 80, 1000 and
  // 2.
  EXPECT_EQ(Diamonds(), 80);
  EXPECT_EQ(Coins(), 1000);
  EXPECT_EQ(Offers().GetClaimedAmount(OfferType::SummonPack1), 2);
  EXPECT_TRUE(Offers().CanPurchase(OfferType::SummonPack1));
}

TEST_F(OfferPackTest, APurchaseHandledBeforeTheStoreListsItsProductsStillPays) {
  Restart(600);  // the store answers its product list only after 600 frames
  // Invoked directly, as the receipt must be handled before the product list arrives; Buy would go
  // through the store.
  session->platform->PurchaseDelivered().Invoke(engine::StoreReceipt{"T-early", "summon_pack", true, {}});
  EXPECT_EQ(Diamonds(), 40) << "consumability comes from our catalogue";
  EXPECT_EQ(Offers().GetClaimedAmount(OfferType::SummonPack1), 1);
}

TEST_F(OfferPackTest, OnlyTheGearPacksTakeTheLegacyOfferCounters) {
  auto& record = *session->manager->GetData<IapOfferSave>();
  // With the per-offer entries gone, the gear packs answer from the old counters: standard for
  // GearPack1, premium for GearPack2.
  record.Offers.clear();
  record.StandardOfferClaimCount = 2;
  record.StandardOfferPurchaseDateUtc = DateTime(2024, 5, 1, 8, 0, 0, DateTimeKind::Utc);
  record.PremiumOfferClaimCount = 5;
  record.PremiumOfferPurchaseDateUtc = DateTime(2024, 6, 1, 8, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(Offers().GetClaimedAmount(OfferType::GearPack2), 5);
  EXPECT_EQ(Offers().TryGetPurchaseDate(OfferType::GearPack2), record.PremiumOfferPurchaseDateUtc);
  EXPECT_EQ(Offers().GetClaimedAmount(OfferType::GearPack1), 2);
  EXPECT_EQ(Offers().TryGetPurchaseDate(OfferType::GearPack1), record.StandardOfferPurchaseDateUtc);
  EXPECT_EQ(Offers().GetClaimedAmount(OfferType::StarterPack), 0);
  EXPECT_FALSE(Offers().TryGetPurchaseDate(OfferType::StarterPack));
}

TEST_F(OfferPackTest, APackNeedsItsUnlockIdAndASetThatConfiguresIt) {
  Pack(OfferType::GearPack1).UnlockTabId = "GearShop";
  EXPECT_EQ(Offers().GetOfferState(OfferType::GearPack1), OfferState::Inactive);
  session->manager->GetData<UIUnlockSave>()->Unlock("GearShop");
  EXPECT_EQ(Offers().GetOfferState(OfferType::GearPack1), OfferState::Purchasable);
  // Capturing starts here, so the one error counted can only come from the two queries for a type
  // the set does not configure.
  engine::LogCapture log;
  EXPECT_EQ(Offers().GetOfferState(OfferType::BlessingsPackage), OfferState::Inactive);
  EXPECT_EQ(Offers().GetOfferState(OfferType::BlessingsPackage), OfferState::Inactive);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << "logged once, not every frame";
}

// --- pyramid packs: purchase cycles and weekday calendars ---

class PyramidPackTest : public OfferPackTest {
 protected:
  // The base SetUp comes first because it builds the session that both the calendar and StartOffer
  // need. All seven days are listed, so the weekday does not close the pack unless a test narrows
  // the calendar.
  void SetUp() override {
    OfferPackTest::SetUp();
    session->switches.PyramidRankCalendar = {"sunday", "monday", "tuesday", "wednesday",
                                             "thursday", "friday", "saturday"};
    Offers().StartOffer(OfferType::RANK_PYRAMID_1);
    start = Realtime::UtcNow();
  }
  DateTime start;
};

TEST_F(PyramidPackTest, APurchaseOfAnEarlierCycleIsForgottenOnceEveryDayWasTaken) {
  // With one set left, one claim takes every day. Bought at hour 100, the pack belongs to the
  // cycle from 96 to 144: one second before 144 the purchase still stands and blocks another, and
  // at 144 it is forgotten.
  Pack(OfferType::RANK_PYRAMID_1).Rewards.resize(1);
  WaitUntil(start + TimeSpan::FromHours(100));
  Buy("rank_pyramid");
  Offers().Claim(OfferType::RANK_PYRAMID_1);
  WaitUntil(start + TimeSpan::FromHours(144) - TimeSpan::FromSeconds(1));
  EXPECT_TRUE(Offers().TryGetPurchaseDate(OfferType::RANK_PYRAMID_1));
  EXPECT_FALSE(Offers().CanPurchase(OfferType::RANK_PYRAMID_1));
  WaitUntil(start + TimeSpan::FromHours(144));
  EXPECT_FALSE(Offers().TryGetPurchaseDate(OfferType::RANK_PYRAMID_1)) << "96 + 48 hours: a new cycle";
  EXPECT_EQ(Offers().GetClaimedAmount(OfferType::RANK_PYRAMID_1), 0);
  EXPECT_EQ(Offers().GetOfferState(OfferType::RANK_PYRAMID_1), OfferState::Purchasable);
}

TEST_F(PyramidPackTest, PaidDaysNotYetTakenOutliveTheirCycle) {
  // Bought at hour 140, the sets fall due at about 140, 164 and 188, while the cycle ends at 144.
  // The purchase is kept at 150 because two paid sets are still open. The claims at 165 and 189
  // leave an hour's margin, and the last one lets the purchase go.
  WaitUntil(start + TimeSpan::FromHours(140));
  Buy("rank_pyramid");
  Offers().Claim(OfferType::RANK_PYRAMID_1);
  WaitUntil(start + TimeSpan::FromHours(150));
  EXPECT_EQ(Offers().GetClaimedAmount(OfferType::RANK_PYRAMID_1), 1);
  WaitUntil(start + TimeSpan::FromHours(165));
  Offers().Claim(OfferType::RANK_PYRAMID_1);
  WaitUntil(start + TimeSpan::FromHours(189));
  Offers().Claim(OfferType::RANK_PYRAMID_1);
  EXPECT_EQ(Coins(), 600) << "all three paid days";
  EXPECT_FALSE(Offers().TryGetPurchaseDate(OfferType::RANK_PYRAMID_1)) << "forgotten once every day was taken";
}

TEST_F(PyramidPackTest, TheStreakEndsAtTheFirstDayOffTheCalendar) {
  session->switches.PyramidRankCalendar = {"friday", "Saturday"};
  // Time left runs to the midnight after the last listed day in a row: Friday 20:00 gives 4 hours
  // plus 24 for Saturday, 28 in all. The rows go forward in time, as WaitUntil needs.
  struct Case {
    DateTime now;
    double hoursLeft;
  } cases[] = {
      {DateTime(2026, 3, 6, 20, 0, 0, DateTimeKind::Utc), 28},  // Friday 20:00 -> Sunday 00:00
      {DateTime(2026, 3, 7, 23, 0, 0, DateTimeKind::Utc), 1},   // "Saturday" counts, case ignored
      {DateTime(2026, 3, 8, 9, 0, 0, DateTimeKind::Utc), 0},    // Sunday is off the calendar
  };
  for (const Case& c : cases) {
    WaitUntil(c.now);
    EXPECT_EQ(Offers().GetRemainingUntilEndOfStreak(OfferType::RANK_PYRAMID_1), TimeSpan::FromHours(c.hoursLeft))
        << c.now.ToString();
  }
  EXPECT_EQ(Offers().GetOfferState(OfferType::RANK_PYRAMID_1), OfferState::Inactive) << "on Sunday";
  EXPECT_FALSE(Offers().IsOfferAvailableForDay("saturday", OfferType::RANK_PYRAMID_1))
      << "the calendar-day check is exact";
  EXPECT_TRUE(Offers().IsOfferAvailableForDay("friday", OfferType::RANK_PYRAMID_1));
}

TEST_F(PyramidPackTest, ACalendarOfEveryDayEndsAWeekOnAndTheDeviceZoneDecidesTheDay) {
  WaitUntil(DateTime(2026, 3, 6, 20, 0, 0, DateTimeKind::Utc));
  // 4 hours to midnight plus six full days make 148; the count stops after seven calendar days,
  // though the list has no gap.
  EXPECT_EQ(Offers().GetRemainingUntilEndOfStreak(OfferType::RANK_PYRAMID_1), TimeSpan::FromHours(4 + 24 * 6));
  session->switches.PyramidRankCalendar = {"saturday"};
  // Friday 20:00 UTC plus 5 hours is Saturday 01:00, 23 hours before local midnight; by UTC the
  // day would still be Friday, which is off this calendar.
  clock.SetLocalOffset(TimeSpan::FromHours(5));  // already Saturday 01:00 on the device
  EXPECT_EQ(Offers().GetRemainingUntilEndOfStreak(OfferType::RANK_PYRAMID_1), TimeSpan::FromHours(23));
}

}  // namespace
