/*
 * Answers the loadout's questions from the gear service, copying the current deck's gears and
 * taking all others from the _levelOne cache.
 */
#include "game/battle/shop/GearLoadoutSource.h"

#include "game/meta/collection/GearService.h"

std::vector<Gear> GearLoadoutSource::DeckGears() const {
  std::vector<Gear> gears;
  // With no current deck the list is empty.
  if (const Deck<Gear>* deck = _gears.Deckbuilding().CurrentDeck())
    for (const auto& gear : deck->GetDeck()) gears.push_back(*gear);
  return gears;
}

std::vector<Gear> GearLoadoutSource::CoreGears() const {
  std::vector<Gear> gears;
  for (const ScriptableGear* definition : _gears.CoreGear()) gears.push_back(_levelOne.Get(*definition));
  return gears;
}

std::optional<Gear> GearLoadoutSource::GearOfItem(int32_t itemId) const {
  const ScriptableGear* definition = _gears.TryGetValue(static_cast<ItemNames>(itemId));
  // An item id that names no gear gives an empty result.
  if (!definition) return std::nullopt;
  return _levelOne.Get(*definition);
}
