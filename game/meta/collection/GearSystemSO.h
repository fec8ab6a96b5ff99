#pragma once
// The gear settings asset ("Collection/GearSystem.json"): the deck size, the
// dummy drop tables (one per rarity, authored inline), the built-in upgrade
// table and dummy sacrifice experience (used when remote configuration sends
// none), the GXP card tables by rarity (catalogue items named by id), and the
// gear lists the in-battle shop draws from (the always available core gears,
// the core gears a rewarded best-gear slot may offer, the collect-all deal's
// gears, and every gear definition), authored as definition ids.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/records/ItemNames.h"
#include "game/meta/collection/DeckbuildingInfos.h"
#include "game/meta/collection/ScriptableGear.h"

class ItemService;
class RewardSO;

struct GearSystemSO {
  static constexpr const char* kResourcePath = "Collection/GearSystem";

  int32_t EquipableAmount = 0;
  // Shared: the settings are copied into every gear service built from them,
  // and the tables never change once read.
  std::shared_ptr<const RewardSO> CommonDummyDrop, UncommonDummyDrop, RareDummyDrop, EpicDummyDrop,
      LegendaryDummyDrop;
  DeckbuildingInfos Infos;
  std::vector<DummiesExpValue> DummiesExpByRarity;
  // The GXP card table of each rarity, by rarity order (catalogue items).
  std::vector<const RewardSO*> GxpByRarity;
  std::vector<const ScriptableGear*> CoreGear;
  std::vector<const ScriptableGear*> RvCoreGear;
  std::vector<const ScriptableGear*> CollectAllNormalProductionGear;
  std::vector<const ScriptableGear*> CollectAllMultiplierProductionGear;
  std::vector<const ScriptableGear*> CollectAllCoreGear;
  std::vector<const ScriptableGear*> GearSettings;

  // The dummy table of a rarity order: 1 uncommon, 2 rare, 3 epic, 4
  // legendary, any other order (and no rarity) the common one. Null when
  // that table is missing.
  const RewardSO* GetDummyDropByRarity(int32_t order) const;
  const RewardSO* GetDummyDropByRarity(const RaritySO* rarity) const;

  using Resolver = std::function<const ScriptableGear*(const std::string& id)>;
  // Reads the asset, finding each id with `resolve`; an unknown id is logged
  // and left out, an unreadable asset gives empty lists and an error, and an
  // unusable upgrade table is logged. An empty `resolve` reads no gear list.
  // Without a catalogue no drop table is read.
  static GearSystemSO Load(const Resolver& resolve, const std::string& resourcePath = kResourcePath);
  // Everything, the gears and tables found in the catalogue, which must outlive the settings.
  static GearSystemSO Load(const ItemService& catalogue, const std::string& resourcePath = kResourcePath);
  // Finds ids among the catalogue's gear definitions, which must outlive the lists.
  static Resolver CatalogueResolver(const ItemService& catalogue);

 private:
  static GearSystemSO Load(const Resolver& resolve, const ItemService* catalogue, const std::string& resourcePath);
};
