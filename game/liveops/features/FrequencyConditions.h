#pragma once
// Showings of a feature: at most `capping` a calendar day of the live-ops
// clock, and once shown, again only at the `frequency`-th trigger attempt
// after the last showing.
#include "game/liveops/features/Condition.h"

class FrequencyConditions : public BaseCondition {
 public:
  FrequencyConditions(::EntityType entityType, int32_t capping, int32_t frequency);

  bool CanUse() override;
  void LinkToId(const std::string& id) override;
  void Reset() override;
  // A feature's "TryTrigger" counts a try, its "Shown" a showing.
  void OnStatusChanged(const std::string& status, IFeature* feature) override;

  int32_t TriedCount() const { return _triedCount; }
  int32_t TriggerCount() const { return _triggerCount; }
  void IncrementTries();
  void ResetTries();
  void IncrementTrigger();

  const int32_t capping;
  const int32_t frequency;

 private:
  void RollDayOver();

  bool _shownOnce = false;
  int32_t _triedCount = 0;
  int32_t _triggerCount = 0;
  std::string _lastResetDay;
  std::string _triedCountKey, _triggerCountKey, _showOnceKey, _lastResetDayKey;
};
