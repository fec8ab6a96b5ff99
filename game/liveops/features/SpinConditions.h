#pragma once
// A wheel's daily reroll limit: once reached, the wheel waits until the
// first midnight of the live-ops clock after it.
#include <optional>

#include "engine/event/Event.h"
#include "engine/time/DateTime.h"
#include "game/liveops/features/Condition.h"

class SpinConditions : public BaseCondition {
 public:
  explicit SpinConditions(::EntityType entityType) : BaseCondition(entityType) {}

  // Past the midnight after the limit, resets itself and passes.
  bool CanUse() override;
  void LinkToId(const std::string& id) override;
  // Clears the limit, then raises cooldownOver (the wheel clears its stored spin).
  void Reset() override;
  // "SpinLimitedReached" records the limit; "Triggered" evaluates CanUse.
  void OnStatusChanged(const std::string& status, IFeature* feature) override;

  void SetLimitReached(engine::DateTime date);
  engine::Event<> cooldownOver;

 private:
  std::optional<engine::DateTime> _limitReached;
  std::string _rerollLimitReachedKey;
};
