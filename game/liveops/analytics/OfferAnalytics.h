#pragma once
// Live-ops analytics of offers: the offer events (each its name, "offer_id",
// "offer_name", then its own parameters, then the caller's context pairs
// whose keys it does not hold yet), the badge events the menu sends while
// offer tracking is on, and the tracker that turns each active feature's
// statuses into events.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/json/Json.h"
#include "game/liveops/features/Feature.h"

struct OfferEvent {
  std::string EventName;
  std::string OfferId;
  std::string OfferName;
  engine::json::Json parameters = engine::json::Json::object();  // its own, after the two above

  // Sends it; none of `context`'s pairs replaces one of its own.
  void Track(const ContextParameters* context = nullptr) const;
};

// The chained offers' own events: their callers pass every value. A step
// number or total of 0 and a cycle count or step type of none are left out.
struct NPOStepParameters {
  std::optional<std::string> cycleCount;  // endless chains only
  int32_t stepNumber = 0;                 // the step's position, from 1
  std::optional<std::string> stepType;    // the step's price "type"
};

// "offer_shown": a chained offer's popup is shown.
struct NPOOfferShownEvent {
  std::string offerId, offerName, campaignName, campaignId, offerType;
  NPOStepParameters step;
  int32_t stepTotal = 0;
  void Track() const;
};

// "offer_product_clicked": a step of a chained offer starts its purchase.
struct NPOClickedEvent {
  std::string offerId, offerName, offerType, featureId, featureName, featureType;
  NPOStepParameters step;
  void Track() const;
};

// "non_cash_transaction", or "non_cash_transaction_failed": a step paid
// otherwise than through the store was bought, or failed.
struct NPONonCashTransactionEvent {
  bool failed = false;
  std::string offerId, offerName, offerType, featureId, featureName, featureType, rewardName, rewardId, paymentType;
  int32_t currencyCost = 0;
  NPOStepParameters step;
  void Track() const;
};

// "badge" for an offer opened from its badge (no trigger), else "trigger".
std::string OfferOpenSource(const std::string& lastTrigger);

namespace AnalyticsTracker {

// "offer_source_show" and "offer_source_click": nothing while tracking is off.
void TrackOfferBadgeShown(const std::string& offerId, const std::string& offerName, const ContextParameters* context);
void TrackOfferBadgeClicked(const std::string& offerId, const std::string& offerName, const ContextParameters* context);
// On at start; the menu turns it off while it switches tabs on its own.
void SetOfferTrackingEnabled(bool enabled);
bool IsOfferTrackingEnabled();

}  // namespace AnalyticsTracker

// Hears one feature until it becomes invalid or is disposed, and turns its
// statuses into the offer events (an offer's; a wheel adds its own first).
class FeatureListener {
 public:
  explicit FeatureListener(IFeature& feature);
  virtual ~FeatureListener() = default;
  FeatureListener(const FeatureListener&) = delete;
  FeatureListener& operator=(const FeatureListener&) = delete;

  void Dispose();

 protected:
  virtual void OnFeatureStatusChanged(const std::string& status, IFeature& feature);
  // The session context of a purchase in progress, and its blanking.
  void AddContextParams(const IFeature& feature);
  void RemoveContextParams();

  IFeature* _feature;

 private:
  engine::Subscription _statusChanged;
};

// One listener per offer, wheel and chained offer of the active list.
class FeatureTracker {
 public:
  void Initialize(const std::vector<IFeature*>& features);
  void Dispose() { _listeners.clear(); }

 private:
  std::vector<std::unique_ptr<FeatureListener>> _listeners;
};
