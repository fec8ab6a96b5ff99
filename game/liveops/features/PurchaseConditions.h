#pragma once
// Purchases of a holder: a limit on their count and a cool-down after the
// last one, both kept across runs.
#include <optional>

#include "engine/event/Event.h"
#include "engine/time/DateTime.h"
#include "game/liveops/features/Condition.h"

class CooldownTracker {
 public:
  explicit CooldownTracker(int32_t hours) : _durationInHours(hours) {}
  // In cool-down while less than the duration has passed since the start;
  // `error` then says how much ("Still in cooldown: 5.000/24 hours"), else it
  // is emptied. Without a start, never. A start in the future (from another
  // clock) becomes the first `now` it is checked at, logged then.
  bool IsInCooldown(engine::DateTime now, std::string& error);
  void SetCooldownStartDate(std::optional<engine::DateTime> start) { _start = start; }
  void SetCooldownDurationInHours(int32_t hours) { _durationInHours = hours; }
  const std::optional<engine::DateTime>& Start() const { return _start; }

 private:
  int32_t _durationInHours;
  std::optional<engine::DateTime> _start;
};

class PurchaseConditions : public BaseCondition {
 public:
  PurchaseConditions(::EntityType entityType, int32_t cooldownAfterPurchaseInHours, int32_t purchaseLimit);

  bool CanUse() override;
  bool CanUse(engine::DateTime now);
  void LinkToId(const std::string& id) override;
  void Reset() override;
  // "PurchaseRewarded" or "NPOCompleted": a feature dates the purchase, a
  // campaign counts it, a shop entry does both.
  void OnStatusChanged(const std::string& status, IFeature* feature) override;

  // Starts the cool-down at `date` and keeps it.
  void SetLastPurchaseDate(engine::DateTime date);
  int32_t PurchaseCount() const { return _purchaseCount; }

  const int32_t cooldownAfterPurchaseInHours;
  const int32_t purchaseLimit;
  // (duration in hours, start): a purchase started the cool-down.
  engine::Event<int32_t, engine::DateTime> cooldownStarted;

 private:
  void CountPurchase();

  int32_t _purchaseCount = 0;
  CooldownTracker _tracker;
  std::string _lastPurchasedDateKey, _purchaseCountKey;
};

// A chained offer's cool-down: it starts when the whole chain is completed
// ("NPOCompleted"), not at each step; nothing is counted.
class NPOPurchaseConditions : public PurchaseConditions {
 public:
  NPOPurchaseConditions(::EntityType entityType, int32_t cooldownAfterPurchaseInHours)
      : PurchaseConditions(entityType, cooldownAfterPurchaseInHours, 0) {}
  void OnStatusChanged(const std::string& status, IFeature* feature) override;
};
