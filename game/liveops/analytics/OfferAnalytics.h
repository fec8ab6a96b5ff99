#pragma once
// Live-ops analytics of offers: the offer events (each its name, "offer_id",
// "offer_name", then its own parameters, then the caller's context pairs
// whose keys it does not hold yet), the badge events the menu sends while
// offer tracking is on, and the tracker that turns each active feature's
// statuses into events.
#include <memory>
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

// Hears one feature until it becomes invalid or is disposed.
class FeatureListener {
 public:
  explicit FeatureListener(IFeature& feature);
  virtual ~FeatureListener() = default;
  FeatureListener(const FeatureListener&) = delete;
  FeatureListener& operator=(const FeatureListener&) = delete;

  void Dispose();

 protected:
  virtual std::string ShownSubFeature() const = 0;
  virtual IFeature* ClickedFeature() const = 0;
  // The session context of a purchase in progress; a chained offer keeps its own.
  virtual void AddContextParams(IFeature&) {}

  IFeature* _feature;

 private:
  void OnFeatureStatusChanged(const std::string& status, IFeature& feature);
  engine::Subscription _statusChanged;
};

// One listener per offer and per chained offer of the active list.
class FeatureTracker {
 public:
  void Initialize(const std::vector<IFeature*>& features);
  void Dispose() { _listeners.clear(); }

 private:
  std::vector<std::unique_ptr<FeatureListener>> _listeners;
};
