/*
 * Keeps the ticket balance, the saved claim time and the restore timer in step. Start-up, balance
 * changes, finished timers and the first gift of tickets all lead to one settling routine, which
 * stops the timer at the cap, adopts a running one, or pays the elapsed intervals and starts the
 * next. A flag keeps the object's own grants from re-entering that routine. The daily purchase
 * count and the battle price are lookups in the save, the remote configuration and the
 * progression.
 */
#include "game/battle/flow/boss/BossModeTicketSubService.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/battle/flow/boss/BossModeConfig.h"
#include "game/battle/flow/boss/BossModeProgressionSubService.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/BattleRecords.h"
#include "game/core/time/Realtime.h"
#include "game/core/time/TimerManager.h"
#include "game/data/CairnManager.h"
#include "game/data/records/BossSave.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/items/transactions/CurrencyTransactions.h"

// With interval 100, 2 tickets per interval and room for 10, an elapsed 250 gives 2 intervals: pay
// 4, advance 200, and a timer of 50. With room for 3, the 2 intervals reach the rounded-up 3 / 2 =
// 2, so the pay is 3 and the step is capped. A restore of 0 never caps: it pays nothing, yet the
// claim time still advances.
TicketCatchUp TicketCatchUp::Compute(int64_t elapsed, int64_t interval, int64_t restorePerInterval, int64_t room) {
  TicketCatchUp step;
  elapsed = std::max<int64_t>(elapsed, 0);
  const int64_t intervals = elapsed / interval;
  // Past the room the product is not needed (and could overflow).
  const bool reachesRoom = restorePerInterval > 0 && intervals >= (room + restorePerInterval - 1) / restorePerInterval;
  if (reachesRoom) {
    step.pay = std::max<int64_t>(room, 0);
    step.capped = true;
    return step;
  }
  step.pay = intervals * std::max<int64_t>(restorePerInterval, 0);
  step.claimAdvance = intervals * interval;
  // Between 1 and `interval`: an elapsed time of exactly whole intervals gives a full interval,
  // never a timer of zero length.
  step.timerTicks = interval - (elapsed - intervals * interval);
  return step;
}

BossModeTicketSubService::BossModeTicketSubService(Links links) : _links(std::move(links)) {}

BossModeTicketSubService::~BossModeTicketSubService() = default;

void BossModeTicketSubService::PostInitialize() {
  // Settles before subscribing, so the start-up grant is already in the balance when changes begin
  // to be followed.
  Settle();
  _balanceChanged = _links.currencies.GetOnAmountChanged(ItemNames::BossModeTicket).Subscribe([this](double delta) {
    OnTicketCurrencyChanged(delta);
  });
}

double BossModeTicketSubService::Balance() const { return _links.currencies.GetAmount(ItemNames::BossModeTicket); }

double BossModeTicketSubService::GetMaxTicketsAmount() const { return _links.config.GetMaxTicketCapping(); }

bool BossModeTicketSubService::IsFullOfTickets() const { return Balance() >= GetMaxTicketsAmount(); }

double BossModeTicketSubService::GetRemainingCurrencyToCap() const {
  return std::max(GetMaxTicketsAmount() - Balance(), 0.0);
}

// The rate is that of the boss reached now, and a catch-up applies it to all the intervals missed.
// Without a mission or level it is 0, and the timer then runs without paying.
int32_t BossModeTicketSubService::GetBossTicketToRestore() const {
  const BossMissionSO* mission = _links.progression.GetBossMission();
  const BossLevel* level = mission ? _links.progression.GetBossLevel(*mission) : nullptr;
  return level ? std::max(level->TicketRestore, 0) : 0;
}

// Replaces the subscriptions to an earlier timer, so just one timer at a time drives settling and
// the update event.
void BossModeTicketSubService::Follow(std::shared_ptr<Timer> timer) {
  _timer = std::move(timer);
  _timerCompleted = _timer->onComplete.Subscribe([this](Timer&) { Settle(); });
  _timerUpdated = _timer->onUpdate.Subscribe([this](Timer& timer) {
    if (!CairnManager::ReloadingGame) _onTimerUpdateEvent.Invoke(timer);
  });
}

// Unsubscribes before removing, so nothing the removal may raise comes back into this object.
void BossModeTicketSubService::RemoveTimer() {
  _timerCompleted.Reset();
  _timerUpdated.Reset();
  _timer = nullptr;
  _links.timers.RemoveTimer(TIMER_ID);
}

