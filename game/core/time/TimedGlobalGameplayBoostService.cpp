/*
 * Tracks which boosts are running by pairing each with a timer from the timer manager, stored
 * under the boost's ID. Activation and initialisation both go through Record, which subscribes to
 * the timer's completion; that completion clears the pairing and reports the boost as ended.
 */
#include "game/core/time/TimedGlobalGameplayBoostService.h"

#include "game/kernel/BaseGameContext.h"
#include "game/core/time/TimerManager.h"

TimedGlobalGameplayBoostService::TimedGlobalGameplayBoostService(std::vector<Boost> boosts, TimerManager& timers)
    : _allBoosts(std::move(boosts)), _timers(timers) {}

engine::Task<> TimedGlobalGameplayBoostService::InitializeAsync(IInitializeData*) {
  if (!IsInitialized_) {
    for (const Boost& boost : _allBoosts) {
      std::shared_ptr<Timer> timer;
      // Picks up timers the manager already holds, without raising an activation event.
      if (_timers.TryGet(boost->ID, timer)) Record(boost, std::move(timer));
    }
    IsInitialized_ = true;
  }
  co_return;
}

TimedGlobalGameplayBoostService::Entry& TimedGlobalGameplayBoostService::Record(const Boost& boost,
                                                                               std::shared_ptr<Timer> timer) {
  Entry* entry = nullptr;
  // Reuses the boost's entry, so each boost has at most one; an entry stays after its timer ends,
  // with a null timer.
  for (auto& e : _allBoostTimers)
    if (e.boost == boost) entry = &e;
  if (!entry) entry = &_allBoostTimers.emplace_back(Entry{boost, nullptr, {}});
  entry->timer = std::move(timer);
  entry->elapsed = entry->timer->onComplete.Subscribe([this](Timer& t) { TimerElapsed(t); });
  return *entry;
}

void TimedGlobalGameplayBoostService::ActivateBoost(const Boost& boost, engine::Transform* transform) {
  // A boost that is still running keeps its timer: activating it again does not extend the time,
  // but the event is raised once more.
  std::shared_ptr<Timer> timer = TryGetTimer(boost);
  if (!timer) timer = _timers.New(engine::TimeSpan::FromSeconds(boost->DurationInSeconds), boost->ID);
  Record(boost, std::move(timer));
  OnActivationStatusChanged.Invoke(*boost, true, transform);
}

std::shared_ptr<Timer> TimedGlobalGameplayBoostService::TryGetTimer(const Boost& boost) const {
  for (const auto& e : _allBoostTimers)
    if (e.boost == boost) return e.timer;
  return nullptr;
}

void TimedGlobalGameplayBoostService::TimerElapsed(Timer& timer) {
  for (auto& e : _allBoostTimers) {
    if (e.timer.get() != &timer) continue;
    // Copied because a handler that activates another boost can grow the list and move its
    // entries. The timer is cleared before the event, so handlers already find this boost without
    // one.
    Boost boost = e.boost;
    e.timer = nullptr;
    e.elapsed.Reset();
    OnActivationStatusChanged.Invoke(*boost, false, nullptr);
    return;
  }
}

namespace TimedGlobalGameplayBoostServiceExtension {

TimedGlobalGameplayBoostService* GetTimedGlobalGameplayBoostService() {
  return BaseGameContext::Get<TimedGlobalGameplayBoostService>();
}

}  // namespace TimedGlobalGameplayBoostServiceExtension
