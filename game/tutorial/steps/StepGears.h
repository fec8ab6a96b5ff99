#pragma once
// What the steps over the player's gears share: the gear service, which a
// step cannot run without, and the first owned gear of a kind.
#include "game/data/records/ItemNames.h"
#include "game/meta/collection/GearService.h"

namespace StepGears {

// The context's gear service; InvalidOperation naming `step` without one.
GearService& Require(const char* step);
// The first inventory gear of that id, unequipped only when asked; null for none.
GearService::GearPtr FirstOwned(const GearService& gears, ItemNames id, bool unequippedOnly);

}  // namespace StepGears
