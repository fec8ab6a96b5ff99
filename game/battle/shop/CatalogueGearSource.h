#pragma once
// The loadout's gears read from the item catalogue's gear definitions and
// the board's balancing, for a deck given by definition ids: what headless
// runs offer. Every gear is a level-1, rank-1 gear of one fixed power, so the
// figures of a headless battle do not follow the upgrade table.
#include <string>
#include <vector>

#include "game/battle/shop/LoadoutGearCache.h"
#include "game/battle/shop/PlayerLoadoutService.h"
#include "game/meta/collection/GearSystemSO.h"

class CatalogueGearSource final : public ILoadoutGearSource {
 public:
  // A level-1 gear's battle power.
  static constexpr double LevelOnePower = 100;

  // The definitions must outlive the source.
  explicit CatalogueGearSource(std::vector<const ScriptableGear*> definitions) : _definitions(std::move(definitions)) {}

  std::vector<std::string> deck;             // definition ids, in deck order
  const GearSystemSO* gearSystem = nullptr;  // the core gears

  const ScriptableGear* Find(const std::string& id) const;

  // Each deck entry is a gear of its own, the same one at every call while `deck` is unchanged.
  std::vector<Gear> DeckGears() const override;
  std::vector<Gear> CoreGears() const override;
  std::optional<Gear> GearOfItem(int32_t itemId) const override;

 private:
  static Gear AsGear(const ScriptableGear& definition);
  std::vector<const ScriptableGear*> _definitions;
  LoadoutGearCache _levelOne{&CatalogueGearSource::AsGear};
  mutable std::vector<std::string> _madeDeck;
  mutable std::vector<Gear> _deckGears;
};
