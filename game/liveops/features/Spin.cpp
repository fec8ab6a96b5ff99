/*
 * Runs a prize wheel: draws a reward by weight, takes payment for the spin or for a reroll, and
 * keeps the drawn index, reroll count and used flag in preferences under the wheel's id. SpinWheel
 * draws first; a PAY_FIRST wheel then buys the drawn reward and completes when that transaction
 * succeeds, while other wheels complete at once. A reroll is paid by a transaction without
 * rewards, which LinkTransaction routes to OnRerollCompleted for a new draw. A SpinSet groups
 * wheels and takes its price from the selected one.
 */
#include "game/liveops/features/Spin.h"

#include <limits>
#include <numeric>
#include <random>

#include "engine/io/Preferences.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/liveops/commerce/TransactionRegistry.h"
#include "game/liveops/features/FeatureStatus.h"

namespace Prefs = engine::Preferences;

namespace {

engine::SeededRandom& WheelGenerator() {
  static engine::SeededRandom generator(std::random_device{}());
  return generator;
}

// Summed in 64 bits, so large weights cannot overflow before the callers check the total against
// the 32-bit range.
int64_t Total(const std::vector<int32_t>& weights) { return std::accumulate(weights.begin(), weights.end(), int64_t{0}); }

}  // namespace

Spin::Spin() : drawMode(OrvaneLiveSettings::Load().drawMode) {
  draw = [](int32_t bound) { return WheelGenerator().Range(0, bound); };
  // Subscribed first, so it runs before the conditions hear a status.
  _ownStatus = statusChanged.Subscribe([this](const std::string& status, IFeature*) {
    if (status == FeatureStatus::PurchaseFailed) SetStatus(FeatureStatus::Idle);
  });
}

