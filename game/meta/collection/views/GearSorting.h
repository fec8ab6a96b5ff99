#pragma once
// The orders of the gear lists on screen: the deck screen's grid by the sort
// bar's choice, and the candidates of the sacrifice grid around the faction
// of the gear being upgraded.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/json/Json.h"
#include "game/meta/collection/Gear.h"

namespace Items {

enum class SortBehaviour : int32_t { Rarity = 0, Power = 1, Faction = 2 };

namespace GearSorting {
// Dummies last and names A to Z in both directions (see GearExtension).
void SortDeckScreen(std::vector<std::shared_ptr<Gear>>& gears, SortBehaviour behaviour, bool descending);
// Dummies first, then unequipped gears, then gears with a faction; then
// rarity ascending; within a rarity the faction `faction` first, then the
// faction order; then power descending. Equal gears keep their order.
void SortGearLevelupScreen(std::vector<std::shared_ptr<Gear>>& gears, const FactionSO* faction);
}  // namespace GearSorting

}  // namespace Items

template <>
struct engine::json::EnumNames<Items::SortBehaviour> {
  static constexpr std::array values{std::pair{Items::SortBehaviour::Rarity, std::string_view("Rarity")},
                                     std::pair{Items::SortBehaviour::Power, std::string_view("Power")},
                                     std::pair{Items::SortBehaviour::Faction, std::string_view("Faction")}};
};
