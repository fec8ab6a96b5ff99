/*
 * Turns the status changes of offers and wheels into analytics events. FeatureTracker::Initialize
 * attaches a listener chosen by the feature's run-time type; the listener subscribes to
 * statusChanged, maps a status to an event and sends it, mostly through OfferEvent::Track, which
 * merges the parameters. When a purchase starts, its details are put in the session context, and
 * the wheel's listener blanks them once the purchase is rewarded or fails. The NPO events are
 * filled in by their callers and end in the same OfferEvent::Track.
 */
#include "game/liveops/analytics/OfferAnalytics.h"

#include "engine/loop/Player.h"
#include "game/liveops/commerce/Prices.h"
#include "game/liveops/commerce/TransactionRegistry.h"
#include "game/liveops/features/FeatureStatus.h"
#include "game/liveops/features/Spin.h"
#include "game/sdk/OrvanePimentra.h"
#include "game/sdk/SessionContext.h"

using engine::json::Json;

namespace {

// Only the badge events check this switch; the other events are sent whatever its value. The reset
// hook below turns it back on.
bool trackingEnabled = true;

[[maybe_unused]] const bool hooked = [] {
  engine::AddResetHook([] { trackingEnabled = true; });
  return true;
}();

// The keys of a purchase in progress, as its session context.
constexpr const char* kOfferContextKeys[] = {"offer_id",  "offer_name", "offer_type",  "reward_name",
                                             "reward_id", "feature_id", "feature_type"};

// A wheel's own events: "offer_id", then theirs.
void TrackSpinEvent(const char* eventName, const Spin& spin, Json parameters) {
  Json map = Json::object();
  map["offer_id"] = spin.id;
  for (const auto& [key, value] : parameters.items()) map[key] = value;
  OrvanePimentra::TrackCustomEventWithContext(eventName, map);
}

// "spin_pay_clicked" and "spin_roll_result": the draw the wheel holds.
Json SpinDraw(const Spin& spin) {
  // Without a reward obtained, the two reward keys are sent as empty strings.
  const Offers::Reward* reward = spin.RewardObtained();
  Json p = Json::object();
  // Counts go out as text: 2 rerolls become "2".
  p["spin_count_since_offer_opened"] = std::to_string(spin.RerollCount());
  p["feature_id"] = spin.id;
  p["reward_id"] = reward ? reward->hashId : "";
  p["reward_name"] = reward ? reward->ToString() : "";
  return p;
}

// The currency a price costs in analytics: its amount of currency or of videos.
int32_t CurrencyCost(const IPrice* price) {
  // A null price fails both casts and gives 0, and the caller leaves "currency_cost" out when the
  // result is 0.
  if (const auto* currency = dynamic_cast<const VirtualCurrencyPrice*>(price)) return currency->amount;
  if (const auto* videos = dynamic_cast<const RewardedVideoPrice*>(price)) return videos->amount;
  return 0;
}

void TrackOfferClicked(const IFeature& feature, const IFeature* clicked) {
  OfferEvent event{"offer_product_clicked", feature.id, feature.name};
  event.parameters["offer_type"] = feature.type;
  event.parameters["feature_id"] = clicked ? clicked->id : "";
  event.parameters["feature_type"] = clicked ? clicked->type : "";
  event.Track();
}

// Sends the wheel's own events first and then passes the status to the base listener, which adds
// the ones common to all offers. The exception is the start of a purchase on a spin-first wheel,
// which ends here.
class SpinListener : public FeatureListener {
 public:
  explicit SpinListener(Spin& spin) : FeatureListener(spin), _spin(spin) {}

