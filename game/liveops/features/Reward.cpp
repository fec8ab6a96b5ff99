/*
 * Resolves reward entries to configuration items and writes a reward as short text.
 */
#include "game/liveops/features/Reward.h"

#include <algorithm>

namespace Offers {

void Reward::SetupItems(const std::vector<Item>& fullItems) {
  for (ItemToQuantity& entry : items) {
    auto found = std::find_if(fullItems.begin(), fullItems.end(), [&](const Item& i) { return i.id == entry.itemId; });
    // Stores a copy, so the entry does not depend on the lifetime of `fullItems`.
    entry.item = found == fullItems.end() ? std::nullopt : std::optional<Item>(*found);
  }
}

std::string Reward::ToString() const {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += '_';
    // An unresolved entry still shows its quantity: 100 of an unknown item, then a chest, gives
    // "-100_chest".
    if (items[i].item) text += items[i].item->name;
    if (items[i].quantity > 0) text += "-" + std::to_string(items[i].quantity);
  }
  return text;
}

}  // namespace Offers
