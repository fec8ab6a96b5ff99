// The daily deals: the day in the device's zone of the trusted time, the deals
// of a day, and what buying them grants and records.
#include <gtest/gtest.h>

#include "engine/io/Preferences.h"
#include "engine/log/Log.h"
#include "game/core/config/records/ShopRecords.h"
#include "game/core/time/Realtime.h"
#include "game/data/records/OfferRecords.h"
#include "game/shop/dailydeals/DailyDealsService.h"
#include "harness/StoreSession.h"
#include "support/EngineTest.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

// Runs the deals service over a store session, without the shop's screens, on a small week of
// deals of its own. Restart builds the session and the service anew on the same data folder, so a
// check after it sees what was really saved; the clock moves on by WaitUntil. The text below holds
// the entries the lookups are tried on: ids and types in mixed case, a repeated id, an unknown
// item, a gear without rarity and a capitalised day.
constexpr const char* kDeals = R"({"deals": {
  "tuesday": [{"id": "pack_50", "rewards": [{"type": "Diamonds", "amount": 50}]},
              {"id": "pack_100", "rewards": [{"type": "bluecoins", "amount": 100}]},
              {"id": "pack_200", "rewards": [{"type": "NoSuchItem", "amount": 9}, {"type": "Diamonds", "amount": 200}]}],
  "wednesday": [{"id": "PACK_50", "rewards": [{"type": "GearDummy", "amount": 1}, {"type": "Diamonds", "amount": 50}]},
                {"id": "pack_50", "rewards": [{"type": "BlueCoins", "amount": 7}]}],
  "Monday": [{"id": "pack_50", "rewards": [{"type": "Diamonds", "amount": 1}]}]
}})";

class DailyDealsServiceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Set before the service first starts, because the start compares the saved day with the
    // current one.
    clock.SetUtcNow(DateTime(2026, 3, 3, 12, 0, 0, DateTimeKind::Utc));  // a Tuesday
    StartPlayer();
    config.Enabled = true;
    config.JsonConfig = kDeals;
    Restart();
  }
  void TearDown() override {
    // The service goes before the session, as its sources reach into the session's objects.
    deals.reset();
    session.reset();
    engine::Preferences::DeleteKey(DailyDealsService::kCheatDayKey);
    EngineTest::TearDown();
  }
  // Stands for closing and reopening the game. The old session is released before the next is
  // made; assigning over it would leave two of them open on one folder for a moment.
  void Restart() {
    deals.reset();
    session.reset();
    session = std::make_unique<store_testing::StoreSession>(DataFolder(), engine::Store::Settings{});
    DailyDealsService::Sources sources;
    // The sources look the members up at each call instead of holding pointers, and `config` is
    // handed out by address, so a test can edit it in place.
    sources.data = [this] { return session->manager.get(); };
    sources.config = [this] { return &config; };
    sources.items = [this] { return session->items.get(); };
    sources.currencies = [this] { return session->currencies.get(); };
    // Neither task is awaited below, so the checks that follow a restart count on both having done
    // their work by the time they return.
    deals = std::make_unique<DailyDealsService>(std::move(sources));
    (void)deals->InitializeAsync(nullptr);
    (void)deals->PostInitializeAsync();
  }
  // Moves on by one frame as long as the gap, so `when` must not lie in the past. From Tuesday
  // 12:00 to 21:59:30 that is 35970 seconds; the cast to double comes before the division and
  // keeps fractions of a second.
  void WaitUntil(DateTime when) {
    Frame(static_cast<double>((when - Realtime::UtcNow()).Ticks()) / TimeSpan::TicksPerSecond);
  }
  double Balance(ItemNames id) const { return session->Balance(id); }

  DailyDealsRemoteConfig config;
  std::unique_ptr<store_testing::StoreSession> session;
  std::unique_ptr<DailyDealsService> deals;
};

