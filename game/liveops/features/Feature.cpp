/*
 * Runs an offer's life as a sequence of statuses: a trigger leads through the conditions to
 * "Triggered" or "Idle", and a purchase leads through a transaction to a rewarded or failed
 * status. SetStatus is the one gate for these changes, and conditions and other listeners react to
 * what it announces. A FeatureSet adds steps, each a feature with its own status, and passes
 * price, reward and purchase on to the selected step, or uses one combined reward when all are
 * bought together. The selected step, or the buy-all flag, must therefore be set before a
 * transaction is built.
 */
#include "game/liveops/features/Feature.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/log/Log.h"
#include "game/liveops/commerce/NonConsumablesHelper.h"
#include "game/liveops/commerce/TransactionRegistry.h"
#include "game/liveops/features/FeatureStatus.h"

Feature::Feature() : _status(FeatureStatus::Idle) {}

// The outermost call drains the queue; a call made by a handler only adds to it and returns, so
// Status() does not yet show the new value there. If a handler of A sets B, every handler hears A
// before any hears B.
void Feature::SetStatus(std::string_view status) {
  // The comparison is with the status now current, not with the last one queued.
  if (status.empty() || status == _status) return;
  _pending.emplace_back(status);
  if (_processing) return;
  _processing = true;
  while (!_pending.empty()) {
    _status = std::move(_pending.front());
    _pending.pop_front();
    // A copy: a handler may set the next status while this one is announced.
    const std::string announced = _status;
    // The loop reads its members again after this call, so no handler may destroy the feature.
    statusChanged.Invoke(announced, this);
  }
  _processing = false;
}

