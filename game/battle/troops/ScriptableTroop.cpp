#include "game/battle/troops/ScriptableTroop.h"

#include "engine/log/Log.h"
#include "game/battle/troops/TroopController.h"

TroopController* ScriptableTroop::InstantiateTroop() const {
  if (!troopController) {
    engine::Log::Error("No troop controller set on " + Name() + "!");
    return nullptr;
  }
  return engine::Instantiate<TroopController>(troopController);
}

TroopController* ScriptableTroop::InitializeTroop(TroopController* troop, bool isAlly, double power,
                                                  float healthMultiplier, float damageMultiplier) const {
  if (!troop) return nullptr;
  troop->Initialize(isAlly, this, power, healthMultiplier, damageMultiplier);
  return troop;
}

TroopController* ScriptableTroop::InstantiateAndInitializeTroop(bool isAlly, double power, float healthMultiplier,
                                                                float damageMultiplier) const {
  return InitializeTroop(InstantiateTroop(), isAlly, power, healthMultiplier, damageMultiplier);
}
