/*
 * Follows free tickets from the saved claim time to the player's balance, then the badges and
 * leaderboard that depend on boss progress. The ticket tests set up a player, start the boss mode,
 * which pays for the time away, and run the clock frame by frame to see the restore timer pay. The
 * service tests replace the deck power and the leaderboard writer with their own functions. The
 * last test checks the catch-up arithmetic alone, in ticks, with no context or clock.
 */
#include "game/battle/flow/boss/BossModeTicketSubService.h"

#include <gtest/gtest.h>

#include "game/battle/flow/boss/BossTestSupport.h"
#include "game/core/time/Realtime.h"
#include "game/items/transactions/CurrencyTransactions.h"

namespace {

using engine::TimeSpan;

// Interval 15 minutes, 5 tickets a restore, cap 35 (the remote defaults).
class BossTicketsTest : public boss_test::BossContextTest {
 protected:
  // A player who got the initial tickets, holds `tickets`, and claimed free
  // tickets `sinceClaim` ago.
  void Player(double tickets, TimeSpan sinceClaim) {
    Save().FirstTimePlaying = true;
    // This record holds the time of the last ticket claim, from which the catch-up measures. It
    // has to be written before StartBossMode, which reads it.
    Save().LastTimeBossWon = (Realtime::UtcNow() - sinceClaim).Ticks();
    SetTickets(tickets);
  }
  TimeSpan TimerLeft() {
    const auto& timer = boss->TicketSubService().TicketRestoreTimer();
    // A negative span stands for "no timer", so it cannot be mistaken for a timer that has just
    // run out.
    return timer ? timer->TimeLeft : TimeSpan(-1);
  }
  // Runs the clock on, one frame a second.
  void Wait(TimeSpan span) { Frames(static_cast<int>(span.TotalSeconds()), 1.0); }
  static TimeSpan Minutes(int m) { return TimeSpan(0, m, 0); }
};

TEST_F(BossTicketsTest, MissedIntervalsArePaidAtOnceAndTheTimerRunsTheRestOfTheInterval) {
  Player(10, Minutes(50));
  StartBossMode();
  // 50 minutes hold three whole intervals: 10 + 3 x 5 = 25. The 5 minutes left over count towards
  // the fourth, so its timer starts at 10 and not at 15.
  EXPECT_EQ(Tickets(), 25);
  EXPECT_EQ(TimerLeft(), Minutes(10));
  Wait(Minutes(10));
  EXPECT_EQ(Tickets(), 30);
  // The timer restarts on a frame near the end of the wait, hence the two seconds of leeway.
  EXPECT_GE(TimerLeft(), Minutes(15) - TimeSpan(0, 0, 2));
}

TEST_F(BossTicketsTest, TheCatchUpStopsAtTheCapWithNoTimer) {
  Player(30, Minutes(50));
  StartBossMode();
  // Three intervals would give 45, but there is room for 5.
  EXPECT_EQ(Tickets(), 35);
  EXPECT_EQ(boss->TicketSubService().TicketRestoreTimer(), nullptr);
  // The timer must also be gone from the shared timers, not just from the service, or it could
  // still run out later.
  std::shared_ptr<Timer> running;
  EXPECT_FALSE(Timer::TryGet(BossModeTicketSubService::TIMER_ID, running));
}

TEST_F(BossTicketsTest, OneIntervalAfterAClaimPaysOneRestoreOnly) {
  Player(10, TimeSpan(0));
  StartBossMode();
  EXPECT_EQ(Tickets(), 10);
  EXPECT_EQ(TimerLeft(), Minutes(15));
  Wait(Minutes(15) + TimeSpan(0, 0, 1));
  EXPECT_EQ(Tickets(), 15);
  Wait(TimeSpan(0, 0, 5));
  EXPECT_EQ(Tickets(), 15) << "the grant's balance change pays nothing more";
  Wait(Minutes(15));
  EXPECT_EQ(Tickets(), 20);
}

TEST_F(BossTicketsTest, TimeAtTheCapEarnsNothing) {
  Player(35, TimeSpan(0));
  StartBossMode();
  // Two hours are eight intervals. If they were saved up, the first spend below would be refilled
  // at once; instead it starts a fresh 15-minute timer.
  Wait(TimeSpan(2, 0, 0));
  EXPECT_EQ(Tickets(), 35);
  ASSERT_TRUE(currencies->Consume(ItemNames::BossModeTicket, 5));
  EXPECT_EQ(Tickets(), 30);
  EXPECT_EQ(TimerLeft(), Minutes(15));
  ASSERT_TRUE(currencies->Consume(ItemNames::BossModeTicket, 5));
  EXPECT_EQ(Tickets(), 25) << "a spend below the cap leaves the running timer";
  EXPECT_EQ(TimerLeft(), Minutes(15));
}

TEST_F(BossTicketsTest, AClaimTimeAheadOfTheClockPaysNothing) {
  Player(10, -TimeSpan(3, 0, 0));
  StartBossMode();
  EXPECT_EQ(Tickets(), 10);
  EXPECT_EQ(TimerLeft(), Minutes(15));
  // The claim time is pulled back to now at the latest. Left three hours ahead, it would hold back
  // restores until the clock caught up.
  EXPECT_LE(Save().GetLastTicketClaimedDataTime(), Realtime::UtcNow());
}

TEST_F(BossTicketsTest, ThirtyDaysAwayFillUpToTheCap) {
  // 30 days are 2880 intervals, or 14400 tickets before the cap.
  Player(0, TimeSpan(30, 0, 0, 0));
  StartBossMode();
  EXPECT_EQ(Tickets(), 35);
  EXPECT_EQ(boss->TicketSubService().TicketRestoreTimer(), nullptr);
}

TEST_F(BossTicketsTest, NoFreeTicketsBeforeTheInitialOnesAndTheyKeepWhatThePlayerHolds) {
  SetTickets(12);  // from an offer, before the boss mode was ever opened
  // Five hours would be worth 20 intervals, so the unchanged balance below shows that the missing
  // first-time flag stops the payment.
  Save().LastTimeBossWon = (Realtime::UtcNow() - TimeSpan(5, 0, 0)).Ticks();
  StartBossMode();
  EXPECT_EQ(Tickets(), 12);
  EXPECT_EQ(boss->TicketSubService().TicketRestoreTimer(), nullptr);
  boss->TicketSubService().SetInitialAmountOfTicket({0, 0});
  // The balance is raised to 35, not by 35: the 12 tickets held count towards it. A balance of 40,
  // further down, is not lowered either.
  EXPECT_EQ(Tickets(), 35);
  EXPECT_TRUE(Save().FirstTimePlaying);
  boss->TicketSubService().SetInitialAmountOfTicket({0, 0});
  EXPECT_EQ(Tickets(), 35) << "only once";

  SetTickets(40);
  Save().FirstTimePlaying = false;
  boss->TicketSubService().SetInitialAmountOfTicket({0, 0});
  EXPECT_EQ(Tickets(), 40);
}

TEST_F(BossTicketsTest, TheDailyAllowanceResetsAtTheNextUtcMidnight) {
  Player(35, TimeSpan(0));
  StartBossMode();
  BossModeTicketSubService& tickets = boss->TicketSubService();
  Save().TicketsBoughtToday = 99;
  auto timer = tickets.TryResetTicketsBoughtToday();
  EXPECT_EQ(tickets.GetTicketsBoughtToday(), 0);
  tickets.AddTicketsBoughtToday(140);
  // The daily allowance is 150: 140 bought leave 10, and 160 would leave -10 but are held at 0.
  EXPECT_EQ(tickets.GetAvailableTicketsToBought(), 10);
  tickets.AddTicketsBoughtToday(20);
  EXPECT_EQ(tickets.GetAvailableTicketsToBought(), 0) << "never below 0";
  // While the timer runs, a second call returns the same one and leaves the bought count alone;
  // the first call had cleared the 99.
  EXPECT_EQ(tickets.TryResetTicketsBoughtToday(), timer);
  EXPECT_EQ(tickets.GetTicketsBoughtToday(), 160);
  const TimeSpan toMidnight = Realtime::UtcNow().Date().AddDays(1) - Realtime::UtcNow();
  EXPECT_EQ(timer->EndTime, Realtime::UtcNow() + toMidnight);
  EXPECT_LE(toMidnight, TimeSpan(1, 0, 0, 0));
}

TEST_F(BossTicketsTest, ABattleCostsItsLevelsTicketsAndRestoresFollowTheLastUnlockedBoss) {
  Player(3, TimeSpan(0));
  StartBossMode();
  BossModeTicketSubService& tickets = boss->TicketSubService();
  EXPECT_EQ(tickets.GetBossLevelCost(MissionAt(0)), 5);
  EXPECT_EQ(tickets.GetBossTicketToRestore(), 5);
  const CurrencySO& ticket = *currencies->Get(ItemNames::BossModeTicket);
  std::unique_ptr<CurrencyTransaction> transaction;
  EXPECT_FALSE(tickets.CanPurchase(ticket, MissionAt(0), transaction));
  // A refused purchase still fills in the transaction, so the caller can read the price of 5 from
  // it.
  ASSERT_NE(transaction, nullptr);
  EXPECT_EQ(transaction->Amount(), 5);
  SetTickets(10);
  EXPECT_TRUE(tickets.CanPurchase(ticket, MissionAt(0), transaction));
}

}  // namespace

