#pragma once
// One offered gear per definition, made on first demand and kept: the shop
// compares gears by identity, so asking twice for a definition's gear must
// give the same gear (copies of a Gear share its identity).
#include <functional>
#include <utility>
#include <vector>

#include "game/meta/collection/Gear.h"

class LoadoutGearCache {
 public:
  using Maker = std::function<Gear(const ScriptableGear&)>;
  explicit LoadoutGearCache(Maker make) : _make(std::move(make)) {}

  const Gear& Get(const ScriptableGear& definition) const {
    for (const auto& [made, gear] : _gears)
      if (made == &definition) return gear;
    return _gears.emplace_back(&definition, _make(definition)).second;
  }

 private:
  Maker _make;
  mutable std::vector<std::pair<const ScriptableGear*, Gear>> _gears;
};
