#pragma once
// One store of balancing components, filled from balancing documents:
//
//   {"Datas": [{"Id": "GearArrow", "Components": [
//       {"$type": "Gameplay._Data.GearComponent, Brassmoor", "Cost": 10, ...}, ...]}, ...]}
//
// Components are kept column-wise: one column per component type, indexed by
// a dense row per entity (rows are given in the order entities first appear),
// so a read is two array indexes. A later document replaces, per entity and
// per component type, what an earlier one stored, which is how a remote
// override changes single figures.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Exceptions.h"
#include "game/data/records/ItemNames.h"
#include "game/items/balancing/BalancingComponents.h"
#include "game/items/balancing/ComponentTypes.h"

class EntityDataProvider {
 public:
  struct EntityData {
    ItemNames Id = ItemNames::UNDEFINED;
    std::vector<std::unique_ptr<IDataComponent>> Components;
  };

  virtual ~EntityDataProvider() = default;

  // Reads a document and stores it. A bad element (an unknown "$type", a
  // member of the wrong kind, an undefined id, a zero score) is logged as a
  // warning and left out; unreadable text is logged as an error and adds
  // nothing.
  void Load(std::string_view text);

  // KeyNotFound when the entity or its component of type T is missing.
  template <class T>
  const T& Get(ItemNames id) const {
    const IDataComponent* component = Find(id, ComponentTypes::IndexOf<T>());
    if (!component) ThrowMissing(id, engine::TypeName<T>());
    return static_cast<const T&>(*component);
  }
  // False (and `out` reset) when the entity has no component of type T.
  template <class T>
  bool TryGet(ItemNames id, T& out) const {
    out = T{};
    const IDataComponent* component = Find(id, ComponentTypes::IndexOf<T>());
    if (!component) return false;
    out = static_cast<const T&>(*component);
    return true;
  }

  // Damage at `power`: b = round(power / BudgetScore * 10), d = round(b *
  // DamageShare), result round(d / CombatScore); every rounding half to even.
  // `combat` receives the entity's combat component.
  double GetDamage(ItemNames id, double power, CombatComponent& combat) const;
  // round(round(power / BudgetScore * 10) * HealthShare).
  double GetHealth(ItemNames id, double power) const;
  // As damage with the healing share; `healing.HealingShare` receives the
  // entity's share.
  double GetHealing(ItemNames id, double power, HealingComponent& healing) const;

  // The entries of a document; empty (with the error logged) when it does not read.
  static std::vector<EntityData> ReadJsonAsset(std::string_view text);

 private:
  static constexpr size_t kSlots = 194;  // ids run from -1 to 192
  static size_t Slot(ItemNames id) { return static_cast<size_t>(static_cast<int64_t>(id) + 1); }

  const IDataComponent* Find(ItemNames id, int32_t column) const {
    size_t slot = Slot(id);
    if (slot >= kSlots || column < 0) return nullptr;
    int32_t row = _accessors[slot];
    if (row < 0) return nullptr;
    const auto& cells = _datas[static_cast<size_t>(column)];
    return static_cast<size_t>(row) < cells.size() ? cells[static_cast<size_t>(row)].get() : nullptr;
  }
  [[noreturn]] static void ThrowMissing(ItemNames id, const std::string& type);
  void LoadData(std::vector<EntityData> entries);

  // By component column, then by row; an empty slot: no such component.
  std::vector<std::vector<std::unique_ptr<IDataComponent>>> _datas =
      std::vector<std::vector<std::unique_ptr<IDataComponent>>>(static_cast<size_t>(ComponentTypes::Count()));
  std::array<int32_t, kSlots> _accessors = [] {
    std::array<int32_t, kSlots> rows;
    rows.fill(-1);
    return rows;
  }();
  int32_t _itemIndex = 0;
  size_t _dataAmount = 0;
};

// The player's gears and troops.
class GearDataProvider final : public EntityDataProvider {
 public:
  // The current values of the skill tree's damage, dodge (percent) and
  // character-health skills; the skill tree sets them. Unset: 0.
  std::function<double()> DamageSkillValue;
  std::function<double()> DodgeSkillValue;
  std::function<double()> HealthSkillValue;

  // `GetDamage` plus the damage skill's value.
  double GetTotalDamage(ItemNames id, double power, CombatComponent& combat) const;
};