TEST_F(DailyDealsServiceTest, TheDayIsTheDevicesWeekdayOfTheTrustedTime) {
  // Two hours ahead of UTC, local midnight falls at 22:00 UTC, when the UTC weekday is still
  // Tuesday.
  clock.SetLocalOffset(TimeSpan::FromHours(2));
  WaitUntil(DateTime(2026, 3, 3, 21, 59, 30, DateTimeKind::Utc));  // 23:59:30 on Tuesday, local
  EXPECT_EQ(deals->GetTodayAndRemaining(), std::pair(std::string("tuesday"), TimeSpan::FromSeconds(30)));
  // Exactly at midnight the new day already counts.
  WaitUntil(DateTime(2026, 3, 3, 22, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(deals->GetTodayAndRemaining().first, "wednesday");
  // Numbers outside 0 to 6 are not wrapped round: 7 and -1 both fall back to Monday, not to Sunday
  // and Saturday.
  for (auto [day, key] : {std::pair{0, "sunday"}, {6, "saturday"}, {7, "monday"}, {-1, "monday"}})
    EXPECT_EQ(DailyDealsService::ToDayKey(day), key) << day;
}

TEST_F(DailyDealsServiceTest, ADealIsTheFirstOfItsIdWithTheFirstRewardThatResolves) {
  // Ids match whatever their case, so "pack_50" finds "PACK_50", which stands first; the later
  // entry with 7 blue coins is not reached.
  std::optional<DailyDeal> first = deals->GetDealByDay("wednesday", "pack_50");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Id, "PACK_50");
  ASSERT_TRUE(first->Rewards);
  EXPECT_FALSE((*first->Rewards)[0].Rarity);
  std::optional<ResolvedDailyDeal> resolved = deals->Resolve(*first);
  ASSERT_TRUE(resolved) << "a dummy gear without rarity is passed over";
  EXPECT_EQ(resolved->Item, ItemNames::Diamonds);
  EXPECT_EQ(resolved->Amount, 50);

  // The first reward, 9 of an unknown type, is passed over and the 200 gems after it are taken.
  resolved = deals->Resolve(*deals->GetDealByDay("tuesday", "pack_200"));
  ASSERT_TRUE(resolved) << "a type naming no item is skipped, never thrown";
  EXPECT_EQ(resolved->Amount, 200);
  // The type is written "bluecoins" in the text: item names match without regard to case too.
  EXPECT_EQ(deals->Resolve(*deals->GetDealByDay("tuesday", "pack_100"))->Item, ItemNames::BlueCoins);

  EXPECT_FALSE(deals->GetDealByDay("monday", "pack_50")) << "day members are matched exactly";
  // The get-all deal has no entry of its own in the day's list.
  EXPECT_FALSE(deals->GetDealByDay("tuesday", "pack_250"));
  EXPECT_FALSE(deals->GetDealByDay("", "pack_50"));
}

TEST_F(DailyDealsServiceTest, AnUnreadableDealsTextLeavesTheFeatureOff) {
  EXPECT_TRUE(deals->Enabled());
  // Must exist before the restart, since the text is read there and the error is logged there.
  engine::LogCapture log;
  config.JsonConfig = "{\"deals\": [";
  Restart();
  EXPECT_FALSE(deals->Enabled());
  EXPECT_FALSE(deals->GetDealByDay("tuesday", "pack_50"));
  // One entry in all: the lookup just before adds no second one.
  EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1u);
  // This text can be read, so the switch alone accounts for the feature being off.
  config.JsonConfig = R"({"deals": {}})";
  config.Enabled = false;
  Restart();
  EXPECT_FALSE(deals->Enabled()) << "switched off remotely";
}

TEST_F(DailyDealsServiceTest, TheDebugDayIsATestersPowerOnly) {
  // Set with the service already running and no restart after it: the key is read when the day is
  // asked for.
  engine::Preferences::SetInt(DailyDealsService::kCheatDayKey, 3);
#if BRASSMOOR_DEBUG_TOOLS
  EXPECT_EQ(deals->GetShownDayAndRemaining(), std::pair(std::string("wednesday"), TimeSpan::FromSeconds(30)));
  engine::Preferences::SetInt(DailyDealsService::kCheatDayKey, -1);
#endif
  // With debug tools the key is now -1, which means no tester's day. Without them it is still 3
  // and must be ignored.
  EXPECT_EQ(deals->GetShownDayAndRemaining(), deals->GetTodayAndRemaining());
  EXPECT_EQ(deals->GetShownDayAndRemaining().first, "tuesday");
}

