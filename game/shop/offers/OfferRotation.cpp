/*
 * Works out which rank and summon packs are on offer from the clock alone. The time since the
 * anchor divided by a rotation's interval gives a period number, the number modulo the group count
 * gives the group, and the number times the interval gives the period's start. Nothing is stored
 * between calls.
 */
#include "game/shop/offers/OfferRotation.h"

#include <algorithm>

#include "game/core/config/records/ShopRecords.h"

namespace {

// Keeps the interval above zero, which PeriodOf divides by: 0 hours for rank packs becomes 14.
engine::TimeSpan HoursOrDefault(int32_t hours, int32_t fallback) {
  return engine::TimeSpan::FromHours(hours >= 1 ? hours : fallback);
}

// C++ division rounds toward zero, so -1 / 14 is 0; the remainder and the differing signs subtract
// one and give -1. An exact -28 / 14 stays -2.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

const engine::DateTime IOfferRotationService::AnchorDate{2025, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc};

// With 14-hour periods, 2025-01-02 06:00 UTC is 30 hours after the anchor: period 2, running from
// hour 28 to hour 42, which offers RankPack3.
int64_t OfferRotation::PeriodOf(engine::DateTime now) const {
  return FloorDiv((now - IOfferRotationService::AnchorDate).Ticks(), Interval.Ticks());
}

engine::DateTime OfferRotation::PeriodStart(int64_t period) const {
  return IOfferRotationService::AnchorDate.AddTicks(period * Interval.Ticks());
}

// The remainder of a negative period is negative, so the count is added: with three groups, period
// -1 gives -1 + 3 = 2, the last group. Offers must not be empty.
const std::vector<OfferType>& OfferRotation::GroupOf(int64_t period) const {
  const auto count = static_cast<int64_t>(Offers.size());
  return Offers[static_cast<size_t>(((period % count) + count) % count)];
}

// The group holding only None is the summon packs' pause: at 42 hours they are on in period 0, off
// in period 1 and on again in period 2.
IOfferRotationService::IOfferRotationService(const ABOfferPacks& switches)
    : RankRotation{HoursOrDefault(switches.RankPackHourlyRotation, 14),
                   {{OfferType::RankPack1}, {OfferType::RankPack2}, {OfferType::RankPack3}}},
      SummonRotation{HoursOrDefault(switches.SummonPacksHourlyRotation, 42),
                     {{OfferType::SummonPack1, OfferType::SummonPack2, OfferType::SummonPack3}, {OfferType::None}}} {}

const OfferRotation* IOfferRotationService::TryGetRotation(OfferType type) const {
  switch (type) {
    case OfferType::RankPack1:
    case OfferType::RankPack2:
    case OfferType::RankPack3: return &RankRotation;
    case OfferType::SummonPack1:
    case OfferType::SummonPack2:
    case OfferType::SummonPack3: return &SummonRotation;
    default: return nullptr;
  }
}

bool IOfferRotationService::IsActive(OfferType type, engine::DateTime now,
                                     std::optional<engine::DateTime> purchaseDate) const {
  const OfferRotation* rotation = TryGetRotation(type);
  if (!rotation) return true;
  const int64_t period = rotation->PeriodOf(now);
  const auto& group = rotation->GroupOf(period);
  if (std::find(group.begin(), group.end(), type) == group.end()) return false;
  // A purchase at the very start of the period counts as made in it. With 14-hour periods,
  // RankPack1 bought at hour 5 is off at hour 10 (5 is not before 0) and back at hour 45, as
  // period 3 starts at hour 42.
  return !purchaseDate || *purchaseDate < rotation->PeriodStart(period);
}

std::optional<engine::DateTime> IOfferRotationService::GetOfferRotationEndTime(OfferType type,
                                                                               engine::DateTime now) const {
  const OfferRotation* rotation = TryGetRotation(type);
  // The period's own end, not a full interval from now: the countdown shows
  // when the group really changes.
  if (!rotation) return std::nullopt;
  return rotation->PeriodStart(rotation->PeriodOf(now) + 1);
}
