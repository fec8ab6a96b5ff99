#pragma once
// The game's side of the live-ops client: store purchases go to the game's
// store, and every feature is kept (the game has no validation of its own).
// The client's own inventory checks, debits and grants (its sample offers,
// never the chained offers, which the game sells itself) go to the
// inventory given; without one, nothing is held and nothing is granted.
#include <functional>
#include <string>

#include "game/liveops/sdk/OrvaneLive.h"

class OrvaneLiveBridge final : public IOrvaneLiveBridge {
 public:
  struct Inventory {
    std::function<int32_t(const std::string& item)> amount;
    std::function<void(const std::string& item, int32_t amount)> add;
    std::function<void(const std::string& item, int32_t amount)> remove;
  };
  explicit OrvaneLiveBridge(Inventory inventory = {}) : _inventory(std::move(inventory)) {}

  bool HasItemQuantity(const std::string& item, int32_t amount) override;
  void CurrencyDebit(const std::string& currency, int32_t amount) override;
  void PurchaseIAP(const std::string& productId) override;
  // Each reward entry in order, stopping at the first that cannot be granted
  // (false); entries granted before it stay granted.
  bool RewardingMethod(Transaction* transaction) override;
  bool ValidateFeature(IFeature&) override { return true; }

 private:
  bool GrantReward(const ItemToQuantity& entry);

  Inventory _inventory;
};
