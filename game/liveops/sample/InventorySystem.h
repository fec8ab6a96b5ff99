#pragma once
// The sample host's items: a count per item name, kept in the preferences
// (the names joined by "," under "InventoryKeys", each count under its name),
// loaded on first use and written after every change. It stands in for a
// game's own items when the live-ops client runs alone.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/event/Event.h"

namespace InventorySystem {

inline constexpr const char* INVENTORY_KEYS = "InventoryKeys";

// 0 for a name not held.
int32_t GetItemAmount(const std::string& name);
// Adds `amount` (above 0) to the count. Refused (false, logged, nothing
// changed) for an amount of 0 or less, a count that would pass 32 bits, and a
// name that cannot be stored: empty, holding ",", or "InventoryKeys".
bool AddItem(const std::string& name, int32_t amount);
// False without a change when the name is not held, the amount is 0 or
// less, or the count is below it; a count brought to 0 drops the entry.
bool RemoveItem(const std::string& name, int32_t amount);
bool ContainsItem(const std::string& name);
// Empties the inventory and its stored list.
void ClearInventory();
// Reads the inventory from the preferences again (after a restart in tests).
void LoadInventory();

// (item name, new count; 0 for a dropped entry).
engine::Event<const std::string&, int32_t>& OnItemUpdated();

}  // namespace InventorySystem
