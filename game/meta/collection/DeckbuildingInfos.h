#pragma once
// The upgrade table of the gear collection: per rarity (by `Order`) its ranks,
// each with its maximum level and prices, the ends of the power and
// experience curves and the sacrifice value; and the sacrifice experience of
// dummy gears. Authored in the gear settings asset and sent as JSON text in
// `DeckbuildingConfig.Upgrade`.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/json/Json.h"

class DummySacrificeExpConfig;

// One rank; entry k of a rarity's `RankInfos` describes rank k + 1.
struct RankUpgradeInfos {
  int16_t MaxLevel = 0;
  double LevelupPrice = 0;        // blue coins per experience point inside this rank
  int32_t RankupCharmPrice = 0;   // rank tokens to reach this rank from the one below
  int32_t RankupBlueCoinsPrice = 0;
  bool operator==(const RankUpgradeInfos&) const = default;
  static constexpr auto Fields() {
    using R = RankUpgradeInfos;
    using engine::json::Field;
    return std::tuple{Field("MaxLevel", &R::MaxLevel), Field("LevelupPrice", &R::LevelupPrice),
                      Field("RankupCharmPrice", &R::RankupCharmPrice),
                      Field("RankupBlueCoinsPrice", &R::RankupBlueCoinsPrice)};
  }
};

// One rarity.
struct UpgradeInfos {
  std::vector<RankUpgradeInfos> RankInfos;
  float StartUpgradeXPCost = 0;
  float FinalUpgradeXPCost = 0;
  float StartSellingXPValue = 0;
  float StartPower = 0;
  float FinalPower = 0;
  bool operator==(const UpgradeInfos&) const = default;
  static constexpr auto Fields() {
    using R = UpgradeInfos;
    using engine::json::Field;
    return std::tuple{Field("RankInfos", &R::RankInfos),
                      Field("StartUpgradeXPCost", &R::StartUpgradeXPCost),
                      Field("FinalUpgradeXPCost", &R::FinalUpgradeXPCost),
                      Field("StartSellingXPValue", &R::StartSellingXPValue),
                      Field("StartPower", &R::StartPower),
                      Field("FinalPower", &R::FinalPower)};
  }
};

struct DeckbuildingInfos {
  std::vector<UpgradeInfos> RarityUpgradeInfos;  // indexed by rarity order
  float SameFactionXPBonus = 0;
  bool operator==(const DeckbuildingInfos&) const = default;

  // The curves divide by (sum of the ranks' maximum levels - 1) and by
  // (a maximum level - 2) and take ratios of the curve ends: a table whose
  // rarities lack ranks, whose ranks allow fewer than 3 levels or whose curve
  // ends are not positive cannot price or power a gear. Empty when usable,
  // else what is wrong with it.
  std::string Problem() const;
  // `text` read as a table; none (the reason in `error`) when it is malformed
  // or unusable.
  static std::optional<DeckbuildingInfos> Parse(std::string_view text, std::string& error);

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("RarityUpgradeInfos", &DeckbuildingInfos::RarityUpgradeInfos),
                      Field("SameFactionXPBonus", &DeckbuildingInfos::SameFactionXPBonus)};
  }
};

// The sacrifice experience of a dummy gear of one rarity, by its rank - 1.
struct DummiesExpValue {
  std::vector<int32_t> Exp;
  bool operator==(const DummiesExpValue&) const = default;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("Exp", &DummiesExpValue::Exp)}; }

  // The five records of the remote values, common to legendary.
  static std::vector<DummiesExpValue> ToDummiesExpValue(const DummySacrificeExpConfig& config);
};
