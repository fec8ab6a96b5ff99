// Summons without a price: the banner's free x1 on its daily grid of slots,
// and the video summon's visible and hidden periods with the conditions of
// its button.
#include <gtest/gtest.h>

#include "game/core/time/Realtime.h"
#include "game/core/time/TimerManager.h"
#include "game/core/time/TimerTestSupport.h"
#include "game/data/SaveGameService.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/items/transactions/Transactions.h"
#include "game/meta/collection/CollectionTestSupport.h"
#include "game/meta/progression/summon/BannerSO.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

DateTime At(int day, int hour, int minute) { return DateTime(2026, 3, day, hour, minute, 0, DateTimeKind::Utc); }

class FreeAndVideoSummonTest : public collection_test::CollectionTest {
 protected:
  // Boots the context with the trusted clock at `now` (the boot's frames move it by a few seconds).
  void Start(DateTime now = At(10, 9, 0)) {
    clock.SetUtcNow(now);
    moreServices = [this](Services::ServiceLocator& services) {
      services.Add(std::make_unique<TimerManager>(timerStore)).Add(std::make_unique<SaveGameService>(DataFolder()));
    };
    Boot();
    saves = BaseGameContext::Get<SaveGameService>();
  }
  // Moves the trusted clock on in one frame.
  void Skip(double hours) { Frame(hours * 3600); }
  // The shipped basic banner's actions: the free x1 (authored 7/8) before the gem price, tuned by a row of the tables.
  std::unique_ptr<BannerSO> Basic(const std::string& timerRow = "basic_summon,8,24") {
    auto banner = std::make_unique<BannerSO>();
    banner->ID = "basic_summon";
    const CurrencySO& gems = items->Get<CurrencySO>(ItemNames::Diamonds);
    banner->_summonX1Transactions = {
        std::make_shared<AnchoredCooldownTransactionDecorator>(std::make_shared<FreeTransaction>(), "basic_summon:free"),
        std::make_shared<CurrencyTransaction>(gems, 120)};
    banner->_summonX10Transactions = {std::make_shared<CurrencyTransaction>(gems, 1100)};
    CSVGachaDataProvider provider(ABGachaBanner{}.CSV,
                                  "BannerID,FreeSummonHourTimeInterval,RVSummonHourTimeInterval\"\n\"" + timerRow);
    for (const GachaBannerModifier& modifier : provider.GetGachaBannerModifiers())
      if (modifier.BannerID == banner->ID) banner->ApplyModifier(modifier, timers);
    return banner;
  }
  static bool UseFree(BannerSO& banner) {
    ITransaction* action = banner.GetFirstPurchasableTransaction(SummonType::X1).get();
    if (!TransactionsExtensions::Unwrap<FreeTransaction>(action)) return false;
    bool done = false;
    action->ExecuteTransaction([&](bool success) { done = success; }, TransactionLocation::Summon);
    return done;
  }
  TimeLimitedRV::RVInfo Saved(const std::string& id) {
    return engine::json::FromJson<TimeLimitedRV::RVInfo>(saves->Records().RvValues.RVInfos.at(id));
  }
  // A later session of the same player: the saved timers and the device file read again.
  void Restart() {
    const DateTime now = Realtime::UtcNow();
    std::string timersText = timerStore.Stored();
    engine::ResetEngine();
    cairn = nullptr;  // gone with the reset: the next start makes its own
    engine::Time::SetClock(&clock);
    engine::SecureStore::Set(&secure);
    timerStore = testing_support::MemoryTimerStore::FromStored(timersText);
    Start(now);
  }

  ABGachaTimers timers;
  testing_support::MemoryTimerStore timerStore;
  SaveGameService* saves = nullptr;
};

