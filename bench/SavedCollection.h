#pragma once
// A saved collection for the collection benchmarks, in a booted game: `count`
// gears cycling through the collectible gears, ranks and levels, a deck of
// the first eight with every slot open; then the collection's load.
#include <memory>
#include <vector>

#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/GearService.h"

namespace bench {

inline GearService& SavedCollection(int count) {
  GearService& gears = *ContextLookup::Find<GearService>();
  GearData& record = *CairnManager::Find<GearData>();
  std::vector<ScriptableGear*> definitions;
  for (ScriptableGear* definition : gears.GearSettings())
    if (definition->Rarity) definitions.push_back(definition);
  record.Gears.clear();
  for (int i = 0; i < count; ++i)
    record.Add(std::make_shared<GearSerializer>(GearSerializer{
        .Exp = 10, .Id = static_cast<int32_t>(definitions[static_cast<size_t>(i) % definitions.size()]->Id),
        .Level = static_cast<int16_t>(1 + i % 9), .Rank = static_cast<int16_t>(1 + i % 3)}));
  record.Decks.clear();
  record.Add().Slots = {0, 1, 2, 3, 4, 5, 6, 7};
  CairnManager::Find<GameParams>()->AnalyticsTracking = 50;  // every slot open
  gears.LoadGears();
  return gears;
}

}  // namespace bench
