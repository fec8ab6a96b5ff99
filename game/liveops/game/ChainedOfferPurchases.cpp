/*
 * Sells and grants the steps of chained offers against the state kept in the live-ops record. A
 * purchase is checked by StateToBuy, and a grant ends in Settle, which moves the offer on, saves
 * it and claims the rewards. Store steps take two calls, RecordPendingStep before the store is
 * asked and Apply on delivery; free, currency and video steps settle in one. The paths differ in
 * who commits: GrantStep does it itself, while GrantVideoStep and Apply leave it to their caller.
 */
#include "game/liveops/game/ChainedOfferPurchases.h"

#include "engine/log/Log.h"
#include "game/data/DataManager.h"
#include "game/data/records/AdsSave.h"
#include "game/data/records/EconomyRecords.h"
#include "game/data/records/ItemNames.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/items/transactions/TransactionPlatform.h"
#include "game/data/records/TransactionLocation.h"
#include "game/liveops/game/ChainedOfferUtility.h"
#include "game/liveops/game/LiveOpsManager.h"

namespace {

// The members of a video intent's subject.
constexpr const char* kVideoOffer = "Offer";
constexpr const char* kVideoStep = "Step";

std::optional<ItemNames> ItemOf(const std::string& name) { return engine::json::EnumFromString<ItemNames>(name); }

// The offer's state when `step` may be bought now, else none (logged): a step
// granting what the game cannot grant, a state of another kind, a step that
// is not the current one.
std::optional<ChainedOfferSave> StateToBuy(const LiveOpsSave& save, const std::string& offerKey,
                                           const PendingStep& step) {
  // Checked first so that a step is refused as a whole: one good reward beside one of amount -1
  // sells nothing. An amount of 0 passes.
  for (const PendingStepReward& reward : step.Rewards) {
    if (ItemOf(reward.Item) && reward.Amount >= 0) continue;
    engine::Log::Error("The chained offer " + offerKey + " grants " + std::to_string(reward.Amount) + " of \"" +
                       reward.Item + "\", which the game cannot grant; its step is not sold.");
    return std::nullopt;
  }
  // An offer without an entry starts from a default state. An entry that does not read gives none
  // instead, so another kind of state is not overwritten.
  auto found = save.Offers.find(offerKey);
  std::optional<ChainedOfferSave> state =
      found == save.Offers.end() ? ChainedOfferSave() : ChainedOfferSave::From(found->second);
  if (!state) {
    engine::Log::Error("The live-ops state " + offerKey + " is not a chained offer's; it is left as it is.");
    return std::nullopt;
  }
  // Both directions are refused: with the offer at step 2, neither step 1 nor step 3 can be
  // bought.
  if (state->IsCompleted || state->CurrentStepIndex != step.StepIndex) {
    engine::Log::Error("The step " + std::to_string(step.StepIndex) + " of the chained offer " + offerKey +
                       " is not its current step; it is not sold.");
    return std::nullopt;
  }
  return state;
}

// Moves the offer on from the bought step (only from it: a replay moves
// nothing), completing it at the last, then grants the step's rewards. The
// state is written before the grant, so a step is never granted twice. The
// caller commits.
std::vector<RewardData> Settle(LiveOpsSave& save, const std::string& offerKey, ChainedOfferSave state,
                               const PendingStep& step, RewardSystem& rewards) {
  // Dropped in the same write that moves the offer on, so FindPending no longer matches this
  // record for a second receipt of the product.
  state.Pending.reset();
  if (!state.IsCompleted && state.CurrentStepIndex == step.StepIndex) {
    state.CurrentStepIndex = step.StepIndex + 1;
    // With 5 steps, buying step 3 moves the index to 4 and the offer goes on; buying step 4 gives
    // 5, which completes it and leaves the index one past the last step.
    if (state.CurrentStepIndex >= step.StepCount) {
      state.IsCompleted = true;
      state.CurrentStepIndex = step.StepCount;
    }
  }
  state.WriteTo(save.Offers[offerKey]);
  save.Save();
  std::vector<RewardData> granted;
  for (const PendingStepReward& reward : step.Rewards) {
    const std::optional<ItemNames> item = ItemOf(reward.Item);
    if (!item) continue;  // refused before it was bought
    // One reward that cannot be granted (an item the catalogue lacks) is
    // logged and skipped; the step's other rewards are still granted.
    try {
      std::vector<RewardData> claimed = rewards.Claim(*item, reward.Amount, TransactionLocation::ChainedOffer);
      granted.insert(granted.end(), claimed.begin(), claimed.end());
    } catch (const std::exception& e) {
      engine::Log::Error("The chained offer " + offerKey + " could not grant " + std::to_string(reward.Amount) + " " +
                         reward.Item + ": " + e.what());
    }
  }
  return granted;
}

// A source without a manager and a manager without the record end alike: logged, and null for the
// callers to refuse on.
LiveOpsSave* SaveOf(const ChainedOfferPurchases::DataSource& source, const std::string& offerKey) {
  DataManager* data = source();
  auto* save = data ? data->GetData<LiveOpsSave>() : nullptr;
  if (!save) engine::Log::Error("No live-ops record is loaded; the chained offer " + offerKey + " is not sold.");
  return save;
}

}  // namespace