// Changes only the bytes A to Z, whatever the locale: "LevelEnd" becomes "levelend", and the bytes
// of a UTF-8 letter stay whole.
std::string LowerTrigger(std::string_view trigger) {
  std::string lower(trigger);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// Only the feature's own triggers are lowered here, so an argument with a capital, such as "Shop",
// matches nothing.
bool Feature::HasTrigger(std::string_view trigger) const {
  return std::any_of(triggers.begin(), triggers.end(), [&](const std::string& t) { return LowerTrigger(t) == trigger; });
}

bool Feature::TryTrigger(const std::string& trigger, bool forceTrigger) {
  if (_status == FeatureStatus::InQueue || _status == FeatureStatus::Shown) return false;
  if (!forceTrigger && !HasTrigger(trigger)) return false;
  // Set before any status is announced, so handlers can read which trigger is being tried.
  LastTrigger = trigger;
  SetStatus(FeatureStatus::TryTrigger);
  if (forceTrigger) {
    SetStatus(FeatureStatus::Triggered);
    return true;
  }
  // Asked after "TryTrigger" has been set, so unless this runs inside an announcement, the
  // conditions have heard that status before they answer.
  const bool usable = CanUse();
  SetStatus(usable ? FeatureStatus::Triggered : FeatureStatus::Idle);
  return usable;
}

// The status goes out before the handlers are dropped, since it could reach none of them
// afterwards. The conditions stay in the list but hear no further status.
void Feature::InvalidateFeature() {
  SetStatus(FeatureStatus::InvalidData);
  statusChanged.Clear();
  _conditionSubscriptions.clear();
}

bool Feature::IsDataValid() const {
  const auto price = GetPrice();
  return !triggers.empty() && price && price->IsValid() && AreRewardsValid();
}

// A quantity of 0 is accepted; one negative quantity refuses the whole reward.
bool Feature::AreRewardsValid() const {
  const Offers::Reward* reward = GetReward();
  return reward && !reward->items.empty() &&
         std::none_of(reward->items.begin(), reward->items.end(), [](const ItemToQuantity& e) { return e.quantity < 0; });
}

bool Feature::ShouldDisplayBadges() {
  return visual.displayMenuBadge && CanUse(ConditionFlags::Frequency);
}

// Adds frequency to what the caller ignores: Purchase (4) becomes 6, so neither kind can hide the
// badge.
bool Feature::CanUseBadge(ConditionFlags ignoreFlags) { return CanUse(ignoreFlags | ConditionFlags::Frequency); }

ContextParameters Feature::GetContextParameters() const {
  const Offers::Reward* reward = GetReward();
  return {{"offer_id", id},
          {"offer_name", name},
          {"offer_type", type},
          {"reward_name", reward ? reward->ToString() : ""},
          {"reward_id", reward ? reward->hashId : ""}};
}

bool Feature::AddCondition(std::shared_ptr<Offers::ICondition> condition) {
  // The raw pointer is taken before the move empties `condition`. It may be null here, but a null
  // is refused by the base call before it is used.
  Offers::ICondition* added = condition.get();
  if (!Conditionnal::AddCondition(std::move(condition))) return false;
  // Linked before it subscribes, so a status never reaches a condition that has no keys yet.
  added->LinkToId(id);
  _conditionSubscriptions[added] = statusChanged.Subscribe(
      [added](const std::string& status, IFeature* feature) { added->OnStatusChanged(status, feature); });
  return true;
}

void Feature::RemoveCondition(const Offers::ICondition* condition) {
  // The subscription's handler holds a raw pointer to the condition, so it must go before the list
  // gives up what may be the last owner.
  _conditionSubscriptions.erase(condition);
  Conditionnal::RemoveCondition(condition);
}

std::shared_ptr<Transaction> Feature::ToTransaction() {
  const Offers::Reward* reward = GetReward();
  return std::make_shared<Transaction>(id, GetPrice(), reward ? *reward : Offers::Reward::Empty());
}

// One subscription is held at a time: linking another transaction takes the place of the earlier
// one.
void Feature::LinkTransaction(const std::shared_ptr<Transaction>& transaction) {
  _transactionSubscription = transaction->transactionCompleted.Subscribe(
      [this](Transaction& t, bool succeeded) { OnTransactionCompleted(t, succeeded); });
}

bool Feature::StartTransaction() {
  std::shared_ptr<Transaction> transaction;
  try {
    transaction = ToTransaction();
  } catch (const std::exception& e) {
    engine::Log::Error("OrvaneLive: feature " + id + " cannot be bought: " + e.what());
    return false;
  }
  // Linked before the start, so a transaction that completes within Start is still heard.
  LinkTransaction(transaction);
  TransactionRegistry::Start(transaction);
  return true;
}

void Feature::Purchase() {
  SetStatus(FeatureStatus::PurchaseStarted);
  if (!StartTransaction()) SetStatus(FeatureStatus::PurchaseFailed);
}

void Feature::OnTransactionCompleted(Transaction&, bool succeeded) {
  SetStatus(succeeded ? FeatureStatus::PurchaseRewarded : FeatureStatus::PurchaseFailed);
}

void Offer::SetupItems(const std::vector<Offers::Item>& items) { reward.SetupItems(items); }

ContextParameters Offer::GetContextParameters() const {
  ContextParameters parameters = Feature::GetContextParameters();
  parameters["feature_id"] = id;
  parameters["feature_type"] = type;
  return parameters;
}

bool FeatureSet::IsDataValid() const {
  // A chain of no step has no prize and no progress to show.
  if (type == "NPO" && Features.empty()) return false;
  // A step's id keys its purchases and counters: two steps of one id would share them.
  for (size_t i = 0; i < Features.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (Features[i]->id == Features[j]->id) {
        engine::Log::Error("OrvaneLive: the feature " + id + " has two sub-features of id " + Features[i]->id +
                           "; it is invalid data.");
        return false;
      }
  // The base check is not used, because a set's own price and reward are null until a step is
  // selected; the steps are checked instead.
  return !triggers.empty() && IsBuyAllPriceValid() &&
         std::all_of(Features.begin(), Features.end(), [](const auto& step) { return step->IsDataValid(); });
}

void FeatureSet::SetupItems(const std::vector<Offers::Item>& items) {
  for (const auto& step : Features) step->SetupItems(items);
}

std::shared_ptr<Transaction> FeatureSet::ToTransaction() {
  // The dereference relies on PurchaseAllFeatures, which raises the flag only once the combined
  // reward exists.
  if (_isBuyAll) return std::make_shared<Transaction>(id, buyAllPrice, *CombineFeaturesRewards());
  const Offers::Reward* reward = GetReward();
  return std::make_shared<Transaction>(SelectedFeature ? SelectedFeature->id : id, GetPrice(),
                                       reward ? *reward : Offers::Reward::Empty());
}

void FeatureSet::Purchase() {
  // Cleared first, so that GetReward and ToTransaction turn back to the selected step after an
  // earlier buy-all.
  _isBuyAll = false;
  if (!SelectedFeature) {
    engine::Log::Error("Could not purchase NPO feature set \"" + name +
                       "\" because no feature is selected. Please fill in the \"SelectedFeature\" field before "
                       "calling this method.");
    return;
  }
  // The step changes before the set, so a handler of the set's status finds the step already up to
  // date.
  SelectedFeature->SetStatus(FeatureStatus::PurchaseStarted);
  SetStatus(FeatureStatus::PurchaseStarted);
  if (StartTransaction()) return;
  SelectedFeature->SetStatus(FeatureStatus::PurchaseFailed);
  SetStatus(FeatureSetStatus::SubFeaturePurchaseFailed);
}

void FeatureSet::PurchaseAllFeatures() {
  if (!buyAllPrice) {
    engine::Log::Warning("Could not buy all the features of the set " + name +
                         " because there is no price defined for that.");
    return;
  }
  if (!CombineFeaturesRewards()) return;
  // Raised before the status is set, so handlers of "PurchaseStarted" already get the combined
  // reward from GetReward.
  _isBuyAll = true;
  SetStatus(FeatureStatus::PurchaseStarted);
  if (!StartTransaction()) SetStatus(FeatureSetStatus::SubFeaturePurchaseFailed);
}

// Merges by item id: 100 of an item in one step and 50 in another give one entry of 150. The
// result is kept as the rewards stand at the first call, so the items must be set up before it;
// later changes to a step are not seen.
const Offers::Reward* FeatureSet::CombineFeaturesRewards() {
  if (_combinedReward) return &*_combinedReward;
  if (Features.empty()) {
    engine::Log::Warning("No features available to combine rewards");
    return nullptr;
  }
  Offers::Reward combined;
  combined.hashId = "BuyAll_" + id;
  for (const auto& step : Features) {
    // Added in 64 bits, so 2,000,000,000 twice makes 4,000,000,000 without overflow and is then
    // cut to 2,147,483,647.
    const Offers::Reward* reward = step->GetReward();
    if (!reward) continue;
    for (const ItemToQuantity& entry : reward->items) {
      auto same = std::find_if(combined.items.begin(), combined.items.end(),
                               [&](const ItemToQuantity& e) { return e.itemId == entry.itemId; });
      if (same == combined.items.end()) {
        combined.items.push_back({entry.itemId, entry.quantity, "", entry.item});
      } else if (!NonConsumablesHelper::IsItemNonConsumable(same->item ? &*same->item : nullptr)) {
        // Quantities come from the document: their sum stops at the largest one an entry holds.
        same->quantity = static_cast<int32_t>(std::min<int64_t>(int64_t{same->quantity} + entry.quantity,
                                                                std::numeric_limits<int32_t>::max()));
      }
    }
  }
  _combinedReward = std::move(combined);
  return &*_combinedReward;
}

void FeatureSet::OnTransactionCompleted(Transaction&, bool succeeded) {
  // Dropped before the statuses go out: a handler may start the next purchase, and a reset after
  // that would drop the new subscription instead.
  _transactionSubscription.Reset();
  if (SelectedFeature)
    SelectedFeature->SetStatus(succeeded ? FeatureStatus::PurchaseRewarded : FeatureStatus::PurchaseFailed);
  SetStatus(succeeded ? FeatureSetStatus::SubFeaturePurchaseSuccess : FeatureSetStatus::SubFeaturePurchaseFailed);
}

// Stays the selected step's price even during a buy-all; ToTransaction takes buyAllPrice directly.
std::shared_ptr<IPrice> FeatureSet::GetPrice() const { return SelectedFeature ? SelectedFeature->GetPrice() : nullptr; }

const Offers::Reward* FeatureSet::GetReward() const {
  if (_isBuyAll && _combinedReward) return &*_combinedReward;
  return SelectedFeature ? SelectedFeature->GetReward() : nullptr;
}

std::vector<const Offers::Reward*> FeatureSet::GetRewards() const {
  std::vector<const Offers::Reward*> rewards;
  for (const auto& step : Features) {
    auto own = step->GetRewards();
    rewards.insert(rewards.end(), own.begin(), own.end());
  }
  return rewards;
}

// Items are listed step by step and not merged, so one item may appear several times.
std::vector<ItemToQuantity> FeatureSet::GetAllFeatureItems() const {
  std::vector<ItemToQuantity> items;
  for (const auto& step : Features)
    if (const Offers::Reward* reward = step->GetReward()) items.insert(items.end(), reward->items.begin(), reward->items.end());
  return items;
}

// Replaces whatever triggers the steps had. It must run before IsDataValid, which refuses a step
// without a trigger.
void NPO::Initialize() {
  for (const auto& step : Features) step->triggers = triggers;
}

void NPO::PurchaseAllFeatures() {
  if (isEndless) {
    engine::Log::Warning("Try to BuyAll an endless chained offer. That's not possible.");
    return;
  }
  FeatureSet::PurchaseAllFeatures();
}

// An endless chain that carries a buy-all price is invalid data, even when the price itself is
// valid.
bool NPO::IsBuyAllPriceValid() const { return !(isEndless && buyAllPrice) && FeatureSet::IsBuyAllPriceValid(); }

// The "offer_" entries for id, name and type describe the set, while the "feature_" entries
// describe the selected step and are empty when there is none.
ContextParameters NPO::GetContextParameters() const {
  ContextParameters parameters = Feature::GetContextParameters();
  parameters["feature_id"] = SelectedFeature ? SelectedFeature->id : "";
  parameters["feature_type"] = SelectedFeature ? SelectedFeature->type : "";
  parameters["feature_name"] = SelectedFeature ? SelectedFeature->visual.title : "";
  return parameters;
}
