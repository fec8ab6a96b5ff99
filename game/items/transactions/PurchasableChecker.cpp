/*
 * Turns changing conditions into one yes-or-no state that is pushed to listeners. State changes
 * here go through SetPurchasable, which raises the event only on a flip. The composite registers
 * on its children and recomputes when one reports. The cooldown checker follows a saved timer:
 * Consume starts it, its completion opens the checker again, and a new checker with the same id
 * picks it up while it runs.
 */
#include "game/items/transactions/PurchasableChecker.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "game/kernel/ContextLookup.h"
#include "game/core/time/Realtime.h"
#include "game/core/time/Timer.h"
#include "game/core/time/TimerManager.h"

engine::Subscription PurchasableChecker::Register(std::function<void(bool)> listener) {
  auto subscription = _onAvailabilityRefreshed.Subscribe(listener);
  listener(_isPurchasable);
  return subscription;
}

void PurchasableChecker::SetPurchasable(bool value) {
  if (_isPurchasable == value) return;
  _isPurchasable = value;
  RefreshAvailability();
}

CompositeChecker::CompositeChecker(std::vector<PurchasableChecker*> children, bool disposeChildren)
    : _disposeChildren(disposeChildren) {
  for (PurchasableChecker* child : children) Add(child);
  // With no children nothing has called Recompute yet and the state is still false; this call
  // makes an empty composite purchasable.
  Recompute();
}

void CompositeChecker::Add(PurchasableChecker* checker) {
  if (!checker) return;
  for (const Child& child : _checkers)
    if (child.checker == checker) return;
  _checkers.push_back({checker, {}});
  // Registering calls back at once, which recomputes with the new child.
  _checkers.back().handler = checker->Register([this](bool) { Recompute(); });
}

// Erasing the entry also ends its subscription. The stored state stays as it was until the next
// Recompute.
void CompositeChecker::Remove(PurchasableChecker* checker) {
  std::erase_if(_checkers, [&](const Child& child) { return child.checker == checker; });
}

void CompositeChecker::Recompute() {
  SetPurchasable(std::all_of(_checkers.begin(), _checkers.end(),
                             [](const Child& child) { return child.checker->IsPurchasable(); }));
}

void CompositeChecker::Dispose() {
  std::vector<Child> children = std::move(_checkers);
  _checkers.clear();
  for (Child& child : children) {
    // Unhooked before the disposal, so a change this child raises while disposing does not come
    // back here.
    child.handler.Reset();
    if (_disposeChildren) child.checker->Dispose();
  }
}

AnchoredCooldownChecker::AnchoredCooldownChecker(std::string id, int32_t anchorHour, int32_t intervalHours)
    : _id(std::move(id)), _anchorHour(std::clamp(anchorHour, 0, 23)), _intervalHours(std::max(0, intervalHours)) {
  if (_intervalHours < 1) {
    SetPurchasable(true);
    return;
  }
  std::shared_ptr<Timer> running;
  if (Timer::TryGet(_id + kTagSuffix, running) && Realtime::UtcNow() < running->EndTime) {
    Attach(std::move(running));
    SetPurchasable(false);
  } else {
    SetPurchasable(true);
  }
}

// Needs an interval of at least 1, which Consume checks first. With anchor 7 and interval 8, 16:30
// is 9.5 hours past 07:00, so floor(9.5 / 8) + 1 = 2 intervals give 23:00. At 03:00 the base is
// yesterday's 07:00, and 3 intervals give 07:00 today. Exactly 15:00 gives 23:00, not itself.
engine::DateTime AnchoredCooldownChecker::NextSlotStart(engine::DateTime now, int32_t anchorHour,
                                                        int32_t intervalHours) {
  engine::DateTime base = now.Date().AddHours(anchorHour);
  if (now < base) base = base.AddDays(-1);
  double hours = (now - base).TotalHours();
  return base.AddHours((std::floor(hours / intervalHours) + 1) * intervalHours);
}

void AnchoredCooldownChecker::Consume() {
  if (_intervalHours < 1) {
    SetPurchasable(true);
    return;
  }
  auto* timers = ContextLookup::Find<TimerManager>();
  if (!timers) {
    // Locked for this run: without a saved timer a restart opens it again.
    engine::Log::Error("No timer service: the cooldown " + _id + " cannot be timed; it stays locked until a restart.");
    SetPurchasable(false);
    return;
  }
  engine::DateTime now = Realtime::UtcNow();
  engine::DateTime end = NextSlotStart(now, _anchorHour, _intervalHours);
  // A lock left running under the id (a purchase through another checker of
  // the same id) is replaced by this one.
  timers->RemoveTimer(_id + kTagSuffix);
  // Attached before the state flips, so a listener that asks for the time left finds the new
  // timer.
  Attach(timers->New(end - now, _id + kTagSuffix, now));
  SetPurchasable(false);
}

void AnchoredCooldownChecker::Attach(std::shared_ptr<Timer> timer) {
  _timer = std::move(timer);
  _timerCompletion = _timer->onComplete.Subscribe([this](Timer&) {
    _timerCompletion.Reset();
    _timer = nullptr;
    SetPurchasable(true);
  });
}

std::optional<engine::TimeSpan> AnchoredCooldownChecker::GetTimeLeft() const {
  if (!_timer) return std::nullopt;
  return _timer->EndTime - Realtime::UtcNow();
}

void AnchoredCooldownChecker::Dispose() {
  // The timer can outlive this object, and its handler captures this.
  _timerCompletion.Reset();
  _timer = nullptr;
}
