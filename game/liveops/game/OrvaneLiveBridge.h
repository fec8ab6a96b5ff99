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
  // Every reward entry, or none (false, logged) when one names an item the
  // configuration lacks: a refused grant stays pending and is tried again,
  // so a part of it granted now would be granted twice.
  bool RewardingMethod(Transaction* transaction) override;
  bool ValidateFeature(IFeature&) override { return true; }

 private:
  Inventory _inventory;
};
