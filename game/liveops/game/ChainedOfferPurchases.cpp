#include "game/liveops/game/ChainedOfferPurchases.h"

#include "engine/log/Log.h"
#include "game/data/DataManager.h"
#include "game/data/records/EconomyRecords.h"
#include "game/items/ItemNames.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/items/transactions/TransactionLocation.h"

namespace {

std::optional<ItemNames> ItemOf(const std::string& name) { return engine::json::EnumFromString<ItemNames>(name); }

}  // namespace

bool ChainedOfferPurchases::RecordPendingStep(const std::string& offerKey, PendingStep step) {
  for (const PendingStepReward& reward : step.Rewards) {
    if (ItemOf(reward.Item) && reward.Amount >= 0) continue;
    engine::Log::Error("The chained offer " + offerKey + " grants " + std::to_string(reward.Amount) + " of \"" +
                       reward.Item + "\", which the game cannot grant; its step is not sold.");
    return false;
  }
  DataManager* data = _data();
  auto* save = data ? data->GetData<LiveOpsSave>() : nullptr;
  if (!save) {
    engine::Log::Error("No live-ops record is loaded; the chained offer " + offerKey + " is not sold.");
    return false;
  }
  auto found = save->Offers.find(offerKey);
  std::optional<ChainedOfferSave> state =
      found == save->Offers.end() ? ChainedOfferSave() : ChainedOfferSave::From(found->second);
  if (!state) {
    engine::Log::Error("The live-ops state " + offerKey + " is not a chained offer's; it is left as it is.");
    return false;
  }
  if (state->IsCompleted || state->CurrentStepIndex != step.StepIndex) {
    engine::Log::Error("The step " + std::to_string(step.StepIndex) + " of the chained offer " + offerKey +
                       " is not its current step; it is not sold.");
    return false;
  }
  state->Pending = std::move(step);
  state->WriteTo(save->Offers[offerKey]);
  if (data->CommitNow(*save)) return true;
  engine::Log::Error("The purchase of a step of the chained offer " + offerKey + " could not be recorded.");
  return false;
}

std::optional<std::string> ChainedOfferPurchases::FindPending(const std::string& productId) const {
  DataManager* data = _data();
  const auto* save = data ? data->GetData<LiveOpsSave>() : nullptr;
  if (!save) return std::nullopt;
  for (const auto& [key, stored] : save->Offers) {
    std::optional<ChainedOfferSave> state = ChainedOfferSave::From(stored);
    if (state && state->Pending && state->Pending->ProductId == productId) return key;
  }
  return std::nullopt;
}

bool ChainedOfferPurchases::Knows(const engine::StoreReceipt& receipt) const {
  return FindPending(receipt.ProductId).has_value();
}

std::vector<RewardData> ChainedOfferPurchases::Apply(const engine::StoreReceipt& receipt, RewardSystem& rewards) {
  std::vector<RewardData> granted;
  const std::optional<std::string> key = FindPending(receipt.ProductId);
  if (!key) return granted;
  auto* save = _data()->GetData<LiveOpsSave>();
  engine::json::Json& stored = save->Offers[*key];
  ChainedOfferSave state = *ChainedOfferSave::From(stored);
  const PendingStep step = std::move(*state.Pending);
  state.Pending.reset();
  // Written before the grant: a grant that throws half-way is committed as it stands, never repeated.
  if (!state.IsCompleted && state.CurrentStepIndex == step.StepIndex) {
    state.CurrentStepIndex = step.StepIndex + 1;
    if (state.CurrentStepIndex >= step.StepCount) {
      state.IsCompleted = true;
      state.CurrentStepIndex = step.StepCount;
    }
  }
  state.WriteTo(stored);
  save->Save();
  for (const PendingStepReward& reward : step.Rewards) {
    const std::optional<ItemNames> item = ItemOf(reward.Item);
    if (!item) continue;  // refused when recorded
    std::vector<RewardData> claimed = rewards.Claim(*item, reward.Amount, TransactionLocation::ChainedOffer);
    granted.insert(granted.end(), claimed.begin(), claimed.end());
  }
  return granted;
}
