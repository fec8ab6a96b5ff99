/*
 * Turns paid store receipts into rewards, with the receipt's record and the changes of its grant
 * sharing a commit. Start and Deliver lead to Grant, which applies the rewards in memory, marks
 * the receipt Granted and has Complete commit, finish at the store and announce. Work that cannot
 * go on waits in two lists: _queued for receipts that came before Ready, _uncommitted for applied
 * grants whose commit failed. RetryAsync runs Drain once a frame until both are empty. Until Start
 * supplies the platform, deliveries only queue.
 */
#include "game/shop/purchase/PurchaseService.h"

#include "engine/async/Waits.h"
#include "engine/core/CrashPoint.h"
#include "engine/log/Log.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/data/CairnManager.h"
#include "game/data/DataManager.h"
#include "game/data/TrustedTime.h"
#include "game/data/records/EconomyRecords.h"
#include "game/items/ItemService.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/items/transactions/TransactionPlatform.h"
#include "game/kernel/ContextLookup.h"

namespace {

// The draws of one transaction's grant.
class TransactionRandom final : public RewardRandom {
 public:
  // The same seed repeats the same rolls only while the draws are made in the same order.
  explicit TransactionRandom(uint32_t seed) : _random(seed) {}
  float Range(float min, float max) override { return _random.Range(min, max); }
  int32_t Range(int32_t min, int32_t max) override { return _random.Range(min, max); }
  float Value() override { return _random.Value(); }

 private:
  engine::SeededRandom _random;
};

}  // namespace

// Both sources are functions asked again at each use, so a manager that is loaded or replaced
// later is picked up. An empty function gets the default.
PurchaseService::PurchaseService(PurchaseConfigSO catalogue, DataSource data, RewardSource rewards)
    : _catalogue(std::move(catalogue)),
      _data(data ? std::move(data) : DataSource(&CairnManager::LiveData)),
      _rewards(rewards ? std::move(rewards) : RewardSource(&ItemService::FindReward)) {}

PurchaseService::~PurchaseService() = default;

uint32_t PurchaseService::SeedOf(const std::string& transactionId) {
  // FNV-1a: fixed on every platform, so a redo on another build rolls the same.
  uint32_t hash = 2166136261u;
  // Unsigned char matters: plain char is signed on some platforms, and a byte above 127 would then
  // change the seed. The product wraps modulo 2^32.
  for (unsigned char c : transactionId) hash = (hash ^ c) * 16777619u;
  return hash;
}

const PurchaseDefinition* PurchaseService::GetLocalDefinition(const std::string& productId) const {
  return PurchaseConfigSOExtensions::GetConfigFromIapProductId(_catalogue, productId);
}

bool PurchaseService::IsFirstPurchaseBonusClaimed(const std::string& productId) const {
  DataManager* data = _data();
  const FirstTopOpOfferSave* bonus = data ? data->GetData<FirstTopOpOfferSave>() : nullptr;
  return bonus && bonus->IsAlreadyClaimed(productId);
}

bool PurchaseService::Ready() const {
  DataManager* data = _data();
  // Grant dereferences all of these unchecked, so its callers test Ready first.
  return _platform && data && data->IsInitialized() && data->GetData<IapReceiptsSave>() && _rewards();
}

// A receipt is marked Granted in memory before its commit, so IsGranted alone cannot tell a
// durable grant from a waiting one. Grant therefore asks this first.
bool PurchaseService::IsUncommitted(const std::string& transactionId) const {
  for (const Uncommitted& grant : _uncommitted)
    if (grant.receipt.TransactionId == transactionId) return true;
  return false;
}

// Grants can run inside this call, so the offer grant has to be set before it too. The platform is
// kept by pointer and must outlive its use here.
void PurchaseService::Start(ITransactionPlatform& platform) {
  _platform = &platform;
  _delivered = platform.PurchaseDelivered().Subscribe([this](const engine::StoreReceipt& receipt) { Deliver(receipt); });
  if (!Ready()) {
    engine::Log::Warning("The store's grants wait for the player's records.");
  } else if (auto* receipts = _data()->GetData<IapReceiptsSave>()) {
    // A crash after the receipt was written: grant it now, delivered again or not.
    std::vector<engine::StoreReceipt> halfDone;
    for (const auto& [id, receipt] : receipts->Receipts)
      if (receipt.State == IapReceiptState::Received) halfDone.push_back({id, receipt.ProductId, true, {}});
    // Worked from a copy, because Grant writes to the Receipts that the loop above walks.
    for (const engine::StoreReceipt& receipt : halfDone) Grant(receipt);
  }
  // May repeat a receipt granted just above; Grant recognises it by its id and applies nothing
  // twice.
  for (const engine::StoreReceipt& receipt : platform.UnfinishedTransactions()) Deliver(receipt);
}

void PurchaseService::Deliver(const engine::StoreReceipt& receipt) {
  if (!receipt.Success) return;  // failures are the store-result channel's
  if (!Ready()) {
    _queued.push_back(receipt);
    // One loop serves both lists. A running one sees the new entry on its next check; a completed
    // one has to be replaced.
    if (!_retry || _retry->IsCompleted()) _retry = RetryAsync();
    return;
  }
  Grant(receipt);
}

