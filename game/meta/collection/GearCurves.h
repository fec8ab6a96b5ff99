#pragma once
// The curves of the upgrade table: ranks and levels, the effective level, the
// power at an effective level and the sacrifice curve's experience, computed
// in single precision (amounts rounded half to even, power rounded down).
// Saved values outside the table (rank or level 0, a rank beyond the table
// after it shrank, a rarity past its entries) are read clamped into it.
#include <cstdint>
#include <vector>

#include "game/data/records/CollectionRecords.h"
#include "game/items/Rarity.h"
#include "game/meta/collection/DeckbuildingInfos.h"

class GearCurves {
 public:
  // The table must be usable (`DeckbuildingInfos::Problem`); an empty one prices and powers nothing.
  explicit GearCurves(DeckbuildingInfos infos);

  const DeckbuildingInfos& Infos() const { return _infos; }
  const UpgradeInfos& RarityInfos(const RaritySO* rarity) const;
  // The entry of the record's (clamped) rank.
  const RankUpgradeInfos& RankInfos(const GearSerializer& record, const RaritySO* rarity) const;

  int32_t GetMaxRank(const RaritySO* rarity) const;
  int32_t GetMaxLevel(const GearSerializer& record, const RaritySO* rarity) const;
  int32_t GetELevel(const GearSerializer& record, const RaritySO* rarity) const;
  // Power at an effective level: 0 without a rarity.
  double GetPower(const RaritySO* rarity, int32_t eLevel) const;
  double GetPower(const GearSerializer& record, const RaritySO* rarity, int32_t& eLevel) const;
  // The sacrifice curve: experience from the record's level to the next.
  float GetExpToLevelUp(const GearSerializer& record, const RaritySO* rarity) const;

 protected:
  static int32_t ClampedRank(const GearSerializer& record, const UpgradeInfos& infos);

 private:
  int32_t RarityIndex(const RaritySO* rarity) const;

  DeckbuildingInfos _infos;
  std::vector<float> _powerRatios;  // per effective level, by rarity index
};