// The manager is looked up at each call rather than kept, so this object can be built before one
// exists; until then there is no current step.
ChainedOfferPurchases::ChainedOfferPurchases(DataSource data)
    : _data(std::move(data)), _currentSteps([](const std::string& productId) -> std::optional<StoreStep> {
        LiveOpsManager* manager = LiveOpsManager::Instance();
        return manager ? ChainedOfferUtility::CurrentStoreStep(*manager, productId) : std::nullopt;
      }) {
  // Successes are left alone because Apply still needs the recorded step. The handler captures
  // this, so the subscription is held as a member.
  _storeFailures = TransactionPlatform::PurchaseConcluded().Subscribe([this](PurchaseConclusion& conclusion) {
    if (!conclusion.Success) ForgetPending(conclusion.ProductId);
  });
}

// The unchecked reads below rely on FindPending: a key comes back only when the record is loaded
// and its entry reads with a pending step. The step index is not touched, so the refused step
// stays current and can be bought again.
void ChainedOfferPurchases::ForgetPending(const std::string& productId) {
  const std::optional<std::string> key = FindPending(productId);
  if (!key) return;
  auto* save = _data()->GetData<LiveOpsSave>();
  std::optional<ChainedOfferSave> state = ChainedOfferSave::From(save->Offers[*key]);
  state->Pending.reset();
  state->WriteTo(save->Offers[*key]);
  if (!_data()->CommitNow(*save))
    engine::Log::Error("The refused purchase of a step of the chained offer " + *key + " could not be cleared.");
}

// The same check as RecordPendingStep makes, without writing anything.
bool ChainedOfferPurchases::CanBuy(const std::string& offerKey, const PendingStep& step) const {
  const LiveOpsSave* save = SaveOf(_data, offerKey);
  return save && StateToBuy(*save, offerKey, step).has_value();
}

bool ChainedOfferPurchases::RecordPendingStep(const std::string& offerKey, PendingStep step) {
  LiveOpsSave* save = SaveOf(_data, offerKey);
  if (!save) return false;
  std::optional<ChainedOfferSave> state = StateToBuy(*save, offerKey, step);
  if (!state) return false;
  // An offer holds one pending step, so recording again replaces it: two taps leave one record,
  // which the first delivery uses up.
  state->Pending = std::move(step);
  state->WriteTo(save->Offers[offerKey]);
  if (_data()->CommitNow(*save)) return true;
  engine::Log::Error("The purchase of a step of the chained offer " + offerKey + " could not be recorded.");
  return false;
}

// The event comes after Settle, so a listener that reads the saved state finds the offer already
// moved on. An empty list still means the step was settled; only none means it was refused.
std::optional<std::vector<RewardData>> ChainedOfferPurchases::SettleStep(const std::string& offerKey,
                                                                        const PendingStep& step, RewardSystem& rewards) {
  LiveOpsSave* save = SaveOf(_data, offerKey);
  if (!save) return std::nullopt;
  std::optional<ChainedOfferSave> state = StateToBuy(*save, offerKey, step);
  if (!state) return std::nullopt;
  std::vector<RewardData> granted = Settle(*save, offerKey, std::move(*state), step, rewards);
  StepSettled.Invoke(offerKey);
  return granted;
}