void PurchaseService::Grant(const engine::StoreReceipt& receipt) {
  engine::CrashPoint::Reach("after-delivery");
  const std::string& id = receipt.TransactionId;
  // Its grant waits for its commit: finishing now would lose it in a crash.
  if (IsUncommitted(id)) return;
  DataManager& data = *_data();
  auto* receipts = data.GetData<IapReceiptsSave>();
  // A repeat delivery is only finished again: no rewards and no second PurchaseGranted.
  if (receipts->IsGranted(id)) {
    _platform->FinishTransaction(id);
    return;
  }
  // The resolver's products are not the catalogue's: asked first, it spares the catalogue's miss.
  const bool resolved = _resolver && _resolver->Knows(receipt);
  const PurchaseDefinition* definition =
      resolved ? nullptr : PurchaseConfigSOExtensions::GetConfigFromIapProductId(_catalogue, receipt.ProductId);
  if (!definition && !resolved) {
    if (_unknownLogged.insert(id).second)
      engine::Log::Error("The store transaction " + id + " is for the unknown product " + receipt.ProductId +
                         "; it is left unfinished.");
    return;
  }
  Uncommitted grant{receipt, Apply(definition, receipt)};
  engine::CrashPoint::Reach("after-apply");
  // The receipt is written once, granted, in the grant's own commit: until
  // that commit is on disk the store keeps the transaction unfinished and
  // delivers it again at every start, so nothing before it needs to be durable.
  const IapReceipt* seen = receipts->Find(id);
  // A receipt already on record keeps its first time; only a new one is stamped now.
  receipts->Receipts[id] = {receipt.ProductId, IapReceiptState::Granted,
                            seen ? seen->Time : TrustedTime::Timestamp()};
  receipts->Save();
  if (!Complete(grant)) {
    // Complete moves the rewards out only after a successful commit, so a failed grant is still
    // whole here.
    _uncommitted.push_back(std::move(grant));
    if (!_retry || _retry->IsCompleted()) _retry = RetryAsync();
  }
}

std::vector<RewardData> PurchaseService::Apply(const PurchaseDefinition* definition,
                                               const engine::StoreReceipt& receipt) {
  const std::string& transactionId = receipt.TransactionId;
  RewardSystem& rewards = *_rewards();
  TransactionRandom random(SeedOf(transactionId));
  RewardRandom& previous = rewards.Random();
  rewards.SetRandom(random);
  std::vector<RewardData> granted;
  // Needs a definition, so it is not called for the resolver's products. It appends, which lets
  // the bonus add to what was already granted.
  auto claimAll = [&](TransactionLocation location) {
    for (const PurchaseReward& reward : definition->Rewards) {
      std::vector<RewardData> claimed = rewards.Claim(reward.Item, reward.Amount, location);
      granted.insert(granted.end(), claimed.begin(), claimed.end());
    }
  };
  try {
    if (!definition) {
      granted = _resolver->Apply(receipt, rewards);
    } else if (definition->Offer != OfferType::None) {
      if (_offerGrant) granted = _offerGrant(*definition, random);
      else engine::Log::Error("No offer service grants " + definition->IapProductId + ".");
    } else {
      claimAll(definition->Location);
    }
    // The bonus is part of the grant, whichever button (or none) bought it.
    auto* bonus = _data()->GetData<FirstTopOpOfferSave>();
    // The bonus claims the definition's rewards once more: a first purchase of a plain pack of 100
    // claims 100 at its own location and 100 as IAPTopUp, 200 in all.
    if (definition && definition->FirstPurchaseBonus && bonus && !bonus->IsAlreadyClaimed(definition->IapProductId)) {
      claimAll(TransactionLocation::IAPTopUp);
      bonus->RegisterOffer(definition->IapProductId);
      bonus->Save();
    }
  } catch (const std::exception& e) {
    // What was granted before stays, and is committed with the receipt.
    engine::Log::Error("The grant of " + transactionId + " failed: " + e.what());
  }
  // The seeded source is a local of this call, so the previous one goes back before returning,
  // also after a caught exception.
  rewards.SetRandom(previous);
  return granted;
}

bool PurchaseService::Complete(Uncommitted& grant) {
  // Finishing comes after the commit because the store stops redelivering a finished transaction;
  // a crash in between only leads to the repeat path in Grant.
  if (!_data()->CommitNow()) {
    engine::Log::Error("The grant of " + grant.receipt.TransactionId + " could not be committed; retrying.");
    return false;
  }
  engine::CrashPoint::Reach("before-finish");
  _platform->FinishTransaction(grant.receipt.TransactionId);
  engine::CrashPoint::Reach("after-finish");
  _purchaseGranted.Invoke(Granted{grant.receipt, std::move(grant.rewards)});
  return true;
}

engine::Task<> PurchaseService::RetryAsync() {
  while (!_uncommitted.empty() || !_queued.empty()) {
    // Waiting first keeps a failed commit from being retried within the same call.
    co_await engine::NextFrame();
    Drain();
  }
}

void PurchaseService::Drain() {
  DataManager* data = _data();
  if (!data || !data->IsInitialized()) return;
  if (!_uncommitted.empty()) {
    // One commit covers all waiting grants. If it fails, the list stays as it is and the queued
    // receipts wait as well.
    if (!data->CommitNow()) return;
    std::vector<Uncommitted> committed = std::move(_uncommitted);
    _uncommitted.clear();
    for (Uncommitted& grant : committed) Complete(grant);
  }
  if (!Ready()) return;
  // Taken out first, so a Deliver made by a listener during the loop cannot grow the list being
  // walked.
  std::vector<engine::StoreReceipt> queued = std::move(_queued);
  _queued.clear();
  for (const engine::StoreReceipt& receipt : queued) Grant(receipt);
}
