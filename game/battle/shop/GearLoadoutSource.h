#pragma once
// The loadout's gears of a played battle, from the player's collection: the
// current deck's gears with their real power, and, for gears the player does
// not own (core gears, gears named by item id), the level-1, rank-1 gear of
// the upgrade rules. The gear service must outlive the source.
#include <optional>
#include <vector>

#include "game/battle/shop/LoadoutGearCache.h"
#include "game/battle/shop/PlayerLoadoutService.h"

class GearService;

class GearLoadoutSource final : public ILoadoutGearSource {
 public:
  explicit GearLoadoutSource(const GearService& gears) : _gears(gears) {}

  std::vector<Gear> DeckGears() const override;
  std::vector<Gear> CoreGears() const override;
  std::optional<Gear> GearOfItem(int32_t itemId) const override;

 private:
  const GearService& _gears;
  LoadoutGearCache _levelOne{[](const ScriptableGear& definition) { return definition.AsGear(1, 1); }};
};
