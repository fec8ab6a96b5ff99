#pragma once
// Boosts that apply to the whole game for a fixed time after activation, kept
// on saved timers so that an active boost survives a restart. Listeners hear
// when a boost becomes active (with the scene transform where it happened)
// and when it runs out (with no transform).
//
// Activating a boost that still runs keeps its timer and end time (the
// duration is not extended) and raises the event again.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/kernel/Interfaces.h"
#include "game/core/time/ScriptableGlobalGameplayBoostData.h"
#include "game/core/time/Timer.h"

class TimerManager;

class TimedGlobalGameplayBoostService final : public Interfaces::IService {
 public:
  // Descriptions are shared with the assets that authored them.
  using Boost = std::shared_ptr<const ScriptableGlobalGameplayBoostData>;

  TimedGlobalGameplayBoostService(std::vector<Boost> boosts, TimerManager& timers);

  std::string Name() const override { return "TimedGlobalGameplayBoostService"; }
  bool IsInitialized() const override { return IsInitialized_; }
  // Picks up the boosts whose saved timers still run (first call only).
  engine::Task<> InitializeAsync(IInitializeData* data) override;

  void ActivateBoost(const Boost& boost, engine::Transform* transform);
  // The running timer of the boost; null when it is not active.
  std::shared_ptr<Timer> TryGetTimer(const Boost& boost) const;

  engine::Event<const ScriptableGlobalGameplayBoostData&, bool, engine::Transform*> OnActivationStatusChanged;

 private:
  struct Entry {
    Boost boost;
    std::shared_ptr<Timer> timer;  // null once the boost ran out
    engine::Subscription elapsed;
  };
  Entry& Record(const Boost& boost, std::shared_ptr<Timer> timer);
  void TimerElapsed(Timer& timer);

  std::vector<Boost> _allBoosts;
  std::vector<Entry> _allBoostTimers;  // in order of first activation
  TimerManager& _timers;
  bool IsInitialized_ = false;
};

namespace TimedGlobalGameplayBoostServiceExtension {
// The service of the current game context; null without one.
TimedGlobalGameplayBoostService* GetTimedGlobalGameplayBoostService();
}  // namespace TimedGlobalGameplayBoostServiceExtension
