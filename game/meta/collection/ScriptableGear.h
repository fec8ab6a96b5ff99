#pragma once
// The definition of a gear of the collection, as far as the item catalogue
// needs it: an item of kind `Gear` with its text id. The collection adds the
// gear template, the gear and spawning types and the shown/RV counters.
#include <string>
#include <tuple>

#include "game/items/ItemSO.h"

class ScriptableGear : public ItemSO {
 public:
  std::string ID;

  Types Type() const override { return Types::Gear; }

  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(), std::tuple{engine::json::Field("ID", &ScriptableGear::ID)});
  }
};
