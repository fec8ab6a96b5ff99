/*
 * Routes the client's item checks, debits and purchases to the callbacks in _inventory or to the
 * current store. Each callback may be unset, so it is tested before use. Rewards are granted in
 * two passes: names are resolved first, then added.
 */
#include "game/liveops/game/OrvaneLiveBridge.h"

#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "game/items/transactions/TransactionPlatform.h"
#include "game/liveops/features/FeatureClient.h"

bool OrvaneLiveBridge::HasItemQuantity(const std::string& item, int32_t amount) {
  // Without an amount callback the answer is false, even for an amount of 0.
  return _inventory.amount && _inventory.amount(item) >= amount;
}

void OrvaneLiveBridge::CurrencyDebit(const std::string& currency, int32_t amount) {
  if (_inventory.remove) _inventory.remove(currency, amount);
  else engine::Log::Error("OrvaneLive: no inventory to take " + std::to_string(amount) + " " + currency + " from.");
}

void OrvaneLiveBridge::PurchaseIAP(const std::string& productId) {
  if (ITransactionPlatform* store = TransactionPlatform::Current()) store->Purchase(productId);
  else engine::Log::Error("OrvaneLive: no store to buy " + productId + " from.");
}

bool OrvaneLiveBridge::RewardingMethod(Transaction* transaction) {
  if (!transaction || !_inventory.add) return false;
  std::vector<std::pair<std::string, int32_t>> grants;
  for (const ItemToQuantity& entry : transaction->Rewards()) {
    const Offers::Item* item = OrvaneLive::FeatureClient().GetItemById(entry.itemId);
    if (!item) {
      engine::Log::Error("OrvaneLive: Item " + entry.itemId + " not found in the config; nothing of " +
                         transaction->Receipt().purchaseId + " is granted.");
      return false;
    }
    // Rewards carry item ids, while the inventory is keyed by the item's name.
    grants.emplace_back(item->name, entry.quantity);
  }
  // With a known first entry and an unknown second, the loop above has already returned, so the
  // first was not added.
  for (const auto& [name, quantity] : grants) _inventory.add(name, quantity);
  return true;
}