namespace {

class BossModeServiceTest : public boss_test::BossContextTest {};

TEST_F(BossModeServiceTest, TheBadgesFollowTicketsDeckPowerAndLocks) {
  Save().FirstTimePlaying = true;
  SetTickets(35);
  BossModeService& service = StartBossMode();
  double deck = 10800;  // the required power of the first boss's first level
  // The function captures the variable by reference, so each later change to the deck value
  // reaches the service without setting it again.
  service.deckPower = [&] { return deck; };
  EXPECT_TRUE(service.ShouldDisplayNotif(MissionAt(0)));
  EXPECT_FALSE(service.ShouldDisplayNotif(MissionAt(1))) << "locked";
  EXPECT_TRUE(service.ShouldDisplayNotif());
  // The required power is inclusive: 10800 is enough and 10799 is not.
  deck = 10799;
  EXPECT_FALSE(service.ShouldDisplayNotif());
  deck = 10800;
  SetTickets(4);
  EXPECT_FALSE(service.ShouldDisplayNotif());

  RemoteConfigServiceExtension::GetRemoteConfiguration<ABTesting_BossModeImprovement>().NewBossTicketSystem = false;
  // The balance is still 4, below the cost of a level, so this passes just because tickets no
  // longer count.
  EXPECT_TRUE(service.ShouldDisplayNotif(MissionAt(0))) << "without tickets only the lock timer counts";
  // The lock is a timer under the mission's chapter ID, the same key the selection button uses.
  auto lock = Timer::New(engine::TimeSpan(1, 0, 0), MissionAt(0).ChapterSettings.ID);
  EXPECT_FALSE(service.ShouldDisplayNotif(MissionAt(0)));
}

TEST_F(BossModeServiceTest, TheLeaderboardGetsTheBossesKilledOnlyAboveZero) {
  std::vector<int64_t> written;
  BossModeService& service = StartBossMode();
  service.leaderboardWriter = [&](const std::string& id, int64_t score) {
    EXPECT_EQ(id, "boss_killed_leaderboard");
    written.push_back(score);
  };
  service.UpdateLeaderboard();
  EXPECT_TRUE(written.empty());
  // Set after the start, and Golem's 2 of 3 leaves it one win short of its next tier.
  Save().BossProgress = {{"Wolf", 3}, {"Golem", 2}};
  Save().BossHardModeLevel = {{"Wolf", 2}, {"Retired", 3}};
  service.ProgressionSubService().IncrementBossLevel(MissionAt(1));
  // Wolf gives 3 + 2 x 10 = 23 and Golem, now in tier 1 with progress 0, gives 3, so 26 in all.
  // "Retired" is in no configuration and adds nothing. The single entry also shows that one win
  // writes one score.
  EXPECT_EQ(written, (std::vector<int64_t>{3 + 2 * 10 + 1 * 3}));
  EXPECT_EQ(Save().GetProgress("Golem"), 0) << "Golem's third win opened its next tier";
  EXPECT_EQ(Save().GetHardModeLevel("Golem"), 1);
}

}  // namespace

