#pragma once
// The sorts of the gear lists. Each orders dummies after every other gear,
// then by its main keys (ascending, or descending when asked), and last by
// the localised name A to Z in both directions. Every sort is a strict weak
// ordering: two gears without a faction tie on the faction and go on to the
// next key.
#include <memory>
#include <vector>

#include "game/meta/collection/Gear.h"

namespace GearExtension {
// Rarity, then power.
void SortByRarity(std::vector<std::shared_ptr<Gear>>& gears, bool descending);
// Power, then rarity.
void SortByPower(std::vector<std::shared_ptr<Gear>>& gears, bool descending);
// Gears with a faction before those without, then the faction's order, then power.
void SortByFaction(std::vector<std::shared_ptr<Gear>>& gears, bool descending);
}  // namespace GearExtension
