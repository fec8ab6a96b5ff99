#include "game/battle/troops/SummonHelper.h"

#include "engine/log/Log.h"
#include "game/battle/troops/ScriptableTroop.h"
#include "game/battle/troops/TroopController.h"

namespace SummonHelper {

TroopController* Spawn(const ScriptableTroop& definition, bool isAlly, double power, engine::Vector3 position,
                       const TroopController* origin, float healthMultiplier, float damageMultiplier) {
  TroopController* troop = definition.InstantiateAndInitializeTroop(isAlly, power, healthMultiplier, damageMultiplier);
  if (!troop) {
    engine::Log::Error("No summon of " + definition.Name() + " for " + (origin ? origin->GetName() : std::string("nobody")));
    return nullptr;
  }
  // After the side has given it its walking band: a summon stands where it was raised.
  troop->GetTransform().SetPosition(position);
  return troop;
}

}  // namespace SummonHelper