 protected:
  void OnFeatureStatusChanged(const std::string& status, IFeature& feature) override {
    // Null after Dispose: a disposed listener ignores further statuses.
    if (!_feature) return;
    const bool spinFirst = _spin.spinType == SpinType::SPIN_FIRST;
    // On a spin-first wheel the player pays after the draw, so the payment sends
    // "spin_pay_clicked". The return keeps the base from sending "offer_product_clicked" here,
    // since the first completed spin already sent it, and the context is set here because the base
    // is skipped.
    if (spinFirst && status == FeatureStatus::PurchaseStarted) {
      TrackSpinEvent("spin_pay_clicked", _spin, SpinDraw(_spin));
      AddContextParams(_spin);
      return;
    }
    if (status == SpinStatus::SpinCompleted) {
      // The first spin stands for the click on the offer: at a reroll count of 0 it is sent, from
      // 1 on it is not, so rerolls add no further clicks.
      if (spinFirst && _spin.RerollCount() < 1) TrackOfferClicked(_spin, &_spin);
      TrackSpinEvent("spin_roll_result", _spin, SpinDraw(_spin));
    } else if (status == SpinStatus::SpinLimitedReached) {
      TrackSpinEvent("spin_limit_reached", _spin, Json{{"max_spin_threshold", std::to_string(_spin.rerollLimit)}});
    } else if (status == SpinStatus::RerollStarted) {
      // A reroll is a purchase too; RerollPurchased or RerollFailed blanks these parameters again
      // through TrackNonCash.
      AddContextParams(_spin);
    }
    if (status == FeatureStatus::PurchaseRewarded || status == SpinStatus::RerollPurchased)
      TrackNonCash(false);
    else if (status == FeatureStatus::PurchaseFailed || status == SpinStatus::RerollFailed)
      TrackNonCash(true);
    FeatureListener::OnFeatureStatusChanged(status, feature);
  }

 private:
  // A purchase paid otherwise than in the store; the store reports its own.
  void TrackNonCash(bool failed) {
    // Stands before the early return, so that a store purchase, which sends no event here, has its
    // context blanked as well.
    RemoveContextParams();
    const std::shared_ptr<IPrice> price = _spin.GetPrice();
    if (!price || dynamic_cast<const RealCurrencyPrice*>(price.get())) return;
    const Offers::Reward* reward = _spin.GetReward();
    // Looked up by the wheel's id; when no transaction is found the uuid is sent empty.
    const std::shared_ptr<Transaction> transaction = TransactionRegistry::GetTransactionByPurchaseId(_spin.id);
    OfferEvent event{failed ? "non_cash_transaction_failed" : "non_cash_transaction", _spin.id, _spin.name};
    Json& p = event.parameters;
    p["offer_type"] = _spin.type;
    p["feature_id"] = _spin.id;
    p["feature_name"] = _spin.visual.title;
    p["feature_type"] = _spin.type;
    p["reward_name"] = reward ? reward->ToString() : "";
    p["reward_id"] = reward ? reward->hashId : "";
    p["payment_type"] = price->type;
    p["non_cash_iap_transaction_uuid"] = transaction ? transaction->Receipt().uuid : "";
    // A cost of 50 is sent as "50"; a cost of 0 leaves the key out.
    if (const int32_t cost = CurrencyCost(price.get()); cost != 0) p["currency_cost"] = std::to_string(cost);
    event.Track();
  }

  Spin& _spin;
};

// A chained offer's popup and steps report for themselves, so its statuses send nothing here.
class NPOListener : public FeatureListener {
 public:
  using FeatureListener::FeatureListener;

