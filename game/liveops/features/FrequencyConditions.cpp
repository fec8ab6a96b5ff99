/*
 * Decides whether a feature may be shown again, from a daily count of showings and a count of
 * tries since the last showing. Statuses drive both counts, and each change is written to
 * preferences under keys that LinkToId builds, so the condition must be linked before it counts.
 */
#include "game/liveops/features/FrequencyConditions.h"

#include "engine/io/Preferences.h"
#include "game/liveops/sdk/TimeProvider.h"

namespace Prefs = engine::Preferences;

FrequencyConditions::FrequencyConditions(::EntityType entityType, int32_t capping, int32_t frequency)
    : BaseCondition(entityType), capping(capping), frequency(frequency) {}

// Any change of the date text starts a new day, so the count also restarts when the clock moves
// back.
void FrequencyConditions::RollDayOver() {
  const std::string today = TimeProvider::Now().ToString("yyyy-MM-dd");
  if (today == _lastResetDay) return;
  _lastResetDay = today;
  _triggerCount = 0;
  Prefs::SetString(_lastResetDayKey, _lastResetDay);
  Prefs::SetInt(_triggerCountKey, _triggerCount);
  Stored();
}

bool FrequencyConditions::CanUse() {
  RollDayOver();
  if (capping >= 1 && _triggerCount >= capping) {
    _errorMessage = "Capping reached";
    return false;
  }
  // Before the first showing no tries are needed. Afterwards, with a frequency of 3, tried counts
  // 0, 1 and 2 refuse and 3 passes. A capping or frequency below 1 sets no limit.
  if (!_shownOnce) return true;
  if (frequency >= 1 && _triedCount < frequency) {
    _errorMessage = "Frequency reached";
    return false;
  }
  return true;
}

void FrequencyConditions::LinkToId(const std::string& id) {
  _triedCountKey = _prefix + "triedCountKey" + id;
  _triggerCountKey = _prefix + "TriggerCountKey" + id;
  _showOnceKey = _prefix + "showOnceKey" + id;
  _lastResetDayKey = _prefix + "lastResetDayKey" + id;
  if (Prefs::HasKey(_triedCountKey)) _triedCount = Prefs::GetInt(_triedCountKey);
  if (Prefs::HasKey(_triggerCountKey)) _triggerCount = Prefs::GetInt(_triggerCountKey);
  if (Prefs::HasKey(_showOnceKey)) _shownOnce = Prefs::GetInt(_showOnceKey) == 1;
  if (Prefs::HasKey(_lastResetDayKey)) _lastResetDay = Prefs::GetString(_lastResetDayKey);
}

void FrequencyConditions::Reset() {
  _shownOnce = false;
  _triedCount = 0;
  Prefs::SetInt(_showOnceKey, 0);
  Prefs::SetInt(_triedCountKey, 0);
  // An empty day differs from today, which forces RollDayOver to zero the showings and store them.
  _lastResetDay.clear();
  RollDayOver();
  Stored();
}

void FrequencyConditions::OnStatusChanged(const std::string& status, IFeature*) {
  if (_entityType != ::EntityType::Feature) return;
  if (status == "TryTrigger") IncrementTries();
  else if (status == "Shown") {
    ResetTries();
    IncrementTrigger();
  }
}

void FrequencyConditions::IncrementTries() {
  Prefs::SetInt(_triedCountKey, ++_triedCount);
  Stored();
}

void FrequencyConditions::ResetTries() {
  _triedCount = 0;
  _shownOnce = true;
  Prefs::SetInt(_triedCountKey, 0);
  Prefs::SetInt(_showOnceKey, 1);
  Stored();
}

void FrequencyConditions::IncrementTrigger() {
  // The first showing after midnight then counts as 1 of the new day instead of adding to
  // yesterday's.
  RollDayOver();
  Prefs::SetInt(_triggerCountKey, ++_triggerCount);
  Stored();
}
