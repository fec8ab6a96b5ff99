/*
 * Reads the gear settings asset into a plain structure of ids and drop tables, then turns these
 * into pointers to definitions. The public loads differ in what they can resolve: with a
 * catalogue, drop tables, GXP cards and gears are all linked; with a bare resolver, only the gear
 * lists are. Problems are logged rather than thrown, so a caller may receive partly filled
 * settings.
 */
#include "game/meta/collection/GearSystemSO.h"

#include <optional>
#include <tuple>

#include "engine/io/Resources.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "game/items/ItemService.h"
#include "game/items/rewards/RewardSO.h"

namespace {

// The asset as written: gears are still id strings, and the dummy drops are owned here until Load
// moves them out. Fields() maps each JSON name to its member, so a new member is read only once it
// is listed there.
struct GearSystemAsset {
  int32_t EquipableAmount = 0;
  std::unique_ptr<RewardSO> CommonDummyDrop, UncommonDummyDrop, RareDummyDrop, EpicDummyDrop, LegendaryDummyDrop;
  DeckbuildingInfos Infos;
  std::vector<DummiesExpValue> DummiesExpByRarity;
  std::vector<ItemNames> GxpByRarity;
  std::vector<std::string> CoreGear, RvCoreGear, CollectAllNormalProductionGear, CollectAllMultiplierProductionGear,
      CollectAllCoreGear, GearSettings;
  static constexpr auto Fields() {
    using A = GearSystemAsset;
    using engine::json::Field;
    return std::tuple{Field("EquipableAmount", &A::EquipableAmount), Field("CommonDummyDrop", &A::CommonDummyDrop),
                      Field("UncommonDummyDrop", &A::UncommonDummyDrop), Field("RareDummyDrop", &A::RareDummyDrop),
                      Field("EpicDummyDrop", &A::EpicDummyDrop), Field("LegendaryDummyDrop", &A::LegendaryDummyDrop),
                      Field("Infos", &A::Infos),
                      Field("DummiesExpByRarity", &A::DummiesExpByRarity), Field("GxpByRarity", &A::GxpByRarity),
                      Field("CoreGear", &A::CoreGear), Field("RvCoreGear", &A::RvCoreGear),
                      Field("CollectAllNormalProductionGear", &A::CollectAllNormalProductionGear),
                      Field("CollectAllMultiplierProductionGear", &A::CollectAllMultiplierProductionGear),
                      Field("CollectAllCoreGear", &A::CollectAllCoreGear), Field("GearSettings", &A::GearSettings)};
  }
};

}  // namespace

// Order 0 and any order outside 1 to 4 give the common table. The result is null when that table
// was not loaded, and the settings keep ownership.
const RewardSO* GearSystemSO::GetDummyDropByRarity(int32_t order) const {
  switch (order) {
    case 1: return UncommonDummyDrop.get();
    case 2: return RareDummyDrop.get();
    case 3: return EpicDummyDrop.get();
    case 4: return LegendaryDummyDrop.get();
    default: return CommonDummyDrop.get();
  }
}

const RewardSO* GearSystemSO::GetDummyDropByRarity(const RaritySO* rarity) const {
  // A null rarity counts as order 0, hence the common table.
  return GetDummyDropByRarity(rarity ? rarity->Order() : 0);
}

GearSystemSO GearSystemSO::Load(const Resolver& resolve, const std::string& resourcePath) {
  return Load(resolve, nullptr, resourcePath);
}

GearSystemSO GearSystemSO::Load(const ItemService& catalogue, const std::string& resourcePath) {
  return Load(CatalogueResolver(catalogue), &catalogue, resourcePath);
}