void BossModeTicketSubService::Settle() {
  BossSave* save = Save();
  // Until the initial tickets have been given, no free tickets accrue and no timer starts.
  if (!save || !save->FirstTimePlaying) return;
  const engine::DateTime now = Realtime::UtcNow();
  const double balance = Balance();
  if (balance >= GetMaxTicketsAmount()) {
    save->SetLastTicketClaimedDataTime(now);
    RemoveTimer();
    return;
  }
  std::shared_ptr<Timer> running;
  // A running timer means the current interval is not over, so nothing is paid yet. One this
  // object doesn't follow, such as one it did not create itself, is adopted without changing its
  // remaining time.
  if (_links.timers.TryGet(TIMER_ID, running)) {
    if (running != _timer) Follow(std::move(running));
    return;
  }
  engine::DateTime claimTime = save->GetLastTicketClaimedDataTime();
  const int64_t elapsed = (now - claimTime).Ticks();
  // Compute treats the negative elapsed time as 0, so a full interval starts from now.
  if (elapsed < 0) claimTime = now;  // a claim time ahead of the trusted clock pays nothing
  const TicketCatchUp step =
      TicketCatchUp::Compute(elapsed, _links.config.GetRestoreTimeSpan().Ticks(), GetBossTicketToRestore(),
                             static_cast<int64_t>(GetRemainingCurrencyToCap()));
  if (step.capped) {
    save->SetLastTicketClaimedDataTime(now);
    RemoveTimer();
  } else {
    save->SetLastTicketClaimedDataTime(claimTime + engine::TimeSpan(step.claimAdvance));
    Follow(_links.timers.New(engine::TimeSpan(step.timerTicks), TIMER_ID));
  }
  const int64_t pay = step.pay;
  if (pay <= 0) return;
  // The grant changes the balance, which calls OnTicketCurrencyChanged; the flag makes that call
  // return at once.
  _settling = true;
  _links.rewards.Claim(ItemNames::BossModeTicket, static_cast<double>(pay), TransactionLocation::BossModeRestoreTickets);
  _settling = false;
}

void BossModeTicketSubService::OnTicketCurrencyChanged(double delta) {
  if (_settling) return;
  BossSave* save = Save();
  if (!save || !save->FirstTimePlaying) return;
  const double cap = GetMaxTicketsAmount();
  const double balance = Balance();
  // `balance - delta` is the balance before the change. With a cap of 10, spending 1 from 10
  // leaves the cap, while going from 12 to 11 or from 9 to 8 does not.
  if (balance - delta >= cap && balance < cap) {
    // Leaving the cap: the next free tickets are one whole interval away.
    save->SetLastTicketClaimedDataTime(Realtime::UtcNow());
    RemoveTimer();
  }
  Settle();
}

void BossModeTicketSubService::SetInitialAmountOfTicket(engine::Vector2 screenPosition) {
  BossSave* save = Save();
  if (!save || save->FirstTimePlaying) return;
  const int32_t initial = _links.config.GetInitialAmountOfTickets();
  // The flag and the claim time come before the grant, since the final Settle returns early
  // without the flag and counts its intervals from that time.
  save->SetFirstTimePlaying();
  save->UpdateLastTicketClaimedDataTime();
  const double missing = static_cast<double>(initial) - Balance();
  if (missing > 0) {
    _settling = true;
    _links.rewards.Claim(ItemNames::BossModeTicket, missing, TransactionLocation::None);
    _settling = false;
  }
  // Shows the full initial amount whatever was granted: with 5 initial tickets and 3 held, 2 are
  // granted and 5 animated.
  if (initial > 0) _links.currencies.Animate(ItemNames::BossModeTicket, initial, screenPosition);
  Settle();
}

std::shared_ptr<Timer> BossModeTicketSubService::TryResetTicketsBoughtToday() {
  std::shared_ptr<Timer> timer;
  if (_links.timers.TryGet(TIMER_TICKET_RESET_ID, timer)) return timer;
  const engine::DateTime now = Realtime::UtcNow();
  // At 22:30 UTC the new timer runs 1 hour 30 minutes. The count is cleared only here, so call
  // this before relying on today's purchases.
  timer = _links.timers.New(now.Date().AddDays(1) - now, TIMER_TICKET_RESET_ID);
  if (BossSave* save = Save()) save->ResetTicketsBoughtToday();
  return timer;
}

void BossModeTicketSubService::AddTicketsBoughtToday(int32_t amount) {
  if (BossSave* save = Save()) save->IncrementTicketBoughtToday(amount);
}

int32_t BossModeTicketSubService::GetTicketsBoughtToday() const {
  const BossSave* save = Save();
  return save ? save->TicketsBoughtToday : 0;
}

int32_t BossModeTicketSubService::GetTicketsBoughtCapping() const {
  return GetBossTicketShopConfig().TicketsAvailableToday;
}

int32_t BossModeTicketSubService::GetAvailableTicketsToBought() const {
  return std::max(GetTicketsBoughtCapping() - GetTicketsBoughtToday(), 0);
}

int32_t BossModeTicketSubService::GetBossLevelCost(const BossMissionSO& mission) const {
  const BossLevel* level = _links.progression.GetBossLevel(mission);
  return level ? level->TicketCost : 0;
}

bool BossModeTicketSubService::CanPurchase(const CurrencySO& currency, const BossMissionSO& mission,
                                           std::unique_ptr<CurrencyTransaction>& transaction) const {
  // Filled in even when the answer is false, so the caller can still use the transaction.
  transaction = std::make_unique<CurrencyTransaction>(currency, GetBossLevelCost(mission));
  return transaction->PurchasableChecker().IsPurchasable();
}

const BossTicketShopConfig& BossModeTicketSubService::GetBossTicketShopConfig() {
  return RemoteConfigOrDefaults<BossTicketShopConfig>();
}