TEST_F(DailyDealsServiceTest, TheGetAllDealGrantsTheThreeOnceAndMarksOnlyItself) {
  session->currencies->Add(ItemNames::Diamonds, 120, TransactionLocation::None);
  // One location for each of the three deals, beside the one for the get-all purchase itself.
  const std::vector<TransactionLocation> at{TransactionLocation::DailyDeals, TransactionLocation::DailyDeals,
                                            TransactionLocation::DailyDeals};
  // The price of 150 is more than the 120 held, and it is taken before anything is granted.
  EXPECT_FALSE(deals->BuyAll("tuesday", 150, TransactionLocation::DailyDeals, at)) << "too few gems";
  EXPECT_EQ(Balance(ItemNames::Diamonds), 120);
  EXPECT_EQ(Balance(ItemNames::BlueCoins), 0) << "nothing granted for a price not taken";
  EXPECT_FALSE(deals->IsPurchased(DailyDealsService::PACK_250));

  ASSERT_TRUE(deals->BuyAll("tuesday", 100, TransactionLocation::DailyDeals, at));
  // 270 gems: 120 less the price of 100, plus the 50 and 200 that two of Tuesday's deals pay out.
  EXPECT_EQ(Balance(ItemNames::Diamonds), 120 - 100 + 50 + 200);
  EXPECT_EQ(Balance(ItemNames::BlueCoins), 100);
  EXPECT_TRUE(deals->IsPurchased(DailyDealsService::PACK_250));
  for (const char* single : {DailyDealsService::PACK_50, DailyDealsService::PACK_100, DailyDealsService::PACK_200})
    EXPECT_FALSE(deals->IsPurchased(single)) << single;
  Restart();
  EXPECT_TRUE(deals->IsPurchased(DailyDealsService::PACK_250)) << "kept with its rewards";
  EXPECT_EQ(Balance(ItemNames::Diamonds), 270);
}

TEST_F(DailyDealsServiceTest, ADealMarksItselfBoughtWhicheverButtonPaidForIt) {
  // Made by hand with no price paid, so the grant and the mark below come from the result's
  // completion alone.
  DailyDealTransactionResult result(*deals, DailyDealsService::PACK_100,
                                    *deals->Resolve(*deals->GetDealByDay("tuesday", "pack_100")));
  EXPECT_TRUE(result.GetDrops().empty());
  result.OnTransactionCompleted({}, TransactionLocation::DailyDeals);
  EXPECT_EQ(Balance(ItemNames::BlueCoins), 100);
  EXPECT_TRUE(deals->IsPurchased(DailyDealsService::PACK_100));
}

TEST_F(DailyDealsServiceTest, PurchasesAreForgottenOnceWhenTheDayChanges) {
  deals->MarkPurchased(DailyDealsService::PACK_50);
  Restart();
  EXPECT_TRUE(deals->IsPurchased(DailyDealsService::PACK_50)) << "the same day";

  // Midnight with the game running: the panel's timer clears the day.
  WaitUntil(DateTime(2026, 3, 4, 0, 0, 0, DateTimeKind::Utc));
  // Clearing must also record the new day. Were Tuesday still saved, the restart below would take
  // Wednesday for a change of day and forget PACK_100 as well.
  deals->ClearPurchases();
  deals->MarkPurchased(DailyDealsService::PACK_100);
  Restart();
  EXPECT_TRUE(deals->IsPurchased(DailyDealsService::PACK_100)) << "the next start finds the new day recorded";
  EXPECT_FALSE(deals->IsPurchased(DailyDealsService::PACK_50));

  session->manager->GetData<DailyDealsSaveData>()->Day = "friday";
  // Saved at once, as the restart reads the day back from the files.
  session->manager->GetData<DailyDealsSaveData>()->Save();
  WaitUntil(DateTime(2026, 3, 7, 9, 0, 0, DateTimeKind::Utc));  // Saturday
  Restart();
  EXPECT_FALSE(deals->IsPurchased(DailyDealsService::PACK_100));
  // The start writes the new day down, so another start on Saturday would not clear again.
  EXPECT_EQ(session->manager->GetData<DailyDealsSaveData>()->Day, "saturday");
}

}  // namespace
