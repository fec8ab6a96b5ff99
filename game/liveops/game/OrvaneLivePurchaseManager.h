#pragma once
// Store results of live-ops purchases, on the store's one grant path: the
// grant path records the receipt, commits and finishes the store's
// transaction; nothing here finishes one. A chained offer's step is the
// chained offers' to grant (see ChainedOfferPurchases). Any other product
// that a live-ops transaction in progress waits for (the client's own
// offers) completes that transaction: a paid result pays it, which grants its
// rewards through the client's rewarding function, and a failed result fails
// it. One per process, made with the grant path before the store starts.
#include <vector>

#include "engine/event/Event.h"
#include "game/shop/purchase/PurchaseService.h"

class ChainedOfferPurchases;
class ITransactionPlatform;

class OrvaneLivePurchaseManager final : public PurchaseService::ProductResolver {
 public:
  OrvaneLivePurchaseManager(ChainedOfferPurchases& chainedOffers, PurchaseService& purchases,
                            ITransactionPlatform& platform);

  bool Knows(const engine::StoreReceipt& receipt) const override;
  std::vector<RewardData> Apply(const engine::StoreReceipt& receipt, RewardSystem& rewards) override;

  // Hands the grant path again the store's unfinished transactions that are
  // live-ops' to grant: at the store's start the live-ops client had not
  // started, so its transactions and the offers' current steps were unknown.
  void SettleUnfinished();

 private:
  ChainedOfferPurchases& _chainedOffers;
  PurchaseService& _purchases;
  ITransactionPlatform& _platform;
  engine::Subscription _delivered;
};
