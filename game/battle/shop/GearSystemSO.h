#pragma once
// The gear settings' lists the in-battle shop draws from: the always
// available core gears, the core gears a rewarded best-gear slot may offer,
// the collect-all deal's production and core gears, and every gear
// definition (the best gear's rarity draw). Authored as definition ids in
// "Board/Shop/GearSystem.json".
#include <functional>
#include <string>
#include <vector>

#include "game/meta/collection/ScriptableGear.h"

struct GearSystemSO {
  std::vector<const ScriptableGear*> CoreGear;
  std::vector<const ScriptableGear*> RvCoreGear;
  std::vector<const ScriptableGear*> CollectAllNormalProductionGear;
  std::vector<const ScriptableGear*> CollectAllMultiplierProductionGear;
  std::vector<const ScriptableGear*> CollectAllCoreGear;
  std::vector<const ScriptableGear*> GearSettings;

  using Resolver = std::function<const ScriptableGear*(const std::string& id)>;
  // Reads the asset, finding each id with `resolve`; an unknown id is logged
  // and left out, an unreadable asset gives empty lists and an error.
  static GearSystemSO Load(const Resolver& resolve, const std::string& resourcePath = "Board/Shop/GearSystem");
};