namespace {

TEST(TicketCatchUp, WholeIntervalsArePaidUpToTheRoomAndTheTimerRunsTheRest) {
  const int64_t m = engine::TimeSpan(0, 1, 0).Ticks();
  struct Case {
    int64_t elapsed, room;
    int64_t pay;
    bool capped;
    int64_t advance, timer;
  };
  // Interval 15 minutes, 5 tickets an interval.
  for (Case c : {Case{50 * m, 25, 15, false, 45 * m, 10 * m}, Case{50 * m, 5, 5, true, 0, 0},
                 Case{15 * m, 20, 5, false, 15 * m, 15 * m}, Case{14 * m, 20, 0, false, 0, m},
                 Case{-180 * m, 25, 0, false, 0, 15 * m}, Case{0, 25, 0, false, 0, 15 * m},
                 Case{30LL * 24 * 60 * m, 35, 35, true, 0, 0}, Case{45 * m, 15, 15, true, 0, 0}}) {
    const TicketCatchUp step = TicketCatchUp::Compute(c.elapsed, 15 * m, 5, c.room);
    EXPECT_EQ(step.pay, c.pay) << c.elapsed / m << " min, room " << c.room;
    EXPECT_EQ(step.capped, c.capped) << c.elapsed / m;
    EXPECT_EQ(step.claimAdvance, c.advance) << c.elapsed / m;
    EXPECT_EQ(step.timerTicks, c.timer) << c.elapsed / m;
  }
  EXPECT_EQ(TicketCatchUp::Compute(200 * m, 15 * m, 0, 20).pay, 0) << "no restore, no tickets";
}

}  // namespace