// The shared path of both public loads; a null catalogue skips the drop tables and the GXP cards.
GearSystemSO GearSystemSO::Load(const Resolver& resolve, const ItemService* catalogue, const std::string& resourcePath) {
  // Must precede the parsing, which reads the dummy drops as RewardSO objects.
  RewardSO::RegisterTypes();
  GearSystemSO lists;
  std::optional<std::string> text = engine::Resources::ReadText(resourcePath + ".json");
  GearSystemAsset asset;
  engine::json::ReadResult result;
  if (text) result = engine::json::PopulateFromText(*text, asset);
  // A missing file and a failed parse end alike: one error and default settings, with nothing
  // taken from a half-read asset.
  if (!text || !result) {
    engine::Log::Error("The gear settings could not be read from " + resourcePath +
                       (result ? std::string() : ": " + result.errors.front()));
    return lists;
  }
  // Unknown ids are logged and dropped, so {a, x, b} without x becomes {a, b}: positions need not
  // match the asset's.
  auto resolveAll = [&](const std::vector<std::string>& ids, std::vector<const ScriptableGear*>& into) {
    for (const std::string& id : ids) {
      if (const ScriptableGear* definition = resolve(id))
        into.push_back(definition);
      else
        engine::Log::Error("No gear found: " + id + " (gear settings)");
    }
  };
  lists.EquipableAmount = asset.EquipableAmount;
  lists.Infos = std::move(asset.Infos);
  // The problem is only reported; the table stays in the settings.
  if (std::string problem = lists.Infos.Problem(); !problem.empty())
    engine::Log::Error("The gear settings' upgrade table is unusable: " + problem);
  lists.DummiesExpByRarity = std::move(asset.DummiesExpByRarity);
  if (catalogue) {
    auto table = [catalogue](std::unique_ptr<RewardSO>& authored, const char* name) -> std::shared_ptr<const RewardSO> {
      if (!authored) {
        engine::Log::Error(std::string("The gear settings have no ") + name + ".");
        return nullptr;
      }
      // Resolved while the table is still mutable, because it is shared as const from the next
      // line on.
      authored->Resolve(*catalogue);
      return std::shared_ptr<const RewardSO>(std::move(authored));
    };
    lists.CommonDummyDrop = table(asset.CommonDummyDrop, "CommonDummyDrop");
    lists.UncommonDummyDrop = table(asset.UncommonDummyDrop, "UncommonDummyDrop");
    lists.RareDummyDrop = table(asset.RareDummyDrop, "RareDummyDrop");
    lists.EpicDummyDrop = table(asset.EpicDummyDrop, "EpicDummyDrop");
    lists.LegendaryDummyDrop = table(asset.LegendaryDummyDrop, "LegendaryDummyDrop");
    for (ItemNames id : asset.GxpByRarity) {
      const auto* card = catalogue->Contains(id) ? dynamic_cast<const RewardSO*>(&catalogue->Get(id)) : nullptr;
      if (!card)
        engine::Log::Error("The GXP card " + std::string(engine::json::EnumToString(id)) +
                           " is no drop table of the catalogue (gear settings).");
      // Null is stored for a missing card too, so the card at position 2 stays at position 2 and
      // the list keeps the asset's order.
      lists.GxpByRarity.push_back(card);
    }
  }
  // Calling an empty std::function would throw, so the gear lists stay empty without a resolver;
  // the tables above are already filled.
  if (!resolve) return lists;
  resolveAll(asset.CoreGear, lists.CoreGear);
  resolveAll(asset.RvCoreGear, lists.RvCoreGear);
  resolveAll(asset.CollectAllNormalProductionGear, lists.CollectAllNormalProductionGear);
  resolveAll(asset.CollectAllMultiplierProductionGear, lists.CollectAllMultiplierProductionGear);
  resolveAll(asset.CollectAllCoreGear, lists.CollectAllCoreGear);
  resolveAll(asset.GearSettings, lists.GearSettings);
  return lists;
}

GearSystemSO::Resolver GearSystemSO::CatalogueResolver(const ItemService& catalogue) {
  // Holds the catalogue by reference, so the resolver must not outlive it. Each call searches all
  // gear definitions for an equal ID string and returns the first match, or null.
  return [&catalogue](const std::string& id) -> const ScriptableGear* {
    for (const ScriptableGear* definition : catalogue.GetAll<ScriptableGear>())
      if (definition->ID == id) return definition;
    return nullptr;
  };
}
