#pragma once
// The boss tickets: the initial tickets, the free tickets restored on a timer
// up to the cap, the catch-up on intervals missed while the game was closed,
// the daily purchase allowance and the price of a boss battle.
//
// The restore rule, settled in one step wherever it runs (start-up, a balance
// change, a finished timer): below the cap a restore timer always runs, and
// it ends exactly one interval after the claim time `LastTimeBossWon`. With
// no timer running, the whole intervals k elapsed since the claim time are
// paid at once (up to the cap), the claim time moves on by k intervals and
// the timer runs the rest of the current interval. The claim time is written
// before the tickets are granted, and the grant's own balance change settles
// nothing again. At or above the cap no timer runs and the claim time follows
// the present, so time spent at the cap earns nothing: leaving the cap starts
// a full interval.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/event/Event.h"
#include "game/core/time/Timer.h"

class BossMissionSO;
class BossModeConfig;
class BossModeProgressionSubService;
class BossTicketShopConfig;
class CurrencyTransaction;
class CurrencySO;
class RewardSystem;
class TimerManager;
struct BossSave;
namespace Items {
class CurrencyService;
}

// One catch-up step: what `elapsed` ticks since the claim time are worth.
struct TicketCatchUp {
  int64_t pay = 0;  // tickets to grant
  // The pay reaches the cap: no timer runs and the claim time is now.
  bool capped = false;
  // Otherwise: the claim time moves on by whole intervals, and the next
  // timer runs the rest of the current interval.
  int64_t claimAdvance = 0;
  int64_t timerTicks = 0;
  // Whole intervals only, in constant time however long the game was closed;
  // a negative elapsed time counts as none. `interval` is above 0.
  static TicketCatchUp Compute(int64_t elapsed, int64_t interval, int64_t restorePerInterval, int64_t room);
};

class BossModeTicketSubService {
 public:
  static constexpr const char* TIMER_TICKET_RESET_ID = "TimerBossModeTicketReset";
  static constexpr const char* TIMER_ID = "BossModeRestoreTimer";

  struct Links {
    const BossModeConfig& config;
    const BossModeProgressionSubService& progression;
    Items::CurrencyService& currencies;
    RewardSystem& rewards;
    TimerManager& timers;
    std::function<BossSave*()> save;
  };
  // Everything linked outlives the object.
  explicit BossModeTicketSubService(Links links);
  ~BossModeTicketSubService();

  // Settles the tickets, then follows the balance.
  void PostInitialize();

  bool IsFullOfTickets() const;
  double GetMaxTicketsAmount() const;
  double GetRemainingCurrencyToCap() const;
  // The TicketRestore of the next level of the last unlocked boss.
  int32_t GetBossTicketToRestore() const;

  // Once: sets the balance to at least the initial tickets (tickets the
  // player already holds are kept) and starts the free tickets.
  void SetInitialAmountOfTicket(engine::Vector2 screenPosition);

  // The daily reset timer; when none runs, a new one to the next midnight
  // of the trusted UTC clock, and the day's count back to 0.
  std::shared_ptr<Timer> TryResetTicketsBoughtToday();
  void AddTicketsBoughtToday(int32_t amount);
  int32_t GetTicketsBoughtToday() const;
  int32_t GetTicketsBoughtCapping() const;
  // What may still be bought today, never below 0.
  int32_t GetAvailableTicketsToBought() const;

  // The TicketCost of the mission's next level; 0 without a boss record.
  int32_t GetBossLevelCost(const BossMissionSO& mission) const;
  // A transaction of that cost in `currency`, and whether the balance covers it.
  bool CanPurchase(const CurrencySO& currency, const BossMissionSO& mission,
                   std::unique_ptr<CurrencyTransaction>& transaction) const;

  // Raised with the restore timer on each of its ticks (not while the game reloads).
  engine::Event<Timer&>& TimerUpdated() { return _onTimerUpdateEvent; }
  // The running restore timer; null at the cap.
  const std::shared_ptr<Timer>& TicketRestoreTimer() const { return _timer; }
  static const BossTicketShopConfig& GetBossTicketShopConfig();

 private:
  void Settle();
  void OnTicketCurrencyChanged(double delta);
  void Follow(std::shared_ptr<Timer> timer);
  void RemoveTimer();
  double Balance() const;
  BossSave* Save() const { return _links.save ? _links.save() : nullptr; }

  Links _links;
  std::shared_ptr<Timer> _timer;
  engine::Subscription _timerCompleted;
  engine::Subscription _timerUpdated;
  engine::Subscription _balanceChanged;
  engine::Event<Timer&> _onTimerUpdateEvent;
  bool _settling = false;
};
