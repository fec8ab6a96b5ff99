#pragma once
// The analytics of one open chained-offer popup: the session context that
// names the offer and where it was opened from, the context of the step the
// player taps, and the events of the steps paid otherwise than through the
// store (the store reports its own purchases).
#include <string>
#include <string_view>

#include "game/liveops/features/Feature.h"
#include "game/liveops/game/ChainedOfferSave.h"

// The session context of an offer while its popup is open.
class OfferTracking {
 public:
  explicit OfferTracking(const IFeature& feature) : _feature(feature) {}

  // "offer_id", "offer_name", "offer_type", "offer_source_type" and "offer_source_value".
  void AddContextParams(const std::string& sourceType, const std::string& sourceValue) const;
  // Blanks what AddContextParams and a tapped step set.
  void RemoveContextParams() const;

 protected:
  const IFeature& _feature;
};

class ChainedOfferTracking : public OfferTracking {
 public:
  // `state` is the popup's, read at each event.
  ChainedOfferTracking(const NPO& chain, const ChainedOfferSave& state)
      : OfferTracking(chain), _chain(chain), _state(state) {}

  // "offer_shown" of the popup, at its current step.
  void TrackOfferShown() const;
  // "offer_product_clicked" of the current step.
  void TrackStepClicked() const;
  // "non_cash_transaction" for `FeatureSetStatus::SubFeaturePurchaseSuccess`,
  // "non_cash_transaction_failed" for `SubFeaturePurchaseFailed`; nothing for
  // a store-paid step, another result, or an endless chain (logged).
  void TrackNonCashTransactionEvent(const IFeature& step, std::string_view result) const;
  // "feature_id", "feature_type", "reward_name", "reward_id" of the tapped
  // step and its "offer_step_number".
  void AddOanClickedFeatureParams(const IFeature& step) const;
  // Blanks the first four ("offer_step_number" stays).
  void RemoveOanClickedFeatureParams() const;

 private:
  // The step's position in the chain, from 1 (0 for none of its steps): the
  // step a purchase is reported for, even once its grant moved the state on.
  int32_t StepNumber(const IFeature& step) const;
  const IFeature* CurrentStep() const;

  const NPO& _chain;
  const ChainedOfferSave& _state;
};
