/*
 * Blocks a holder after purchases, by a count limit and by a cool-down measured in hours.
 * OnStatusChanged records the purchase according to the entity type, and CanUse later checks the
 * count first and then the tracker. LinkToId must come first, as it builds the preference keys and
 * loads the earlier state.
 */
#include "game/liveops/features/PurchaseConditions.h"

#include "engine/io/Preferences.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "game/liveops/features/StoredDate.h"
#include "game/liveops/sdk/TimeProvider.h"

namespace Prefs = engine::Preferences;

bool CooldownTracker::IsInCooldown(engine::DateTime now, std::string& error) {
  error.clear();
  if (!_start) return false;
  if (*_start > now) {
    // A start from another clock: counting from it would hold the cool-down past its length.
    engine::Log::Warning("OrvaneLive: a cool-down starts in the future (" + _start->ToRoundTripString() +
                         "); it counts from now.");
    _start = now;
  }
  const double elapsed = (now - *_start).TotalHours();
  // With 24 hours, a start 5 hours ago still blocks and one exactly 24 hours ago no longer does. A
  // duration of 0 never blocks, since the elapsed time is at least 0 here.
  if (elapsed >= _durationInHours) return false;
  error = engine::Strings::Format("Still in cooldown: {0:0.000}/{1} hours", elapsed, _durationInHours);
  return true;
}

PurchaseConditions::PurchaseConditions(::EntityType entityType, int32_t cooldownAfterPurchaseInHours,
                                       int32_t purchaseLimit)
    : BaseCondition(entityType),
      cooldownAfterPurchaseInHours(cooldownAfterPurchaseInHours),
      purchaseLimit(purchaseLimit),
      _tracker(cooldownAfterPurchaseInHours) {}

bool PurchaseConditions::CanUse() { return CanUse(TimeProvider::Now()); }

bool PurchaseConditions::CanUse(engine::DateTime now) {
  // A limit below 1 means unlimited; a limit of 1 refuses after the first counted purchase.
  if (purchaseLimit >= 1 && _purchaseCount >= purchaseLimit) {
    _errorMessage = "Purchase limit reached";
    return false;
  }
  return !_tracker.IsInCooldown(now, _errorMessage);
}

void PurchaseConditions::LinkToId(const std::string& id) {
  _lastPurchasedDateKey = _prefix + "LastPurchasedDateKey" + id;
  _purchaseCountKey = _prefix + "purchaseCountKey" + id;
  if (Prefs::HasKey(_purchaseCountKey)) _purchaseCount = Prefs::GetInt(_purchaseCountKey);
  _tracker.SetCooldownStartDate(StoredDate::Load(
      _lastPurchasedDateKey, "Failed to parse the stored last time purchased: {0} with the following exception: {1}"));
}

void PurchaseConditions::Reset() {
  _purchaseCount = 0;
  Prefs::SetInt(_purchaseCountKey, 0);
  _tracker.SetCooldownStartDate(std::nullopt);
  Prefs::DeleteKey(_lastPurchasedDateKey);
  Stored();
}

// A campaign is only counted, so no purchase status starts its cool-down; a feature only gets a
// date, so its count stays put.
void PurchaseConditions::OnStatusChanged(const std::string& status, IFeature*) {
  if (status != "PurchaseRewarded" && status != "NPOCompleted") return;
  switch (_entityType) {
    case ::EntityType::Feature: SetLastPurchaseDate(TimeProvider::Now()); break;
    case ::EntityType::Campaign: CountPurchase(); break;
    case ::EntityType::ShopEntry:
      SetLastPurchaseDate(TimeProvider::Now());
      CountPurchase();
      break;
    case ::EntityType::Unknown: break;
  }
}

void PurchaseConditions::SetLastPurchaseDate(engine::DateTime date) {
  // Set before the event, so a listener that asks CanUse already finds the cool-down running.
  _tracker.SetCooldownStartDate(date);
  cooldownStarted.Invoke(cooldownAfterPurchaseInHours, date);
  StoredDate::Save(_lastPurchasedDateKey, date);
  Stored();
}

void PurchaseConditions::CountPurchase() {
  Prefs::SetInt(_purchaseCountKey, ++_purchaseCount);
  Stored();
}

// Ignoring "PurchaseRewarded" keeps the remaining steps of a chain on offer after one of them is
// bought.
void NPOPurchaseConditions::OnStatusChanged(const std::string& status, IFeature*) {
  if (_entityType == ::EntityType::Feature && status == "NPOCompleted") SetLastPurchaseDate(TimeProvider::Now());
}
