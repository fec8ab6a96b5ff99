#pragma once
// What items need of the game's analytics service: one item-transaction event
// per grant or spend, and the store events of priced offers. The service implements this and is found in the game
// context; it skips zero amounts and the location None. Without one nothing
// is sent.
#include <string>
#include <vector>

#include "game/items/ItemSO.h"
#include "game/items/Rarity.h"
#include "game/items/rewards/RewardData.h"
#include "game/data/records/TransactionLocation.h"

class IItemAnalytics {
 public:
  virtual ~IItemAnalytics() = default;
  virtual void ItemTransaction(const Items::Item& item, double amount, TransactionLocation location) = 0;
  virtual void ItemTransaction(const std::vector<RewardData>& rewards, TransactionLocation location) = 0;
  // Placeholder gears of one rarity gained or spent; the record counts the
  // collection's placeholders of exactly that rarity.
  virtual void DummyTransaction(const RaritySO& rarity, double amount, TransactionLocation location) = 0;
  virtual void IAPOpportunityShown(const std::string& productKey, OfferType offer, TransactionLocation location,
                                   bool repeatable) = 0;
  virtual void IAPPurchased(const std::string& productKey, OfferType offer, TransactionLocation location,
                            bool repeatable) = 0;
};