TEST_F(FreeAndVideoSummonTest, AFreeSummonComesBackAtTheNextSlotOfTheTunedGrid) {
  struct Case {
    const char* row;
    DateTime used, back;
  };
  // Anchor 6 from the timer tuning; intervals 8 and 48 from the row.
  for (Case c : {Case{"basic_summon,8,24", At(10, 9, 30), At(10, 14, 0)},
                 Case{"basic_summon,8,24", At(10, 5, 0), At(10, 6, 0)},
                 Case{"basic_summon,8,24", At(10, 22, 30), At(11, 6, 0)},
                 Case{"basic_summon,8,24", At(10, 13, 59), At(10, 14, 0)},
                 Case{"basic_summon,48,24", At(10, 10, 0), At(12, 6, 0)}}) {
    Start(c.used);
    std::unique_ptr<BannerSO> banner = Basic(c.row);
    ASSERT_TRUE(banner->HasFreeSummonPurchasable());
    ASSERT_TRUE(UseFree(*banner));
    EXPECT_FALSE(banner->HasFreeSummonPurchasable());
    ASSERT_TRUE(banner->GetFirstX1TimedFeature()->GetTimeLeft());
    EXPECT_EQ(Realtime::UtcNow() + *banner->GetFirstX1TimedFeature()->GetTimeLeft(), c.back)
        << c.used.ToRoundTripString();
    engine::ResetEngine();
    cairn = nullptr;  // gone with the reset: the next start makes its own
    engine::Time::SetClock(&clock);
    engine::SecureStore::Set(&secure);
    timerStore = {};
  }
}

TEST_F(FreeAndVideoSummonTest, TheX1ActionMovesToTheGemPriceWhileTheFreeSummonWaitsAndBackWhenItReturns) {
  Start(At(10, 9, 30));
  std::unique_ptr<BannerSO> banner = Basic();
  ASSERT_TRUE(UseFree(*banner));
  ITransaction* paid = banner->GetFirstPurchasableTransaction(SummonType::X1).get();
  ASSERT_TRUE(TransactionsExtensions::Unwrap<CurrencyTransaction>(paid));
  EXPECT_EQ(paid->GetPriceText({}, {}).find("120") != std::string::npos, true);
  // The timer ends at 14:00 and the same banner offers the free action again.
  ASSERT_TRUE(RunUntil([&] { return banner->HasFreeSummonPurchasable(); }, 5 * 60, 60.0));
  EXPECT_GE(Realtime::UtcNow(), At(10, 14, 0));
  EXPECT_TRUE(TransactionsExtensions::Unwrap<FreeTransaction>(banner->GetFirstPurchasableTransaction(SummonType::X1).get()));
}

TEST_F(FreeAndVideoSummonTest, AFailedFreeSummonLeavesTheSlotUnused) {
  Start();
  auto banner = std::make_unique<BannerSO>();
  banner->ID = "video_banner";
  // A video summon on the grid: without a loaded video it fails, and the cooldown stays unspent.
  auto video = std::make_shared<AnchoredCooldownTransactionDecorator>(std::make_shared<AdTransaction>("v:RV"), "v:free");
  bool result = true;
  video->ExecuteTransaction([&](bool success) { result = success; }, TransactionLocation::RVSummon);
  EXPECT_FALSE(result);
  EXPECT_FALSE(video->GetTimeLeft());
}

TEST_F(FreeAndVideoSummonTest, ANewPlayersFirstRefreshOpensAVisiblePeriodButTheButtonWaitsForLevelTwo) {
  Start();
  std::unique_ptr<BannerSO> banner = Basic("basic_summon,-1,24");
  SetLevelCounter(1);
  EXPECT_TRUE(saves->Records().RvValues.RVInfos.empty()) << "a fresh record is stored at its first change";
  EXPECT_FALSE(BannerUtility::CanTryToShowRV(*banner));
  TimeLimitedRV::RVInfo saved = Saved("basic_summon");
  EXPECT_EQ(saved.Status, TimeLimitedRV::RVInfo::Visible);
  EXPECT_EQ(saved.Amount, 1);
  std::shared_ptr<Timer> period;
  ASSERT_TRUE(Timer::TryGet("basic_summon:Visible", period));
  EXPECT_NEAR((period->EndTime - Realtime::UtcNow()).TotalHours(), 24.0, 0.01);

  SetLevelCounter(2);
  // The free summon is up: the video waits for it to be used.
  EXPECT_FALSE(BannerUtility::CanTryToShowRV(*banner));
  ASSERT_TRUE(UseFree(*banner));
  EXPECT_TRUE(BannerUtility::CanTryToShowRV(*banner));
}

