/*
 * Looks gears up for the steps: the service lookup throws rather than return null, so callers use
 * the reference directly, while the inventory search returns null when nothing matches.
 */
#include "game/tutorial/steps/StepGears.h"

#include <string>

#include "engine/core/Exceptions.h"
#include "game/kernel/BaseGameContext.h"

namespace StepGears {

GearService& Require(const char* step) {
  auto* gears = BaseGameContext::Get<GearService>();
  if (!gears) throw engine::InvalidOperation(std::string(step) + " needs the gear service");
  return *gears;
}

GearService::GearPtr FirstOwned(const GearService& gears, ItemNames id, bool unequippedOnly) {
  for (const GearService::GearPtr& gear : gears.Inventory())
    if (gear && gear->Id() == id && !(unequippedOnly && gear->IsEquipped())) return gear;
  return nullptr;
}

}  // namespace StepGears