// Walks the running sum until it passes the drawn number. Weights 50, 30 and 20 give index 0 for 0
// to 49, 1 for 50 to 79 and 2 for 80 to 99; a weight of 0 is never picked. Gives -1 when the total
// is not positive or exceeds 32 bits.
int32_t Spin::DrawIndex(const std::vector<int32_t>& weights) const {
  const int64_t total = Total(weights);
  if (total <= 0 || total > std::numeric_limits<int32_t>::max()) return -1;
  // `draw` has to return a number from 0 to the total less one; the total itself would match no
  // entry.
  const int32_t r = draw(static_cast<int32_t>(total));
  int64_t running = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    running += weights[i];
    if (running > r) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t Spin::DrawWithReplacement() const {
  const int32_t index = DrawIndex(probabilities);
  if (index < 0) engine::Log::Error("Failed to select a reward. Check the probabilities list.");
  return index;
}

int32_t Spin::DrawWithoutRepeat() const {
  const int32_t previous = RewardIndex();
  if (previous < 0 || previous >= static_cast<int32_t>(probabilities.size())) return DrawWithReplacement();
  std::vector<int32_t> others = probabilities;
  others.erase(others.begin() + previous);
  // When no other entry has any weight, repeating the previous reward is the only possible result.
  if (others.empty() || Total(others) == 0) return previous;
  const int32_t j = DrawIndex(others);
  if (j < 0) return previous;
  // Maps back to the full list. With previous 1 removed from 50, 30 and 20, the draw runs over 50
  // and 20: index 0 stays 0, index 1 becomes 2.
  return j < previous ? j : j + 1;
}

int32_t Spin::DrawByMode() const {
  return drawMode == DrawMode::NoReplacement ? DrawWithoutRepeat() : DrawWithReplacement();
}

void Spin::SpinWheel() {
  // Drawn before any payment, because Purchase needs a drawn reward to sell.
  SetRewardIndex(DrawByMode());
  if (spinType == SpinType::PAY_FIRST) {
    Purchase();
    return;
  }
  CompleteSpin();
}

void Spin::Purchase() {
  if (RewardObtained()) {
    Feature::Purchase();
    return;
  }
  engine::Log::Error("OrvaneLive: wheel " + id + " has drawn no reward to buy.");
  SetStatus(FeatureStatus::PurchaseStarted);
  // The failure is announced after the start, and the constructor's handler then sets the wheel
  // back to Idle.
  SetStatus(FeatureStatus::PurchaseFailed);
}

void Spin::CompleteSpin() {
  SetSpinUsed(true);
  SetStatus(SpinStatus::SpinCompleted);
}

void Spin::Reroll() {
  if (rerollLimit <= 0 || RerollCount() >= rerollLimit) {
    engine::Log::Warning("OrvaneLive: wheel " + id + " has no reroll left today.");
    return;
  }
  std::shared_ptr<Transaction> transaction;
  try {
    // The empty reward is what marks this transaction as a reroll for LinkTransaction.
    transaction = std::make_shared<Transaction>(id, rerollPrice, Offers::Reward::Empty());
  } catch (const std::exception& e) {
    engine::Log::Error("OrvaneLive: wheel " + id + " cannot be rerolled: " + e.what());
    return;
  }
  // Linked before the start, so that a completion raised during Start is still heard.
  LinkTransaction(transaction);
  SetStatus(SpinStatus::RerollStarted);
  TransactionRegistry::Start(transaction);
}

void Spin::OnRerollCompleted(bool succeeded) {
  _rerollSubscription.Reset();
  if (!succeeded) {
    SetStatus(SpinStatus::RerollFailed);
    return;
  }
  SetStatus(SpinStatus::RerollPurchased);
  const int32_t count = RerollCount() + 1;
  _rerollCount = count;
  Prefs::SetInt("rerollCount" + id, count);
  Prefs::SaveInBackground();
  // With a limit of 3, the third paid reroll announces the limit and still gets its draw and its
  // completion below.
  if (count == rerollLimit) SetStatus(SpinStatus::SpinLimitedReached);
  SetRewardIndex(DrawByMode());
  CompleteSpin();
}

void Spin::ResetRerollCount() {
  SetSpinUsed(false);
  // -1 stands for no drawn reward, so RewardObtained gives null until the next spin.
  SetRewardIndex(-1);
  _rerollCount = 0;
  Prefs::SetInt("rerollCount" + id, 0);
  Prefs::SaveInBackground();
}

const Offers::Reward* Spin::RewardObtained() const {
  const int32_t index = RewardIndex();
  // The index may come from an earlier run whose reward list was longer, so it is checked against
  // the present one.
  if (index < 0 || index >= static_cast<int32_t>(rewards.size())) return nullptr;
  return &rewards[static_cast<size_t>(index)];
}

int32_t Spin::RewardIndex() const {
  // Read on first use rather than in the constructor, where the id that forms the key is not set
  // yet.
  if (!_rewardIndex) _rewardIndex = Prefs::GetInt("rewardIndex" + id, -1);
  return *_rewardIndex;
}

void Spin::SetRewardIndex(int32_t index) {
  _rewardIndex = index;
  Prefs::SetInt("rewardIndex" + id, index);
  Prefs::SaveInBackground();
}

int32_t Spin::RerollCount() const {
  if (!_rerollCount) _rerollCount = Prefs::GetInt("rerollCount" + id, 0);
  return *_rerollCount;
}

bool Spin::SpinUsed() const {
  if (!_spinUsed) _spinUsed = Prefs::GetInt("spinUsed" + id, 0) == 1;
  return _spinUsed;
}

void Spin::SetSpinUsed(bool used) {
  _spinUsed = used;
  Prefs::SetInt("spinUsed" + id, used ? 1 : 0);
  Prefs::SaveInBackground();
}

std::vector<const Offers::Reward*> Spin::GetRewards() const {
  std::vector<const Offers::Reward*> all;
  for (const Offers::Reward& reward : rewards) all.push_back(&reward);
  return all;
}

// Lists the items of all rewards, drawn or not, so NonConsumableCondition refuses the wheel once
// any non-consumable on it is owned.
std::vector<ItemToQuantity> Spin::GetAllFeatureItems() const {
  std::vector<ItemToQuantity> items;
  for (const Offers::Reward& reward : rewards) items.insert(items.end(), reward.items.begin(), reward.items.end());
  return items;
}

void Spin::SetupItems(const std::vector<Offers::Item>& items) {
  for (Offers::Reward& reward : rewards) reward.SetupItems(items);
}

ContextParameters Spin::GetContextParameters() const {
  ContextParameters parameters = Feature::GetContextParameters();
  parameters["feature_id"] = id;
  parameters["feature_type"] = type;
  return parameters;
}

void Spin::LinkTransaction(const std::shared_ptr<Transaction>& transaction) {
  if (!transaction->Rewards().empty()) {
    Feature::LinkTransaction(transaction);
    return;
  }
  _rerollSubscription = transaction->transactionCompleted.Subscribe(
      [this](Transaction&, bool succeeded) { OnRerollCompleted(succeeded); });
}

void Spin::OnTransactionCompleted(Transaction& transaction, bool succeeded) {
  Feature::OnTransactionCompleted(transaction, succeeded);
  // Other spin types were already completed by SpinWheel, so completing them here would announce
  // it twice.
  if (succeeded && spinType == SpinType::PAY_FIRST) CompleteSpin();
}

bool Spin::ShouldDisplayBadges() { return visual.displayMenuBadge && CanUseBadge(ConditionFlags::Spin); }

// Checks what DrawIndex relies on. The sizes must match because an index drawn from the
// probabilities is used on the rewards, and a negative weight would make the running sum fall.
bool Spin::AreRewardsValid() const {
  if (rewards.empty() || rewards.size() != probabilities.size()) return false;
  for (int32_t weight : probabilities)
    if (weight < 0) return false;
  const int64_t total = Total(probabilities);
  if (total <= 0 || total > std::numeric_limits<int32_t>::max()) return false;
  for (const Offers::Reward& reward : rewards)
    for (const ItemToQuantity& entry : reward.items)
      if (entry.quantity < 0) return false;
  return true;
}

// Null until a wheel is selected, so callers must expect no price.
std::shared_ptr<IPrice> SpinSet::GetPrice() const { return SelectedFeature ? SelectedFeature->GetPrice() : nullptr; }

std::vector<ItemToQuantity> SpinSet::GetAllFeatureItems() const {
  std::vector<ItemToQuantity> items;
  for (const auto& wheel : Features)
    if (const Offers::Reward* reward = wheel->GetReward())
      items.insert(items.end(), reward->items.begin(), reward->items.end());
  return items;
}

void SpinSet::SetupItems(const std::vector<Offers::Item>& items) {
  for (const auto& wheel : Features) wheel->SetupItems(items);
}

void SpinSet::Purchase() {
  SetStatus(FeatureStatus::PurchaseStarted);
  engine::Log::Warning("OrvaneLive: the wheel set " + id + " sells nothing of its own.");
}