TEST_F(FreeAndVideoSummonTest, AWatchedPeriodIsFollowedAtOnceByAVisibleOneAndAnUnwatchedOneByAHiddenOne) {
  Start();
  std::unique_ptr<BannerSO> banner = Basic("basic_summon,-1,24");
  banner->_summonX1Transactions.erase(banner->_summonX1Transactions.begin());
  SetLevelCounter(5);
  ASSERT_TRUE(BannerUtility::CanTryToShowRV(*banner));
  banner->LimitedRV(timers).RVTaken();
  EXPECT_FALSE(BannerUtility::CanTryToShowRV(*banner)) << "one video per period";
  EXPECT_EQ(Saved("basic_summon").Status, TimeLimitedRV::RVInfo::Visible | TimeLimitedRV::RVInfo::Clicked);

  Skip(24);
  EXPECT_TRUE(BannerUtility::CanTryToShowRV(*banner)) << "a watched period gives way to a visible one";
  EXPECT_EQ(Saved("basic_summon").Status, TimeLimitedRV::RVInfo::Visible);

  // Not watched in this one: hidden for the next 24 hours, then visible again.
  Skip(24);
  EXPECT_FALSE(BannerUtility::CanTryToShowRV(*banner));
  EXPECT_EQ(Saved("basic_summon").Status, TimeLimitedRV::RVInfo::Hidden);
  Skip(23.9);
  EXPECT_FALSE(BannerUtility::CanTryToShowRV(*banner));
  Skip(0.1);
  EXPECT_TRUE(BannerUtility::CanTryToShowRV(*banner));
}

TEST_F(FreeAndVideoSummonTest, TheEpicBannersPeriodsLastFortyEightHoursAndSurviveARestart) {
  Start();
  auto epic = std::make_unique<BannerSO>();
  epic->ID = "epic_summon";
  CSVGachaDataProvider provider(ABGachaBanner{}.CSV, ABGachaTimers{}.CSV);
  for (const GachaBannerModifier& modifier : provider.GetGachaBannerModifiers())
    if (modifier.BannerID == epic->ID) epic->ApplyModifier(modifier, timers);
  SetLevelCounter(5);
  ASSERT_TRUE(BannerUtility::CanTryToShowRV(*epic));
  epic->LimitedRV(timers).RVTaken();
  saves->SaveLocalData();

  Skip(24);
  Restart();
  auto again = std::make_unique<BannerSO>();
  again->ID = "epic_summon";
  again->_hasLimitedRV = true;
  SetLevelCounter(5);
  EXPECT_FALSE(BannerUtility::CanTryToShowRV(*again)) << "the watched 48-hour period still runs";
  Skip(24);
  EXPECT_TRUE(BannerUtility::CanTryToShowRV(*again));
}

TEST_F(FreeAndVideoSummonTest, ABannerWithoutALimitedVideoNeverOffersOne) {
  Start();
  // A video interval of 0 keeps the authored flag (off here).
  std::unique_ptr<BannerSO> banner = Basic("basic_summon,8,0");
  SetLevelCounter(5);
  EXPECT_FALSE(banner->HasLimitedRV());
  EXPECT_FALSE(BannerUtility::CanTryToShowRV(*banner));
  EXPECT_TRUE(saves->Records().RvValues.RVInfos.empty());
}

}  // namespace
