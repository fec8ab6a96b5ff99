#pragma once
// The loadout's gears read from the item catalogue's gear definitions and
// the board's balancing, for a deck given by definition ids: what the shop
// offers until the gear collection supplies the player's own deck (and what
// headless runs offer). Every gear is a level-1, rank-1 gear.
#include <string>
#include <vector>

#include "game/battle/shop/GearSystemSO.h"
#include "game/battle/shop/PlayerLoadoutService.h"

class CatalogueGearSource final : public ILoadoutGearSource {
 public:
  // A level-1 gear's battle power.
  static constexpr double LevelOnePower = 100;

  // The definitions must outlive the source.
  explicit CatalogueGearSource(std::vector<const ScriptableGear*> definitions) : _definitions(std::move(definitions)) {}

  std::vector<std::string> deck;          // definition ids, in deck order
  const GearSystemSO* gearSystem = nullptr;  // the core gears

  const ScriptableGear* Find(const std::string& id) const;

  std::vector<Gear> DeckGears() const override;
  std::vector<Gear> CoreGears() const override;
  std::optional<Gear> GearOfItem(int32_t itemId) const override;

 private:
  static Gear AsGear(const ScriptableGear& definition, std::string uniqueId);
  std::vector<const ScriptableGear*> _definitions;
};
