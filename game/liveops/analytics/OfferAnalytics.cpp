#include "game/liveops/analytics/OfferAnalytics.h"

#include "engine/loop/Player.h"
#include "game/liveops/features/FeatureStatus.h"
#include "game/sdk/OrvanePimentra.h"
#include "game/sdk/SessionContext.h"

using engine::json::Json;

namespace {

bool trackingEnabled = true;

[[maybe_unused]] const bool hooked = [] {
  engine::AddResetHook([] { trackingEnabled = true; });
  return true;
}();

// The purchase's keys; blanked again when it ends.
void SetOfferContext(const IFeature& feature, const IFeature* clicked) {
  const Offers::Reward* reward = feature.GetReward();
  OrvanePimentra::AddOANSessionContextParameter("offer_id", feature.id);
  OrvanePimentra::AddOANSessionContextParameter("offer_name", feature.name);
  OrvanePimentra::AddOANSessionContextParameter("offer_type", feature.type);
  OrvanePimentra::AddOANSessionContextParameter("reward_name", reward ? reward->ToString() : "");
  OrvanePimentra::AddOANSessionContextParameter("reward_id", reward ? reward->hashId : "");
  if (!clicked) return;
  OrvanePimentra::AddOANSessionContextParameter("feature_id", clicked->id);
  OrvanePimentra::AddOANSessionContextParameter("feature_type", clicked->type);
}

class OfferListener : public FeatureListener {
 public:
  using FeatureListener::FeatureListener;

 protected:
  std::string ShownSubFeature() const override { return _feature->id; }
  IFeature* ClickedFeature() const override { return _feature; }
  void AddContextParams(IFeature& feature) override { SetOfferContext(feature, ClickedFeature()); }
};

class NPOListener : public FeatureListener {
 public:
  NPOListener(NPO& npo) : FeatureListener(npo), _npo(npo) {}

 protected:
  std::string ShownSubFeature() const override {
    std::string ids;
    for (const auto& step : _npo.Features) ids += (ids.empty() ? "" : ",") + step->id;
    if (_npo.buyAllPrice) ids += ids.empty() ? "BuyAll" : ",BuyAll";
    return ids;
  }
  IFeature* ClickedFeature() const override { return _npo.SelectedFeature; }

 private:
  NPO& _npo;
};

void TrackBadge(const char* eventName, const std::string& offerId, const std::string& offerName,
                const ContextParameters* context) {
  if (!trackingEnabled) return;
  OfferEvent{eventName, offerId, offerName}.Track(context);
}

}  // namespace

void OfferEvent::Track(const ContextParameters* context) const {
  Json map = Json::object();
  map["offer_id"] = OfferId;
  map["offer_name"] = OfferName;
  for (const auto& [key, value] : parameters.items()) map[key] = value;
  if (context)
    for (const auto& [key, value] : *context)
      if (!map.contains(key)) map[key] = value;
  OrvanePimentra::TrackCustomEventWithContext(EventName, map);
}

namespace {

void PutStep(Json& p, const NPOStepParameters& step) {
  if (step.cycleCount) p["endless_offer_cycle_count"] = *step.cycleCount;
  if (step.stepNumber != 0) p["offer_step_number"] = std::to_string(step.stepNumber);
}

void PutStepType(Json& p, const NPOStepParameters& step) {
  if (step.stepType) p["offer_step_type"] = *step.stepType;
}

}  // namespace

void NPOOfferShownEvent::Track() const {
  OfferEvent event{"offer_shown", offerId, offerName};
  Json& p = event.parameters;
  p["offer_type"] = offerType;
  p["offer_campaign_name"] = campaignName;
  p["offer_campaign_id"] = campaignId;
  PutStep(p, step);
  if (stepTotal != 0) p["offer_step_total"] = std::to_string(stepTotal);
  PutStepType(p, step);
  event.Track();
}

