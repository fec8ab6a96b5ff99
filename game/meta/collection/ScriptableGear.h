#pragma once
// The definition of a gear of the collection, as far as the item catalogue
// needs it: an item of kind `Gear` with its text id. The collection adds the
// gear template, the gear and spawning types and the shown/RV counters.
#include <cstdint>
#include <string>
#include <tuple>

#include "game/items/ItemSO.h"

class ScriptableGear : public ItemSO {
 public:
  // The kind of the gear's template.
  enum class GearType : int32_t { Producer = 0, Spell = 1, Boost = 2, Troop = 3 };
  // Which in-battle shops may offer the gear as a core gear.
  enum class SpawningType : int32_t { None = 0, Regular = 1, Premium = 2, Both = 3 };

  std::string ID;
  bool HasGearTemplate = true;
  GearType TemplateGearType = GearType::Producer;
  SpawningType ThisSpawningType = SpawningType::None;
  // Shop tier from which a core gear may be offered, per shop kind.
  int32_t SpawningTierRegular = 0;
  int32_t SpawningTierPremium = 0;

  Types Type() const override { return Types::Gear; }

  static constexpr auto Fields() {
    using S = ScriptableGear;
    using engine::json::Field;
    return std::tuple_cat(BaseFields(),
                          std::tuple{Field("ID", &S::ID), Field("HasGearTemplate", &S::HasGearTemplate),
                                     Field("GearType", &S::TemplateGearType),
                                     Field("ThisSpawningType", &S::ThisSpawningType),
                                     Field("SpawningTierRegular", &S::SpawningTierRegular),
                                     Field("SpawningTierPremium", &S::SpawningTierPremium)});
  }
};
