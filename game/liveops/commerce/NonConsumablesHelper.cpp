/*
 * Turns a store product being restored into a free transaction for the non-consumable items it
 * grants, and answers questions about ownership. The catalogue and the host's item check are
 * linked separately and kept in one shared state. TryRestore queues products until Initialize
 * brings the check, then Initialize replays the queue. The catalogue has to be linked by then,
 * since a replayed product that maps to no items is not queued again.
 */
#include "game/liveops/commerce/NonConsumablesHelper.h"

#include <memory>
#include <utility>

#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "game/liveops/commerce/TransactionRegistry.h"

namespace NonConsumablesHelper {
namespace {

struct State {
  // Not owned: whoever links it must unlink it before it is destroyed.
  const INonConsumableCatalogue* catalogue = nullptr;
  std::function<bool(const std::string&, int32_t)> hasItemFunc;
  std::vector<std::string> pendingSKURestoration;  // in arrival order
};

State& S() {
  static State state;
  return state;
}

// Initialised for its side effect: the hook drops the catalogue, the item check and the waiting
// products together.
[[maybe_unused]] const bool hooked = [] {
  engine::AddResetHook([] { S() = {}; });
  return true;
}();

// Callers check hasItemFunc first, as calling an empty std::function throws.
bool Holds(const std::string& itemName) { return S().hasItemFunc(itemName, 1); }

}  // namespace

void LinkCatalogue(const INonConsumableCatalogue* catalogue) { S().catalogue = catalogue; }

void UnlinkCatalogue(const INonConsumableCatalogue* catalogue) {
  // If client B was linked before client A goes away, A's call leaves B in place.
  if (S().catalogue == catalogue) S().catalogue = nullptr;
}

void Initialize(std::function<bool(const std::string&, int32_t)> hasItemFunc) {
  if (!hasItemFunc) return;
  // Stored before the replay below; otherwise TryRestore would queue each product again.
  S().hasItemFunc = std::move(hasItemFunc);
  // Emptied once handled: a later link (a reload) would restore them again.
  std::vector<std::string> pending = std::exchange(S().pendingSKURestoration, {});
  for (const std::string& productId : pending) TryRestore(productId);
}

bool TryRestore(const std::string& productId) {
  if (!S().hasItemFunc) {
    S().pendingSKURestoration.push_back(productId);
    engine::Log::Warning("NonConsumablesHelper is not initialized yet. SKU will be restored later.");
    return false;
  }
  if (productId.empty()) {
    engine::Log::Error("SKU is null or empty and can't, therefore, be restored.");
    return false;
  }
  const std::vector<std::string>* names =
      S().catalogue ? S().catalogue->GetNonConsumableItemNamesBySku(productId) : nullptr;
  if (!names || names->empty()) {
    engine::Log::Warning("No items found for SKU: " + productId);
    return false;
  }
  // For a product granting two items of which one is held, the reward gets the other alone; with
  // both held it stays empty and no transaction is made.
  Offers::Reward reward;
  for (const std::string& name : *names) {
    // What the player holds already was restored before: granted again, it would count twice.
    if (Holds(name)) continue;
    const Offers::Item* item = S().catalogue->GetItemByName(name);
    ItemToQuantity entry;
    entry.itemId = item ? item->id : "";
    entry.quantity = 1;
    if (item) entry.item = *item;
    reward.items.push_back(std::move(entry));
  }
  if (reward.items.empty()) {
    engine::Log::Info("The non consumable items of " + productId + " are owned already; nothing is restored.");
    return true;
  }
  auto transaction = std::make_shared<Transaction>("restore_" + productId, std::make_shared<FreePrice>(), reward);
  engine::Log::Info("Restoring non consumable items: " + transaction->Receipt().ToString());
  TransactionRegistry::Restore(transaction);
  // Read as soon as Restore returns, so a transaction that has not succeeded by then gives false.
  return transaction->IsSuccess();
}

// An entry counts once a single piece is held: its quantity is not compared, so 5 wanted and 1
// held is true. Entries without an item are passed over.
bool HasItemPurchased(const std::vector<ItemToQuantity>* items) {
  if (!S().hasItemFunc) {
    engine::Log::Warning("NonConsumablesHelper is not initialized yet. Cannot check if item is purchased.");
    return false;
  }
  if (!items) return false;
  for (const ItemToQuantity& entry : *items)
    if (entry.item && Holds(entry.item->name)) return true;
  return false;
}

bool IsItemNonConsumable(const Offers::Item* item) { return S().catalogue && S().catalogue->IsItemNonConsumable(item); }

const IFeature* GetActiveFeature(std::string_view id) {
  return S().catalogue ? S().catalogue->GetActiveFeature(id) : nullptr;
}

}  // namespace NonConsumablesHelper
