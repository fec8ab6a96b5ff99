#pragma once
// The static access point to the player's deck power, and the upgrade table
// in force for code that builds gears outside the collection (the board, the
// shop, headless battles).
#include "game/data/IGearSystem.h"
#include "game/meta/collection/DeckbuildingInfos.h"

namespace GearSystem {
// The context's gear service; null without one. Looked up at every call, not
// kept: a kept service would outlive its context (tests and battles reset it).
IGearSystem* Value();
// The gear service's table, or without one the gear settings asset's (read once).
const DeckbuildingInfos& CurrentInfos();
}  // namespace GearSystem
