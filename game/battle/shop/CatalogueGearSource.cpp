/*
 * Makes gears of one fixed power from definitions, keeping the deck's gears until the ids change
 * and taking core and item gears from the shared _levelOne cache.
 */
#include "game/battle/shop/CatalogueGearSource.h"

const ScriptableGear* CatalogueGearSource::Find(const std::string& id) const {
  for (const ScriptableGear* definition : _definitions)
    if (definition->ID == id) return definition;
  return nullptr;
}

Gear CatalogueGearSource::AsGear(const ScriptableGear& definition) {
  Gear gear(definition, nullptr);
  gear.Power = LevelOnePower;
  return gear;
}

// The ids last used are compared with `deck`, so editing that public field is enough to cause a
// rebuild. Unknown ids are skipped, which can make the result shorter than the deck.
std::vector<Gear> CatalogueGearSource::DeckGears() const {
  if (_madeDeck != deck) {
    _deckGears.clear();
    for (const std::string& id : deck)
      if (const ScriptableGear* definition = Find(id)) _deckGears.push_back(AsGear(*definition));
    _madeDeck = deck;
  }
  return _deckGears;
}

std::vector<Gear> CatalogueGearSource::CoreGears() const {
  std::vector<Gear> gears;
  if (gearSystem)
    for (const ScriptableGear* definition : gearSystem->CoreGear) gears.push_back(_levelOne.Get(*definition));
  return gears;
}

std::optional<Gear> CatalogueGearSource::GearOfItem(int32_t itemId) const {
  for (const ScriptableGear* definition : _definitions)
    if (static_cast<int32_t>(definition->Id) == itemId) return _levelOne.Get(*definition);
  return std::nullopt;
}
