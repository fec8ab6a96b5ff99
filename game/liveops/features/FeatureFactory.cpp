/*
 * Turns a document record into the live feature of its kind. ToFeature picks the kind by the
 * record's dynamic type, copies what belongs to that kind and lets CopyCommon add the shared
 * members and the conditions. Sets recurse: ToNPO calls ToFeature again for its steps, and a wheel
 * set builds its wheels through ToSpin. The id has to be in place before conditions are added,
 * because their stored state is keyed by it.
 */
#include "game/liveops/features/FeatureFactory.h"

#include "engine/log/Log.h"
#include "game/liveops/features/PurchaseConditions.h"
#include "game/liveops/features/Spin.h"
#include "game/liveops/features/SpinConditions.h"

namespace FeatureFactory {
namespace {

void CopyCommon(const ServerFeature& record, Feature& feature) {
  feature.id = record.id;
  feature.name = record.name;
  feature.triggers = record.triggers;
  feature.multiplier = record.multiplier;
  feature.campaign = record.campaign;
  feature.type = record.type;
  feature.visual = record.Visual();
  if (!record.offerConditions) return;
  Conditionnal conditions;
  conditions.ToConditions(*record.offerConditions, EntityType::Feature);
  // Added through the feature, so each is linked to its id and hears its statuses.
  for (auto& condition : conditions.conditions) feature.AddCondition(std::move(condition));
}

std::unique_ptr<IFeature> ToNPO(const std::shared_ptr<ServerNPO>& record) {
  auto set = std::make_unique<NPO>();
  set->serverNPO = record;
  set->onePurchaseOnly = record->onePurchaseOnly;
  set->isChained = record->isChained;
  set->isEndless = record->isEndless;
  for (const auto& sub : record->Features)
    if (auto step = ToFeature(sub)) set->Features.push_back(std::move(step));
  set->buyAllPrice = record->buyAllPrice;
  CopyCommon(*record, *set);
  // A chain's cool-down starts when the whole chain is done, not at each step.
  if (auto* purchase = set->GetCondition<PurchaseConditions>()) {
    // Read before the removal, which may drop the last reference to the condition. The replacement
    // carries only the hours; a purchase limit would have no effect here, since a Feature holder's
    // purchases are not counted.
    const int32_t hours = purchase->cooldownAfterPurchaseInHours;
    set->RemoveCondition(purchase);
    set->AddCondition(std::make_shared<NPOPurchaseConditions>(EntityType::Feature, hours));
  }
  for (size_t i = 0; i < set->Features.size(); ++i) {
    IFeature& step = *set->Features[i];
    if (!step.id.empty()) continue;
    // The position among the steps that were built keeps equal titles apart: a third step titled
    // "Pack" becomes "Pack2". A step left out as unknown shifts the numbers after it.
    step.id = step.visual.title + std::to_string(i);
    // Its conditions were linked to the empty id, which every unnamed step shares.
    for (const auto& condition : step.conditions) condition->LinkToId(step.id);
  }
  // Last, once the steps have their ids and the set its final conditions.
  set->Initialize();
  return set;
}

std::unique_ptr<Spin> ToSpin(const ServerSpin& record) {
  auto wheel = std::make_unique<Spin>();
  wheel->probabilities = record.probabilities;
  wheel->rewards = record.rewards;
  wheel->spinType = record.spinType;
  wheel->spinPrice = record.spinPrice;
  wheel->rerollPrice = record.rerollPrice;
  wheel->rerollLimit = record.rerollLimit;
  CopyCommon(record, *wheel);
  auto limit = std::make_shared<SpinConditions>(EntityType::Feature);
  Spin* owner = wheel.get();
  // Subscribed before the move below empties `limit`. The subscription is kept in the wheel
  // itself, so the plain pointer it captures is not meant to outlive it.
  wheel->rerollLimitOver = limit->cooldownOver.Subscribe([owner] { owner->ResetRerollCount(); });
  wheel->AddCondition(std::move(limit));
  return wheel;
}

}  // namespace

std::unique_ptr<IFeature> ToFeature(const std::shared_ptr<ServerFeature>& record) {
  if (auto offerRecord = std::dynamic_pointer_cast<ServerOffer>(record)) {
    auto offer = std::make_unique<Offer>();
    offer->reward = offerRecord->reward;
    offer->price = offerRecord->price;
    offer->tags = offerRecord->tags;
    CopyCommon(*offerRecord, *offer);
    return offer;
  }
  if (auto setRecord = std::dynamic_pointer_cast<ServerNPO>(record)) return ToNPO(setRecord);
  if (auto wheelRecord = std::dynamic_pointer_cast<ServerSpin>(record)) return ToSpin(*wheelRecord);
  if (auto wheelsRecord = std::dynamic_pointer_cast<ServerSpinSet>(record)) {
    auto wheels = std::make_unique<SpinSet>();
    CopyCommon(*wheelsRecord, *wheels);
    for (const auto& wheel : wheelsRecord->Features)
      if (wheel) wheels->Features.push_back(ToSpin(*wheel));
    return wheels;
  }
  engine::Log::Warning("OrvaneLive: feature " + record->id + " of type " + record->type + " is not known; left out.");
  return nullptr;
}

}  // namespace FeatureFactory
