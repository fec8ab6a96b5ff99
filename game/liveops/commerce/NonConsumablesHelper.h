#pragma once
// Offer items owned for good: those a store product of the configuration's
// non-consumable map grants. When the store restores such a product (a new
// device, a reinstall), the items the player does not hold are granted again
// through a free restoration transaction; offers whose rewards the player
// already owns can be recognised. The live-ops client knows the configuration
// in use and links itself as the catalogue; the host links its item check.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/liveops/features/Reward.h"

class IFeature;

class INonConsumableCatalogue {
 public:
  virtual ~INonConsumableCatalogue() = default;
  // The offer item names a store product grants; none when it maps to nothing.
  virtual const std::vector<std::string>* GetNonConsumableItemNamesBySku(std::string_view productId) const = 0;
  virtual const Offers::Item* GetItemByName(std::string_view name) const = 0;
  // False for no item.
  virtual bool IsItemNonConsumable(const Offers::Item* item) const = 0;
  // The active feature of that id; none when there is none.
  virtual const IFeature* GetActiveFeature(std::string_view id) const = 0;
};

namespace NonConsumablesHelper {

// The client of the configuration in use, or none while there is none.
void LinkCatalogue(const INonConsumableCatalogue* catalogue);
// Unlinks `catalogue` when it is the one linked (a client going away).
void UnlinkCatalogue(const INonConsumableCatalogue* catalogue);
// Keeps the host's check (item name, amount → held) and restores the
// products whose restoration came before it, once each. None changes nothing.
void Initialize(std::function<bool(const std::string&, int32_t)> hasItemFunc);
// A store restoration of `productId`: its items the player does not hold
// are granted by a free transaction "restore_" + productId. Before Initialize
// it waits (false). True when restored, or when nothing was left to restore.
bool TryRestore(const std::string& productId);
// True as soon as one entry's item is held; false for none and before Initialize.
bool HasItemPurchased(const std::vector<ItemToQuantity>* items);
bool IsItemNonConsumable(const Offers::Item* item);
// The linked client's active feature of that id; none without a client.
const IFeature* GetActiveFeature(std::string_view id);

}  // namespace NonConsumablesHelper
