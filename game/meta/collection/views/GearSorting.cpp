#include "game/meta/collection/views/GearSorting.h"

#include <algorithm>

#include "game/meta/collection/GearExtension.h"

namespace Items::GearSorting {

void SortDeckScreen(std::vector<std::shared_ptr<Gear>>& gears, SortBehaviour behaviour, bool descending) {
  switch (behaviour) {
    case SortBehaviour::Rarity: return GearExtension::SortByRarity(gears, descending);
    case SortBehaviour::Power: return GearExtension::SortByPower(gears, descending);
    case SortBehaviour::Faction: return GearExtension::SortByFaction(gears, descending);
  }
}

void SortGearLevelupScreen(std::vector<std::shared_ptr<Gear>>& gears, const FactionSO* faction) {
  // Each rule gives -1 (a first), 1 (b first) or 0 (undecided). Two gears
  // without a faction tie on that rule rather than each coming after the
  // other, which would be no ordering at all.
  auto compare = [faction](const Gear& a, const Gear& b) -> int {
    if (a.IsDummy() != b.IsDummy()) return a.IsDummy() ? -1 : 1;
    if (a.IsEquipped() != b.IsEquipped()) return a.IsEquipped() ? 1 : -1;
    const FactionSO* fa = a.Faction();
    const FactionSO* fb = b.Faction();
    if ((fa == nullptr) != (fb == nullptr)) return fa ? -1 : 1;
    if (a.RarityOrder() != b.RarityOrder()) return a.RarityOrder() < b.RarityOrder() ? -1 : 1;
    const bool aOfFaction = fa && fa == faction;
    const bool bOfFaction = fb && fb == faction;
    if (fa && fb && fa->Order != fb->Order) {
      if (aOfFaction) return -1;
      if (bOfFaction) return 1;
      return fa->Order < fb->Order ? -1 : 1;
    }
    if (a.Power != b.Power) return a.Power > b.Power ? -1 : 1;
    if (aOfFaction != bOfFaction) return aOfFaction ? -1 : 1;
    return 0;
  };
  std::stable_sort(gears.begin(), gears.end(),
                   [&](const std::shared_ptr<Gear>& a, const std::shared_ptr<Gear>& b) { return compare(*a, *b) < 0; });
}

}  // namespace Items::GearSorting
