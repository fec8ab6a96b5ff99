#include "game/battle/shop/CatalogueGearSource.h"

#include "game/battle/board/BoardBalancing.h"
#include "game/items/Rarity.h"

const ScriptableGear* CatalogueGearSource::Find(const std::string& id) const {
  for (const ScriptableGear* definition : _definitions)
    if (definition->ID == id) return definition;
  return nullptr;
}

Gear CatalogueGearSource::AsGear(const ScriptableGear& definition, std::string uniqueId) {
  const GearComponent figures = BoardBalancing::Gear(definition.Id);
  return Gear{.Definition = &definition,
              .Cost = figures.Cost,
              .ProductionRequirement = figures.ProductionRequirement,
              .RarityOrder = definition.Rarity ? definition.Rarity->Order() : 0,
              .Power = LevelOnePower,
              .UniqueId = std::move(uniqueId)};
}

std::vector<Gear> CatalogueGearSource::DeckGears() const {
  std::vector<Gear> gears;
  for (size_t i = 0; i < deck.size(); ++i)
    if (const ScriptableGear* definition = Find(deck[i]))
      gears.push_back(AsGear(*definition, "deck:" + std::to_string(i) + ":" + deck[i]));
  return gears;
}

std::vector<Gear> CatalogueGearSource::CoreGears() const {
  std::vector<Gear> gears;
  if (gearSystem)
    for (const ScriptableGear* definition : gearSystem->CoreGear) gears.push_back(AsGear(*definition, definition->ID));
  return gears;
}

std::optional<Gear> CatalogueGearSource::GearOfItem(int32_t itemId) const {
  for (const ScriptableGear* definition : _definitions)
    if (static_cast<int32_t>(definition->Id) == itemId) return AsGear(*definition, definition->ID);
  return std::nullopt;
}
