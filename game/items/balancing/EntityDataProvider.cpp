/*
 * Turns balancing documents into typed components and answers the combat figures derived from
 * them. Load runs in two phases: ReadJsonAsset parses the text into entries, dropping bad elements
 * with a warning, and LoadData then moves the surviving components into the column store. The
 * damage, health and healing formulas read that store through Get, so an entity must be loaded
 * before it is asked for, or they throw KeyNotFound.
 */
#include "game/items/balancing/EntityDataProvider.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/log/Log.h"

namespace {

void EntryWarning(const std::string& message) { engine::Log::Warning("Failed to deserialize JSON entry: " + message); }

// An id as its name (any letter case) or its number; only defined values.
bool ReadId(const engine::json::Json& in, ItemNames& id) {
  std::optional<ItemNames> parsed;
  if (in.is_string())
    parsed = engine::json::EnumFromString<ItemNames>(in.get_ref<const std::string&>(), true);
  else if (in.is_number_integer() && in.get<int64_t>() >= INT32_MIN && in.get<int64_t>() <= INT32_MAX)
    parsed = static_cast<ItemNames>(in.get<int64_t>());
  // The cast accepts numbers that name no item, so this check keeps them from becoming an index
  // into _accessors. On failure `id` is left as it was.
  if (!parsed || !ItemNamesHelper::IsDefined(*parsed)) return false;
  id = *parsed;
  return true;
}

std::unique_ptr<IDataComponent> ReadComponent(const engine::json::Json& in) {
  if (!in.is_object() || !in.contains("$type") || !in["$type"].is_string()) {
    EntryWarning("a component needs a \"$type\": " + in.dump());
    return nullptr;
  }
  const std::string& typeName = in["$type"].get_ref<const std::string&>();
  const ComponentTypes::ComponentType* type = ComponentTypes::Find(typeName);
  if (!type) {
    EntryWarning("Could not load type '" + typeName + "'.");
    return nullptr;
  }
  std::string error;
  auto component = type->read(in, error);
  if (!component) EntryWarning(type->name + ": " + error);
  return component;
}

// In the default rounding mode a half goes to the even neighbour: 62.5 gives 62, where std::round
// would give 63.
double Round(double value) { return std::nearbyint(value); }

}  // namespace

std::vector<EntityDataProvider::EntityData> EntityDataProvider::ReadJsonAsset(std::string_view text) {
  std::vector<EntityData> entries;
  std::string error;
  auto json = engine::json::Parse(text, &error);
  if (!json || !json->is_object()) {
    engine::Log::Error("Failed to deserialize JSON asset: " + (json ? "the document is not an object" : error));
    return entries;
  }
  auto datas = json->find("Datas");
  // A missing or null Datas counts as an empty document and is not logged.
  if (datas == json->end() || datas->is_null()) return entries;
  if (!datas->is_array()) {
    engine::Log::Error("Failed to deserialize JSON asset: Datas is not a list");
    return entries;
  }
  for (const auto& item : *datas) {
    EntityData entry;
    if (!item.is_object() || !item.contains("Id") || !ReadId(item["Id"], entry.Id)) {
      EntryWarning("an entry needs the Id of an item: " + item.dump().substr(0, 200));
      continue;
    }
    if (auto components = item.find("Components"); components != item.end() && components->is_array()) {
      // A component that fails is dropped alone; the entry keeps its others.
      for (const auto& c : *components)
        if (auto component = ReadComponent(c)) entry.Components.push_back(std::move(component));
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

void EntityDataProvider::Load(std::string_view text) { LoadData(ReadJsonAsset(text)); }

void EntityDataProvider::LoadData(std::vector<EntityData> entries) {
  _dataAmount = std::max(_dataAmount, entries.size());
  std::set<ItemNames> seen;
  for (EntityData& entry : entries) {
    int32_t& row = _accessors[Slot(entry.Id)];
    // `row` is a reference, so this registers the entity for good, even if it has no components.
    if (row < 0) row = _itemIndex++;
    // Within one document the first entry of an id wins.
    if (!seen.insert(entry.Id).second) continue;
    for (auto& component : entry.Components) {
      // Through a reference, typeid yields the component's own type, not IDataComponent.
      const IDataComponent& value = *component;
      auto& cells = _datas[static_cast<size_t>(ComponentTypes::IndexOf(typeid(value)))];
      // Rows given by a later document may lie past every earlier column's end.
      size_t length = std::max(_dataAmount, static_cast<size_t>(row) + 1);
      // With 5 entities stored, a second document of 2 new ones gives rows 5 and 6, so the length
      // must reach 7.
      if (cells.size() < length) cells.resize(length);
      cells[static_cast<size_t>(row)] = std::move(component);
    }
  }
}

void EntityDataProvider::ThrowMissing(ItemNames id, const std::string& type) {
  throw engine::KeyNotFound("No " + type + " for " + std::string(engine::json::EnumToString(id)) + ".");
}

// With power 100, BudgetScore 4, DamageShare 0.5 and CombatScore 2: 250, then 125, then 62.5,
// which rounds to 62.
double EntityDataProvider::GetDamage(ItemNames id, double power, CombatComponent& combat) const {
  combat = Get<CombatComponent>(id);
  double budget = Round(power / combat.BudgetScore * 10);
  double damage = Round(budget * combat.DamageShare);
  return Round(damage / combat.CombatScore);
}

double EntityDataProvider::GetHealth(ItemNames id, double power) const {
  double budget = Round(power / Get<CombatComponent>(id).BudgetScore * 10);
  return Round(budget * Get<TroopComponent>(id).HealthShare);
}

double EntityDataProvider::GetHealing(ItemNames id, double power, HealingComponent& healing) const {
  const CombatComponent& combat = Get<CombatComponent>(id);
  // Only the share is written; other members of the caller's object would stay untouched.
  healing.HealingShare = Get<HealingComponent>(id).HealingShare;
  double budget = Round(power / combat.BudgetScore * 10);
  double healed = Round(budget * healing.HealingShare);
  return Round(healed / combat.CombatScore);
}

// The skill's value is added after rounding, so a fractional bonus stays fractional.
double GearDataProvider::GetTotalDamage(ItemNames id, double power, CombatComponent& combat) const {
  return GetDamage(id, power, combat) + (DamageSkillValue ? DamageSkillValue() : 0.0);
}