void NPOClickedEvent::Track() const {
  OfferEvent event{"offer_product_clicked", offerId, offerName};
  Json& p = event.parameters;
  p["offer_type"] = offerType;
  p["feature_id"] = featureId;
  p["feature_name"] = featureName;
  p["feature_type"] = featureType;
  PutStep(p, step);
  PutStepType(p, step);
  event.Track();
}

void NPONonCashTransactionEvent::Track() const {
  OfferEvent event{failed ? "non_cash_transaction_failed" : "non_cash_transaction", offerId, offerName};
  Json& p = event.parameters;
  p["offer_type"] = offerType;
  p["feature_id"] = featureId;
  p["feature_name"] = featureName;
  p["feature_type"] = featureType;
  p["reward_name"] = rewardName;
  p["reward_id"] = rewardId;
  p["payment_type"] = paymentType;
  if (currencyCost != 0) p["currency_cost"] = std::to_string(currencyCost);
  PutStep(p, step);
  PutStepType(p, step);
  event.Track();
}

std::string OfferOpenSource(const std::string& lastTrigger) { return lastTrigger.empty() ? "badge" : "trigger"; }

namespace AnalyticsTracker {

void TrackOfferBadgeShown(const std::string& offerId, const std::string& offerName, const ContextParameters* context) {
  TrackBadge("offer_source_show", offerId, offerName, context);
}

void TrackOfferBadgeClicked(const std::string& offerId, const std::string& offerName,
                            const ContextParameters* context) {
  TrackBadge("offer_source_click", offerId, offerName, context);
}

void SetOfferTrackingEnabled(bool enabled) { trackingEnabled = enabled; }
bool IsOfferTrackingEnabled() { return trackingEnabled; }

}  // namespace AnalyticsTracker

FeatureListener::FeatureListener(IFeature& feature)
    : _feature(&feature),
      _statusChanged(feature.statusChanged.Subscribe(
          [this](const std::string& status, IFeature* f) { OnFeatureStatusChanged(status, *f); })) {}

void FeatureListener::Dispose() {
  _statusChanged.Reset();
  _feature = nullptr;
}

void FeatureListener::OnFeatureStatusChanged(const std::string& status, IFeature& feature) {
  if (!_feature) return;
  const std::string& trigger = feature.LastTrigger;
  OfferEvent event{"", feature.id, feature.name};
  Json& p = event.parameters;
  if (status == FeatureStatus::Triggered) {
    event.EventName = "offer_try_to_show";
    p["offer_open_source"] = OfferOpenSource(trigger);
    p["trigger_source"] = trigger;
    p["offer_type"] = feature.type;
  } else if (status == FeatureStatus::InQueue) {
    event.EventName = "offer_in_queue";
    p["offer_open_source"] = OfferOpenSource(trigger);
    p["trigger_source"] = trigger;
  } else if (status == FeatureStatus::Shown) {
    event.EventName = "offer_shown";
    p["feature_id_list"] = ShownSubFeature();
    p["offer_type"] = feature.type;
    p["offer_campaign_name"] = feature.campaign;
    p["offer_campaign_id"] = feature.campaignId;
    p["offer_open_source"] = OfferOpenSource(trigger);
    p["trigger_source"] = trigger;
  } else if (status == FeatureStatus::PurchaseStarted) {
    const IFeature* clicked = ClickedFeature();
    event.EventName = "offer_product_clicked";
    p["offer_type"] = feature.type;
    p["feature_id"] = clicked ? clicked->id : "";
    p["feature_type"] = clicked ? clicked->type : "";
  } else if (status == FeatureStatus::InvalidData) {
    Dispose();
    return;
  } else {
    return;
  }
  event.Track();
  if (status == FeatureStatus::PurchaseStarted) AddContextParams(feature);
}

void FeatureTracker::Initialize(const std::vector<IFeature*>& features) {
  for (IFeature* feature : features) {
    if (auto* npo = dynamic_cast<NPO*>(feature))
      _listeners.push_back(std::make_unique<NPOListener>(*npo));
    else if (dynamic_cast<Offer*>(feature))
      _listeners.push_back(std::make_unique<OfferListener>(*feature));
  }
}
