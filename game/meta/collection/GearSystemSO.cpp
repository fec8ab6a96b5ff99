#include "game/meta/collection/GearSystemSO.h"

#include <optional>
#include <tuple>

#include "engine/io/Resources.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "game/items/ItemService.h"

namespace {

struct GearSystemAsset {
  int32_t EquipableAmount = 0;
  DeckbuildingInfos Infos;
  std::vector<DummiesExpValue> DummiesExpByRarity;
  std::vector<ItemNames> GxpByRarity;
  std::vector<std::string> CoreGear, RvCoreGear, CollectAllNormalProductionGear, CollectAllMultiplierProductionGear,
      CollectAllCoreGear, GearSettings;
  static constexpr auto Fields() {
    using A = GearSystemAsset;
    using engine::json::Field;
    return std::tuple{Field("EquipableAmount", &A::EquipableAmount), Field("Infos", &A::Infos),
                      Field("DummiesExpByRarity", &A::DummiesExpByRarity), Field("GxpByRarity", &A::GxpByRarity),
                      Field("CoreGear", &A::CoreGear), Field("RvCoreGear", &A::RvCoreGear),
                      Field("CollectAllNormalProductionGear", &A::CollectAllNormalProductionGear),
                      Field("CollectAllMultiplierProductionGear", &A::CollectAllMultiplierProductionGear),
                      Field("CollectAllCoreGear", &A::CollectAllCoreGear), Field("GearSettings", &A::GearSettings)};
  }
};

}  // namespace

GearSystemSO GearSystemSO::Load(const Resolver& resolve, const std::string& resourcePath) {
  GearSystemSO lists;
  std::optional<std::string> text = engine::Resources::ReadText(resourcePath + ".json");
  GearSystemAsset asset;
  engine::json::ReadResult result;
  if (text) result = engine::json::PopulateFromText(*text, asset);
  if (!text || !result) {
    engine::Log::Error("The gear settings could not be read from " + resourcePath +
                       (result ? std::string() : ": " + result.errors.front()));
    return lists;
  }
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
  if (std::string problem = lists.Infos.Problem(); !problem.empty())
    engine::Log::Error("The gear settings' upgrade table is unusable: " + problem);
  lists.DummiesExpByRarity = std::move(asset.DummiesExpByRarity);
  lists.GxpByRarity = std::move(asset.GxpByRarity);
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
  return [&catalogue](const std::string& id) -> const ScriptableGear* {
    for (const ScriptableGear* definition : catalogue.GetAll<ScriptableGear>())
      if (definition->ID == id) return definition;
    return nullptr;
  };
}