 protected:
  // Overrides the base without calling it, so no event is sent; only invalid data is acted on, by
  // ending the subscription.
  void OnFeatureStatusChanged(const std::string& status, IFeature&) override {
    if (status == FeatureStatus::InvalidData) Dispose();
  }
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
  // The order sets the precedence. The event's own parameters may overwrite the two offer keys,
  // while the context below fills in only keys still absent: an "offer_type" already in the
  // parameters wins over one in the context.
  for (const auto& [key, value] : parameters.items()) map[key] = value;
  if (context)
    for (const auto& [key, value] : *context)
      if (!map.contains(key)) map[key] = value;
  OrvanePimentra::TrackCustomEventWithContext(EventName, map);
}

namespace {

void PutStep(Json& p, const NPOStepParameters& step) {
  // A cycle count is sent whenever one is present, even 0, and in its own type. A step number of 0
  // means none and is left out; others go as text, 3 as "3".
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
  // A total of 0 leaves the key out, as with the step number.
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
  // Success and failure carry the same parameters and differ only in the event name. Reward,
  // payment type and cost come ready from the caller, and no transaction uuid is sent.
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

// The subscription captures this listener's address, so the object must stay in place while
// subscribed; the tracker therefore holds listeners by pointer, and a growing vector moves only
// the pointers. The call is virtual, so a status reaches the derived class's handler.
FeatureListener::FeatureListener(IFeature& feature)
    : _feature(&feature),
      _statusChanged(feature.statusChanged.Subscribe(
          [this](const std::string& status, IFeature* f) { OnFeatureStatusChanged(status, *f); })) {}

// Ends the subscription and clears the pointer, which the handlers test before they act.
void FeatureListener::Dispose() {
  _statusChanged.Reset();
  _feature = nullptr;
}

void FeatureListener::AddContextParams(const IFeature& feature) {
  // A feature without a reward still writes both reward keys, as empty strings.
  const Offers::Reward* reward = feature.GetReward();
  OrvanePimentra::AddOANSessionContextParameter("offer_id", feature.id);
  OrvanePimentra::AddOANSessionContextParameter("offer_name", feature.name);
  OrvanePimentra::AddOANSessionContextParameter("offer_type", feature.type);
  OrvanePimentra::AddOANSessionContextParameter("reward_name", reward ? reward->ToString() : "");
  OrvanePimentra::AddOANSessionContextParameter("reward_id", reward ? reward->hashId : "");
  // The feature clicked is the offer or the wheel itself.
  OrvanePimentra::AddOANSessionContextParameter("feature_id", feature.id);
  OrvanePimentra::AddOANSessionContextParameter("feature_type", feature.type);
}

void FeatureListener::RemoveContextParams() {
  // The keys are overwritten with empty strings, not removed. The list must name each key that
  // AddContextParams writes, or a value would outlast its purchase.
  for (const char* key : kOfferContextKeys) OrvanePimentra::AddOANSessionContextParameter(key, "");
}

void FeatureListener::OnFeatureStatusChanged(const std::string& status, IFeature& feature) {
  if (!_feature) return;
  const std::string& trigger = feature.LastTrigger;
  // The name starts empty and is set by the branches that go on to Track at the end; the others
  // return first, so an empty name is never sent.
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
    p["feature_id_list"] = feature.id;
    p["offer_type"] = feature.type;
    p["offer_campaign_name"] = feature.campaign;
    p["offer_campaign_id"] = feature.campaignId;
    p["offer_open_source"] = OfferOpenSource(trigger);
    p["trigger_source"] = trigger;
  } else if (status == FeatureStatus::PurchaseStarted) {
    // The offer itself is what was clicked, so it is passed as both arguments.
    TrackOfferClicked(feature, &feature);
    AddContextParams(feature);
    return;
  } else if (status == FeatureStatus::InvalidData) {
    Dispose();
    return;
  } else {
    // Other statuses, such as a rewarded or failed purchase, send nothing from the base listener.
    return;
  }
  event.Track();
}

void FeatureTracker::Initialize(const std::vector<IFeature*>& features) {
  // The first matching type wins, so a feature gets at most one listener from a call, and one that
  // is none of the three gets none. Listeners are appended: passing the same feature again would
  // add a second listener and send its events twice.
  for (IFeature* feature : features) {
    if (auto* npo = dynamic_cast<NPO*>(feature))
      _listeners.push_back(std::make_unique<NPOListener>(*npo));
    else if (auto* spin = dynamic_cast<Spin*>(feature))
      _listeners.push_back(std::make_unique<SpinListener>(*spin));
    else if (dynamic_cast<Offer*>(feature))
      _listeners.push_back(std::make_unique<FeatureListener>(*feature));
  }
}
