/*
 * Precomputes one power ratio per rarity, then answers every question by reading a record through
 * clamped lookups. RarityIndex and ClampedRank bring saved values into the table, RarityInfos and
 * RankInfos fetch entries with them, and GetELevel joins rank and level into the single number
 * that both the power and experience curves take as input.
 */
#include "game/meta/collection/GearCurves.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

GearCurves::GearCurves(DeckbuildingInfos infos) : _infos(std::move(infos)) {
  for (const UpgradeInfos& rarity : _infos.RarityUpgradeInfos) {
    // The power curve runs across all ranks, from StartPower at effective level 1 to FinalPower at
    // the last, so levels - 1 steps lie between. From 100 to 800 over 4 levels the ratio is about
    // 2.
    int32_t levels = 0;
    for (const RankUpgradeInfos& rank : rarity.RankInfos) levels += rank.MaxLevel;
    // Single precision, as the power figures players compare were made with it.
    _powerRatios.push_back(::powf(rarity.FinalPower / rarity.StartPower, 1.0f / static_cast<float>(levels - 1)));
  }
}

int32_t GearCurves::RarityIndex(const RaritySO* rarity) const {
  // A rarity beyond the table reads the last entry.
  const int32_t order = rarity ? rarity->Order() : 0;
  // The inner max keeps the upper bound from falling below 0, which clamp requires. For an empty
  // table the result 0 names no entry, so callers test for that first.
  return std::clamp(order, 0, std::max(static_cast<int32_t>(_infos.RarityUpgradeInfos.size()) - 1, 0));
}

const UpgradeInfos& GearCurves::RarityInfos(const RaritySO* rarity) const {
  // Static, because a reference to it is returned.
  static const UpgradeInfos none;
  return _infos.RarityUpgradeInfos.empty() ? none : _infos.RarityUpgradeInfos[static_cast<size_t>(RarityIndex(rarity))];
}

int32_t GearCurves::ClampedRank(const GearSerializer& record, const UpgradeInfos& infos) {
  return std::clamp<int32_t>(record.Rank, 1, std::max(static_cast<int32_t>(infos.RankInfos.size()), 1));
}

const RankUpgradeInfos& GearCurves::RankInfos(const GearSerializer& record, const RaritySO* rarity) const {
  static const RankUpgradeInfos none;
  const UpgradeInfos& infos = RarityInfos(rarity);
  return infos.RankInfos.empty() ? none : infos.RankInfos[static_cast<size_t>(ClampedRank(record, infos) - 1)];
}

int32_t GearCurves::GetMaxRank(const RaritySO* rarity) const {
  return static_cast<int32_t>(RarityInfos(rarity).RankInfos.size());
}

int32_t GearCurves::GetMaxLevel(const GearSerializer& record, const RaritySO* rarity) const {
  return RankInfos(record, rarity).MaxLevel;
}

// Adds the full length of the ranks below to the clamped level. With ranks of 10 and 20 levels,
// rank 2 level 5 gives 15, and level 99 stops at 30.
int32_t GearCurves::GetELevel(const GearSerializer& record, const RaritySO* rarity) const {
  const UpgradeInfos& infos = RarityInfos(rarity);
  const int32_t rank = ClampedRank(record, infos);
  int32_t eLevel = 0;
  for (int32_t k = 0; k + 1 < rank && static_cast<size_t>(k) < infos.RankInfos.size(); ++k)
    eLevel += infos.RankInfos[static_cast<size_t>(k)].MaxLevel;
  return eLevel + std::clamp<int32_t>(record.Level, 1, std::max<int32_t>(GetMaxLevel(record, rarity), 1));
}

double GearCurves::GetPower(const RaritySO* rarity, int32_t eLevel) const {
  if (!rarity || _powerRatios.empty()) return 0;
  const UpgradeInfos& infos = RarityInfos(rarity);
  const float ratio = _powerRatios[static_cast<size_t>(RarityIndex(rarity))];
  return std::floor(infos.StartPower * ::powf(ratio, static_cast<float>(eLevel - 1)));
}

double GearCurves::GetPower(const GearSerializer& record, const RaritySO* rarity, int32_t& eLevel) const {
  eLevel = GetELevel(record, rarity);
  return GetPower(rarity, eLevel);
}

float GearCurves::GetExpToLevelUp(const GearSerializer& record, const RaritySO* rarity) const {
  const UpgradeInfos& infos = RarityInfos(rarity);
  if (infos.RankInfos.empty()) return 0;
  // The last rank's length, whatever the current rank.
  const float c = static_cast<float>(infos.RankInfos.back().MaxLevel);
  // The cost reaches FinalUpgradeXPCost after c - 2 steps: for c = 12, at effective level 11.
  const float q = ::powf(infos.FinalUpgradeXPCost / infos.StartUpgradeXPCost, 1.0f / (c - 2.0f));
  const auto e = static_cast<float>(GetELevel(record, rarity));
  return engine::Mathf::Round(infos.StartUpgradeXPCost * ::powf(q, e - 1.0f));
}

