/*
 * Keeps a count per item name in one shared State and mirrors it to the preferences. Callers reach
 * the map through Inventory(), which loads it when absent, so none has to load first. AddItem and
 * RemoveItem check their input, change the map, store it through SaveInventory and tell the
 * listeners the new count.
 */
#include "game/liveops/sample/InventorySystem.h"

#include <limits>
#include <optional>

#include <tsl/ordered_map.h>

#include "engine/io/Preferences.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"

namespace Prefs = engine::Preferences;

namespace InventorySystem {
namespace {

struct State {
  std::optional<tsl::ordered_map<std::string, int32_t>> inventory;  // loaded on first use
  engine::Event<const std::string&, int32_t> onItemUpdated;
};

State& S() {
  static State state;
  return state;
}

[[maybe_unused]] const bool hooked = [] {
  // Dropping the map makes the next access read the preferences again; the listeners stay
  // subscribed.
  engine::AddResetHook([] { S().inventory.reset(); });
  return true;
}();

tsl::ordered_map<std::string, int32_t>& Inventory() {
  if (!S().inventory) LoadInventory();
  return *S().inventory;
}

void SaveInventory() {
  std::string keys;
  for (const auto& [name, count] : Inventory()) {
    // An empty list marks the first entry only because no stored name is empty: "a" then "b" gives
    // "a,b".
    keys += (keys.empty() ? "" : ",") + name;
    Prefs::SetInt(name, count);
  }
  Prefs::SetString(INVENTORY_KEYS, keys);
  Prefs::SaveInBackground();
}

bool Storable(const std::string& name) {
  // A comma would split the name in two on loading, and the list's own key would be shared by a
  // count and the list.
  return !name.empty() && name.find(',') == std::string::npos && name != INVENTORY_KEYS;
}

}  // namespace

void LoadInventory() {
  S().inventory.emplace();
  const std::string keys = Prefs::GetString(INVENTORY_KEYS);
  // For "a,b" the passes read "a" at 0 and "b" at 2, then `at` becomes 4, past the size of 3. An
  // empty list yields one empty name, which is skipped.
  for (size_t at = 0; at <= keys.size();) {
    const size_t comma = std::min(keys.find(',', at), keys.size());
    const std::string name = keys.substr(at, comma - at);
    if (!name.empty()) (*S().inventory)[name] = Prefs::GetInt(name);
    at = comma + 1;
  }
}

int32_t GetItemAmount(const std::string& name) {
  auto found = Inventory().find(name);
  return found == Inventory().end() ? 0 : found->second;
}

bool AddItem(const std::string& name, int32_t amount) {
  if (!Storable(name)) {
    engine::Log::Error("InventorySystem: the item name \"" + name + "\" cannot be stored; nothing is added.");
    return false;
  }
  const int32_t held = GetItemAmount(name);
  // The first test leaves a positive amount, so the subtraction cannot overflow: adding 10 is
  // refused once more than 2147483637 are held.
  if (amount <= 0 || held > std::numeric_limits<int32_t>::max() - amount) {
    engine::Log::Error("InventorySystem: " + std::to_string(amount) + " " + name + " cannot be added to " +
                       std::to_string(held) + ".");
    return false;
  }
  Inventory()[name] = held + amount;
  S().onItemUpdated.Invoke(name, held + amount);
  SaveInventory();
  return true;
}

bool RemoveItem(const std::string& name, int32_t amount) {
  auto found = Inventory().find(name);
  if (found == Inventory().end() || amount <= 0 || found->second < amount) return false;
  const int32_t left = found->second - amount;
  if (left == 0) {
    Inventory().erase(found);
    // SaveInventory writes only names still in the map, so the dropped item's count is deleted
    // here.
    Prefs::DeleteKey(name);
  } else {
    // The map's iterators give const access through `->second`; `value()` is what allows a change
    // in place.
    found.value() = left;
  }
  SaveInventory();
  S().onItemUpdated.Invoke(name, left);
  return true;
}

bool ContainsItem(const std::string& name) { return Inventory().contains(name); }

void ClearInventory() {
  for (const auto& [name, count] : Inventory()) Prefs::DeleteKey(name);
  Inventory().clear();
  Prefs::DeleteKey(INVENTORY_KEYS);
  SaveInventory();
}

engine::Event<const std::string&, int32_t>& OnItemUpdated() { return S().onItemUpdated; }

}  // namespace InventorySystem
