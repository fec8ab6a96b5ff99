/*
 * Feeds the analytics of a chained offer in two ways: session parameters that stay set until they
 * are overwritten, and single events sent with Track. The offer parameters come from the feature,
 * the step parameters from the tapped step. The shown and clicked events look up the current step
 * in the popup's live state, while the transaction event takes its step from the caller, because a
 * grant may already have moved that state on.
 */
#include "game/liveops/game/ChainedOfferTracking.h"

#include <algorithm>
#include <optional>

#include "engine/log/Log.h"
#include "game/liveops/analytics/OfferAnalytics.h"
#include "game/liveops/commerce/Prices.h"
#include "game/liveops/features/FeatureStatus.h"
#include "game/sdk/SessionContext.h"

namespace {

using OrvanePimentra::AddOANSessionContextParameter;

std::optional<std::string> PriceType(const IFeature& step) {
  const std::shared_ptr<IPrice> price = step.GetPrice();
  return price ? std::optional<std::string>(price->type) : std::nullopt;
}

}  // namespace

void OfferTracking::AddContextParams(const std::string& sourceType, const std::string& sourceValue) const {
  AddOANSessionContextParameter("offer_id", _feature.id);
  AddOANSessionContextParameter("offer_name", _feature.name);
  AddOANSessionContextParameter("offer_type", _feature.type);
  AddOANSessionContextParameter("offer_source_type", sourceType);
  AddOANSessionContextParameter("offer_source_value", sourceValue);
}

// Also blanks the tapped step's keys, so closing the popup with a step still set leaves none of
// the listed keys filled.
void OfferTracking::RemoveContextParams() const {
  for (const char* key : {"offer_id", "offer_name", "offer_type", "feature_id", "feature_type", "reward_name",
                          "reward_id", "offer_source_type", "offer_source_value"})
    AddOANSessionContextParameter(key, std::string());
}

int32_t ChainedOfferTracking::StepNumber(const IFeature& step) const {
  // Steps are matched by address, not by id: the third element of the chain gives 3, but a copy of
  // it gives 0.
  for (size_t i = 0; i < _chain.Features.size(); ++i)
    if (_chain.Features[i].get() == &step) return static_cast<int32_t>(i) + 1;
  return 0;
}

const IFeature* ChainedOfferTracking::CurrentStep() const {
  // The clamp comes before the cast, as a negative index would turn into a huge unsigned one. An
  // index of -1 gives the first step; an index of 4 in a chain of four gives null.
  const auto index = static_cast<size_t>(std::max(_state.CurrentStepIndex, 0));
  return index < _chain.Features.size() ? _chain.Features[index].get() : nullptr;
}

void ChainedOfferTracking::TrackOfferShown() const {
  const IFeature* step = CurrentStep();
  // Sent even when there is no current step, then without a price type. The step number is counted
  // from 1, so a saved index of 2 is reported as 3.
  NPOOfferShownEvent{_chain.id,
                     _chain.name,
                     _chain.campaign,
                     _chain.campaignId,
                     _chain.type,
                     {std::nullopt, _state.CurrentStepIndex + 1, step ? PriceType(*step) : std::nullopt},
                     static_cast<int32_t>(_chain.Features.size())}
      .Track();
}

void ChainedOfferTracking::TrackStepClicked() const {
  const IFeature* step = CurrentStep();
  if (!step) return;
  NPOClickedEvent{_chain.id,       _chain.name,         _chain.type, step->id, step->visual.title, step->type,
                  {std::nullopt, StepNumber(*step), PriceType(*step)}}
      .Track();
}

void ChainedOfferTracking::TrackNonCashTransactionEvent(const IFeature& step, std::string_view result) const {
  const std::shared_ptr<IPrice> price = step.GetPrice();
  // A step without a price is not stopped here: the cast of null gives null, and the event goes
  // out with an empty price type and a cost of 0.
  if (dynamic_cast<const RealCurrencyPrice*>(price.get())) return;
  const bool failed = result == FeatureSetStatus::SubFeaturePurchaseFailed;
  if (!failed && result != FeatureSetStatus::SubFeaturePurchaseSuccess) return;
  // Tested after the result, so the error is logged only for an outcome that would otherwise have
  // been tracked.
  if (_chain.isEndless) {
    engine::Log::Error("The steps of the endless chained offer " + _chain.id + " are not tracked.");
    return;
  }
  // Stays 0 for a free step; a currency step reports its amount and a video step its number of
  // videos.
  int32_t cost = 0;
  if (const auto* currency = dynamic_cast<const VirtualCurrencyPrice*>(price.get())) cost = currency->amount;
  if (const auto* video = dynamic_cast<const RewardedVideoPrice*>(price.get())) cost = video->amount;
  const Offers::Reward* reward = step.GetReward();
  NPONonCashTransactionEvent{failed,
                             _chain.id,
                             _chain.name,
                             _chain.type,
                             step.id,
                             step.visual.title,
                             step.type,
                             reward ? reward->ToString() : "",
                             reward ? reward->hashId : "",
                             price ? price->type : "",
                             cost,
                             {std::nullopt, StepNumber(step), PriceType(step)}}
      .Track();
}

void ChainedOfferTracking::AddOanClickedFeatureParams(const IFeature& step) const {
  const Offers::Reward* reward = step.GetReward();
  AddOANSessionContextParameter("feature_id", step.id);
  AddOANSessionContextParameter("feature_type", step.type);
  // A step without a reward writes empty text, which replaces the reward of a step tapped earlier.
  AddOANSessionContextParameter("reward_name", reward ? reward->ToString() : "");
  AddOANSessionContextParameter("reward_id", reward ? reward->hashId : "");
  AddOANSessionContextParameter("offer_step_number", StepNumber(step));
}

void ChainedOfferTracking::RemoveOanClickedFeatureParams() const {
  for (const char* key : {"feature_id", "feature_type", "reward_name", "reward_id"})
    AddOANSessionContextParameter(key, std::string());
}
