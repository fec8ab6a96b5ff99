/*
 * Compares each new low in health with the thresholds and sets one flag that stays up until
 * Disarm.
 */
#include "game/battle/skills/HealthThresholdTrigger.h"

#include <utility>

#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"

HealthThresholdTrigger::HealthThresholdTrigger(TroopController& troop, std::vector<int32_t> thresholds)
    : _thresholds(std::move(thresholds)) {
  if (TroopHealthController* health = troop.HealthController())
    _healthChanged = health->OnHealthChanged.Subscribe(
        [this](TroopHealthController* h, double newHealth) { OnHealthChanged(newHealth, h->MaxHealth); });
}

void HealthThresholdTrigger::OnHealthChanged(double newHealth, double maxHealth) {
  // Written as a negation so that NaN is turned away along with zero and negative values.
  if (!(maxHealth > 0)) return;
  const float p = static_cast<float>(newHealth) / static_cast<float>(maxHealth) * 100.0f;
  if (!(p < _lowestPercentageReached)) return;
  // Falling from 60 to 20 percent passes both 50 and 25, yet raises the flag just once.
  for (int32_t t : _thresholds)
    if (_lowestPercentageReached > static_cast<float>(t) && p < static_cast<float>(t)) _canUseSkill = true;
  _lowestPercentageReached = p;
}
