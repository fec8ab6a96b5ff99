#pragma once
// Arms a skill when the troop's health first falls below one of its
// thresholds (percent of max health). It remembers the lowest percentage seen,
// starting at 101 so a threshold of 100 arms on the first damage; healing
// never re-arms a threshold already passed, and several thresholds passed by
// one hit arm the skill once.
#include <cstdint>
#include <vector>

#include "engine/event/Event.h"

class TroopController;

class HealthThresholdTrigger {
 public:
  // Listens to the troop's health for as long as this lives.
  HealthThresholdTrigger(TroopController& troop, std::vector<int32_t> thresholds);

  bool Armed() const { return _canUseSkill; }
  void Disarm() { _canUseSkill = false; }
  float LowestPercentageReached() const { return _lowestPercentageReached; }
  // One health change, in single precision like the figures it compares.
  void OnHealthChanged(double newHealth, double maxHealth);

 private:
  std::vector<int32_t> _thresholds;
  float _lowestPercentageReached = 101;
  bool _canUseSkill = false;
  engine::Subscription _healthChanged;
};
