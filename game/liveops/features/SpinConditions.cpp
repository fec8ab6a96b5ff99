/*
 * Keeps the moment a wheel's rerolls ran out, in memory and in the preferences, and refuses use
 * until the next midnight. LinkToId has to run first, because it builds the key that saving and
 * deleting use. No timer ends the limit: it is lifted when CanUse next runs after that midnight,
 * directly or through "Triggered".
 */
#include "game/liveops/features/SpinConditions.h"

#include "engine/io/Preferences.h"
#include "game/liveops/features/StoredDate.h"
#include "game/liveops/sdk/TimeProvider.h"

bool SpinConditions::CanUse() {
  if (!_limitReached) return true;
  // A limit reached on the 3rd at 15:00 blocks until the 4th at 00:00; at that exact moment the
  // remainder is zero and the wheel passes.
  const engine::TimeSpan remaining = _limitReached->Date().AddDays(1) - TimeProvider::Now();
  if (remaining > engine::TimeSpan()) {
    _errorMessage = "ReRoll limit reached. Still in cooldown for " + remaining.ToString() + " hours";
    return false;
  }
  _errorMessage.clear();
  Reset();
  return true;
}

void SpinConditions::LinkToId(const std::string& id) {
  _rerollLimitReachedKey = _prefix + "RerollLimitReachedDate" + id;
  _limitReached = StoredDate::Load(
      _rerollLimitReachedKey, "Failed to parse the stored reroll limit reached date: {0} with the following exception: {1}");
}

void SpinConditions::Reset() {
  // The limit is cleared in memory and in the preferences before the event, so a listener that
  // calls CanUse finds the wheel free.
  _limitReached.reset();
  engine::Preferences::DeleteKey(_rerollLimitReachedKey);
  Stored();
  cooldownOver.Invoke();
}

void SpinConditions::OnStatusChanged(const std::string& status, IFeature*) {
  if (_entityType != ::EntityType::Feature) return;
  if (status == "SpinLimitedReached" && !_limitReached) SetLimitReached(TimeProvider::Now());
  else if (status == "Triggered") (void)CanUse();
}

void SpinConditions::SetLimitReached(engine::DateTime date) {
  _limitReached = date;
  StoredDate::Save(_rerollLimitReachedKey, date);
  Stored();
}
