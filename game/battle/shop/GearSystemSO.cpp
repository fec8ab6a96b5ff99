/*
 * Turns a JSON asset of gear ids into lists of `ScriptableGear` pointers. `Load` reads the text
 * into a private struct of id strings, then passes each list through the caller's resolver. The
 * pointers are borrowed from whatever the resolver looks up, so they hold only as long as those
 * definitions do.
 */
#include "game/battle/shop/GearSystemSO.h"

#include <optional>
#include <tuple>

#include "engine/io/Resources.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"

namespace {

struct GearSystemAsset {
  std::vector<std::string> CoreGear, RvCoreGear, CollectAllNormalProductionGear, CollectAllMultiplierProductionGear,
      CollectAllCoreGear, GearSettings;
  // The quoted names are the JSON keys the reader matches, so a key renamed here must be renamed
  // in the asset too.
  static constexpr auto Fields() {
    using A = GearSystemAsset;
    using engine::json::Field;
    return std::tuple{Field("CoreGear", &A::CoreGear), Field("RvCoreGear", &A::RvCoreGear),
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
    engine::Log::Error("The shop's gear lists could not be read from " + resourcePath +
                       (result ? std::string() : ": " + result.errors.front()));
    return lists;
  }
  // Keeps the asset's order and any repeated id but pushes no null, so a list can be shorter than
  // its ids and its users need no null check.
  auto resolveAll = [&](const std::vector<std::string>& ids, std::vector<const ScriptableGear*>& into) {
    for (const std::string& id : ids) {
      if (const ScriptableGear* definition = resolve(id))
        into.push_back(definition);
      else
        engine::Log::Error("No gear found: " + id + " (shop gear lists)");
    }
  };
  resolveAll(asset.CoreGear, lists.CoreGear);
  resolveAll(asset.RvCoreGear, lists.RvCoreGear);
  resolveAll(asset.CollectAllNormalProductionGear, lists.CollectAllNormalProductionGear);
  resolveAll(asset.CollectAllMultiplierProductionGear, lists.CollectAllMultiplierProductionGear);
  resolveAll(asset.CollectAllCoreGear, lists.CollectAllCoreGear);
  resolveAll(asset.GearSettings, lists.GearSettings);
  return lists;
}
