/*
 * Turns JSON text into an upgrade table and refuses one the curves cannot use. Parse checks the
 * syntax, the object, the fields and then Problem, stopping at the first failure, so a table is
 * returned only with an empty error. The sacrifice values of dummy gears are listed separately.
 */
#include "game/meta/collection/DeckbuildingInfos.h"

#include <cmath>

#include "game/core/config/records/CollectionRecords.h"

std::string DeckbuildingInfos::Problem() const {
  if (RarityUpgradeInfos.empty()) return "no rarity";
  for (size_t r = 0; r < RarityUpgradeInfos.size(); ++r) {
    const UpgradeInfos& rarity = RarityUpgradeInfos[r];
    const std::string where = "rarity " + std::to_string(r);
    if (rarity.RankInfos.empty()) return where + " has no rank";
    int32_t levels = 0;
    for (size_t k = 0; k < rarity.RankInfos.size(); ++k) {
      // GearCurves takes a root of degree MaxLevel - 2, so 2 levels would divide by zero.
      if (rarity.RankInfos[k].MaxLevel < 3)
        return where + " rank " + std::to_string(k + 1) + " allows fewer than 3 levels";
      levels += rarity.RankInfos[k].MaxLevel;
    }
    if (levels < 2) return where + " has fewer than 2 levels in all";
    // Written as a negated comparison so that NaN fails too; infinity passes it and needs the
    // second test.
    for (float end : {rarity.StartPower, rarity.FinalPower, rarity.StartUpgradeXPCost, rarity.FinalUpgradeXPCost})
      if (!(end > 0) || !std::isfinite(end)) return where + " has a curve end that is not a positive number";
  }
  return {};
}

std::optional<DeckbuildingInfos> DeckbuildingInfos::Parse(std::string_view text, std::string& error) {
  auto tree = engine::json::Parse(text, &error);
  if (!tree) return std::nullopt;
  if (!tree->is_object()) {
    error = "the table is not a JSON object";
    return std::nullopt;
  }
  DeckbuildingInfos infos;
  engine::json::ReadResult read = engine::json::Populate(*tree, infos);
  if (!read) {
    error = read.errors.front();
    return std::nullopt;
  }
  error = infos.Problem();
  if (!error.empty()) return std::nullopt;
  return infos;
}

std::vector<DummiesExpValue> DummiesExpValue::ToDummiesExpValue(const DummySacrificeExpConfig& config) {
  return {{config.Common}, {config.Uncommon}, {config.Rare}, {config.Epic}, {config.Legendary}};
}