std::optional<std::vector<RewardData>> ChainedOfferPurchases::GrantStep(const std::string& offerKey,
                                                                       const PendingStep& step, RewardSystem& rewards) {
  // A refused step skips the commit. A failed commit still returns the rewards, as they were
  // already claimed in memory.
  std::optional<std::vector<RewardData>> granted = SettleStep(offerKey, step, rewards);
  // Kept in memory and queued when the commit fails: the records' next flush writes them.
  if (granted && !_data()->CommitNow())
    engine::Log::Error("The step of the chained offer " + offerKey + " could not be committed.");
  return granted;
}

// The whole step goes into the subject, its rewards and step count included, so the later grant
// does not have to look it up in the configuration.
RewardedIntent ChainedOfferPurchases::VideoIntent(const std::string& offerKey, const PendingStep& step) {
  RewardedIntent intent;
  intent.Placement = kVideoPlacement;
  intent.Location = static_cast<int32_t>(TransactionLocation::ChainedOffer);
  intent.Subject = {{kVideoOffer, offerKey}, {kVideoStep, step.ToJson()}};
  return intent;
}

// Reads back what VideoIntent wrote and checks the step again: an intent for step 2 that arrives
// when the offer stands at step 3 grants nothing.
bool ChainedOfferPurchases::GrantVideoStep(const RewardedIntent& intent, RewardSystem& rewards) {
  const engine::json::Json& subject = intent.Subject;
  // Only an object is searched; otherwise the end iterator stands for a missing offer, so one test
  // below covers both cases.
  auto offer = subject.is_object() ? subject.find(kVideoOffer) : subject.end();
  std::optional<PendingStep> step =
      subject.is_object() && subject.contains(kVideoStep) ? PendingStep::FromJson(subject[kVideoStep]) : std::nullopt;
  if (offer == subject.end() || !offer->is_string() || !step) {
    engine::Log::Error("A chained offer's rewarded video names no step it pays for: " +
                       engine::json::ShortText(subject));
    return false;
  }
  return SettleStep(offer->get<std::string>(), *step, rewards).has_value();
}

// Offers of other kinds share this map; From gives none for them and they are passed over.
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

std::optional<ChainedOfferPurchases::StoreStep> ChainedOfferPurchases::FindCurrent(
    const std::string& productId) const {
  std::optional<StoreStep> current = _currentSteps ? _currentSteps(productId) : std::nullopt;
  DataManager* data = _data();
  const auto* save = data ? data->GetData<LiveOpsSave>() : nullptr;
  // The source's answer must name this product and still be the step the saved state allows. The
  // null tests come first because the later ones dereference both.
  if (!current || !save || current->step.ProductId != productId ||
      !StateToBuy(*save, current->offerKey, current->step))
    return std::nullopt;
  return current;
}

// Looks in the same order as Apply but changes nothing.
bool ChainedOfferPurchases::Knows(const engine::StoreReceipt& receipt) const {
  return FindPending(receipt.ProductId).has_value() || FindCurrent(receipt.ProductId).has_value();
}

std::vector<RewardData> ChainedOfferPurchases::Apply(const engine::StoreReceipt& receipt, RewardSystem& rewards) {
  auto* save = _data() ? _data()->GetData<LiveOpsSave>() : nullptr;
  if (!save) return {};
  std::string key;
  std::optional<ChainedOfferSave> state;
  PendingStep step;
  // The recorded step wins over the current one because it holds what was paid for: its own
  // rewards are granted even if the configuration now lists others. It skips StateToBuy, and
  // Settle moves the offer only if that step is still current.
  if (std::optional<std::string> pending = FindPending(receipt.ProductId)) {
    key = *pending;
    state = ChainedOfferSave::From(save->Offers[key]);
    step = *state->Pending;
  } else if (std::optional<StoreStep> current = FindCurrent(receipt.ProductId)) {
    key = current->offerKey;
    step = std::move(current->step);
    state = StateToBuy(*save, key, step);
    engine::Log::Warning("The store delivered " + receipt.ProductId + " with no step of it recorded; it pays for the step " +
                         std::to_string(step.StepIndex) + " of the chained offer " + key + ".");
  }
  // Neither lookup gave a state: nothing is written, granted or announced.
  if (!state) return {};
  std::vector<RewardData> granted = Settle(*save, key, std::move(*state), step, rewards);
  StepSettled.Invoke(key);
  return granted;
}
