#pragma once
// Rank packs are offered one at a time and summon packs every other period,
// on periods of fixed length counted for every player from one anchor date.
#include <optional>
#include <vector>

#include "engine/time/DateTime.h"
#include "game/data/records/TransactionLocation.h"

class ABOfferPacks;

struct OfferRotation {
  engine::TimeSpan Interval;
  // The group offered in period p is entry p modulo the number of groups.
  std::vector<std::vector<OfferType>> Offers;

  // The period holding `now`: counted with floor division, so a time before
  // the anchor falls in a period of its own and a valid group.
  int64_t PeriodOf(engine::DateTime now) const;
  engine::DateTime PeriodStart(int64_t period) const;
  const std::vector<OfferType>& GroupOf(int64_t period) const;
};

class IOfferRotationService {
 public:
  // 2025-01-01 00:00 UTC.
  static const engine::DateTime AnchorDate;
  // Periods shorter than an hour are configuration faults: the defaults are used.
  explicit IOfferRotationService(const ABOfferPacks& switches);

  // Null for a type without a rotation.
  const OfferRotation* TryGetRotation(OfferType type) const;
  // Whether the rotation offers the type at `now`: its group is on, and it was
  // not bought during the current period. True for a type without a rotation.
  bool IsActive(OfferType type, engine::DateTime now, std::optional<engine::DateTime> purchaseDate) const;
  // The end of the current period; none for a type without a rotation.
  std::optional<engine::DateTime> GetOfferRotationEndTime(OfferType type, engine::DateTime now) const;

 private:
  OfferRotation RankRotation, SummonRotation;
};
