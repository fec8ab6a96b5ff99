#include "game/liveops/game/OrvaneLiveBridge.h"

#include "engine/log/Log.h"
#include "game/items/transactions/TransactionPlatform.h"
#include "game/liveops/features/FeatureClient.h"

bool OrvaneLiveBridge::HasItemQuantity(const std::string& item, int32_t amount) {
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
  if (!transaction) return false;
  for (const ItemToQuantity& entry : transaction->Rewards())
    if (!GrantReward(entry)) return false;
  return true;
}

bool OrvaneLiveBridge::GrantReward(const ItemToQuantity& entry) {
  const Offers::Item* item = OrvaneLive::FeatureClient().GetItemById(entry.itemId);
  if (!item || !_inventory.add) return false;
  _inventory.add(item->name, entry.quantity);
  return true;
}
