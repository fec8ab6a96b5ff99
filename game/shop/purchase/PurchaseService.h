#pragma once
// The one grant path of store purchases: every paid transaction, whether it
// arrives live, twice, late, restored or again after a crash, is granted
// exactly once, in this order:
//   1. a receipt already `Granted`: grant nothing, finish the transaction again;
//   2. resolve the product in the purchase catalogue, else by the product
//      resolver (unknown to both: nothing granted, never finished, logged
//      once per start);
//   3. write the receipt as `Received` and commit it before anything is granted;
//   4. apply the grant in memory (rolls seeded by the transaction id, so a
//      redo after a crash rolls the same), the first-purchase bonus included;
//   5. mark the receipt `Granted` and commit it with every record the grant
//      changed in one atomic commit;
//   6. only then finish the transaction at the store and tell the game.
// A failed commit keeps the grant in memory, is retried every frame and the
// transaction stays unfinished until it succeeds. A receipt found `Received`
// at start (a crash after step 3) is granted then, delivered again or not.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/event/Event.h"
#include "engine/platform/Store.h"
#include "game/items/rewards/RewardData.h"
#include "game/items/rewards/RewardRandom.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/kernel/BaseService.h"
#include "game/shop/offers/PurchaseConfig.h"

class DataManager;
class ITransactionPlatform;
class RewardSystem;

class PurchaseService final : public BaseService<PurchaseService> {
 public:
  // The records live here; the session's manager by default.
  using DataSource = std::function<DataManager*()>;
  // The rewards are granted through it; the context's item service's by default.
  using RewardSource = std::function<RewardSystem*()>;
  // Grants an offer pack in memory (the offer service registers it); the
  // records it changes are committed with the receipt.
  using OfferGrant = std::function<std::vector<RewardData>(const PurchaseDefinition&, RewardRandom&)>;

  // Grants store products the catalogue does not know (the steps of live-ops
  // offers). Asked before the receipt is recorded; its grant is applied in
  // memory and committed with the receipt, like a catalogue product's.
  class ProductResolver {
   public:
    virtual ~ProductResolver() = default;
    virtual bool Knows(const engine::StoreReceipt& receipt) const = 0;
    virtual std::vector<RewardData> Apply(const engine::StoreReceipt& receipt, RewardSystem& rewards) = 0;
  };

  struct Granted {
    engine::StoreReceipt Receipt;
    std::vector<RewardData> Rewards;
  };

  explicit PurchaseService(PurchaseConfigSO catalogue, DataSource data = {}, RewardSource rewards = {});
  ~PurchaseService() override;

  // Grants what was left half-done (receipts `Received`), then every
  // transaction the store still holds unfinished. Deliveries that come before
  // wait in a queue; so do those that come while no records are loaded.
  void Start(ITransactionPlatform& platform);
  // Every paid delivery comes here (the store-result channel hands them on).
  void Deliver(const engine::StoreReceipt& receipt);
  void SetOfferGrant(OfferGrant grant) { _offerGrant = std::move(grant); }
  // Set before `Start`, so what a crash left half-done is resolved too.
  void SetProductResolver(ProductResolver* resolver) { _resolver = resolver; }

  // The catalogue's definition of a store product id; null (logged) for none.
  const PurchaseDefinition* GetLocalDefinition(const std::string& productId) const;
  const PurchaseConfigSO& Catalogue() const { return _catalogue; }
  // Whether the product's first-purchase bonus was paid (false without records).
  bool IsFirstPurchaseBonusClaimed(const std::string& productId) const;
  // Raised once per transaction, after its grant is committed and finished.
  engine::Event<const Granted&>& PurchaseGranted() { return _purchaseGranted; }

  // The fixed derivation of a transaction's roll seed.
  static uint32_t SeedOf(const std::string& transactionId);

 protected:
  engine::Task<> InitializeInternalAsync() override { co_return; }

 private:
  // A grant applied in memory whose commit has not succeeded yet.
  struct Uncommitted {
    engine::StoreReceipt receipt;
    std::vector<RewardData> rewards;
  };
  bool Ready() const;
  void Grant(const engine::StoreReceipt& receipt);
  // The catalogue's grant, else the resolver's, with rolls seeded by the transaction id.
  std::vector<RewardData> Apply(const PurchaseDefinition* definition, const engine::StoreReceipt& receipt);
  // Commits and finishes; false (kept for the retry) when the commit failed.
  bool Complete(Uncommitted& grant);
  void Drain();
  engine::Task<> RetryAsync();
  bool IsUncommitted(const std::string& transactionId) const;

  PurchaseConfigSO _catalogue;
  DataSource _data;
  RewardSource _rewards;
  OfferGrant _offerGrant;
  ProductResolver* _resolver = nullptr;
  ITransactionPlatform* _platform = nullptr;
  engine::Subscription _delivered;
  std::vector<engine::StoreReceipt> _queued;
  std::vector<Uncommitted> _uncommitted;
  std::set<std::string> _unknownLogged;
  engine::Event<const Granted&> _purchaseGranted;
  std::optional<engine::Task<>> _retry;
};
