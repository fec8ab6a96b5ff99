#pragma once
// The gear settings asset ("Collection/GearSystem.json"): the deck size, the
// built-in upgrade table and dummy sacrifice experience (used when remote
// configuration sends none), the GXP card items by rarity, and the gear lists
// the in-battle shop draws from (the always available core gears, the core
// gears a rewarded best-gear slot may offer, the collect-all deal's gears,
// and every gear definition), authored as definition ids.
#include <functional>
#include <string>
#include <vector>

#include "game/items/ItemNames.h"
#include "game/meta/collection/DeckbuildingInfos.h"
#include "game/meta/collection/ScriptableGear.h"

class ItemService;

struct GearSystemSO {
  static constexpr const char* kResourcePath = "Collection/GearSystem";

  int32_t EquipableAmount = 0;
  DeckbuildingInfos Infos;
  std::vector<DummiesExpValue> DummiesExpByRarity;
  // The GXP card reward item of each rarity, by rarity order.
  std::vector<ItemNames> GxpByRarity;
  std::vector<const ScriptableGear*> CoreGear;
  std::vector<const ScriptableGear*> RvCoreGear;
  std::vector<const ScriptableGear*> CollectAllNormalProductionGear;
  std::vector<const ScriptableGear*> CollectAllMultiplierProductionGear;
  std::vector<const ScriptableGear*> CollectAllCoreGear;
  std::vector<const ScriptableGear*> GearSettings;

  using Resolver = std::function<const ScriptableGear*(const std::string& id)>;
  // Reads the asset, finding each id with `resolve`; an unknown id is logged
  // and left out, an unreadable asset gives empty lists and an error, and an
  // unusable upgrade table is logged. An empty `resolve` reads no gear list.
  static GearSystemSO Load(const Resolver& resolve, const std::string& resourcePath = kResourcePath);
  // Finds ids among the catalogue's gear definitions, which must outlive the lists.
  static Resolver CatalogueResolver(const ItemService& catalogue);
};
