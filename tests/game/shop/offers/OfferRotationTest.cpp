// The rank and summon rotations, counted from 2025-01-01 00:00 UTC.
#include <gtest/gtest.h>

#include "game/core/config/records/ShopRecords.h"
#include "game/shop/offers/OfferRotation.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

DateTime Hour(double hours) { return IOfferRotationService::AnchorDate + TimeSpan::FromHours(hours); }

TEST(OfferRotationTest, OneRankPackIsOfferedPerPeriod) {
  const IOfferRotationService rotation{ABOfferPacks{}};
  // The default interval is 14 hours, so the three packs repeat after 42. Hour 14 opens period 1,
  // and hour 42 is period 3, pack 1 again. Hour -20 needs rounding down: -20 / 14 gives period -2
  // and so pack 2, where cutting towards zero would give -1 and pack 3.
  struct Case {
    double hours;
    OfferType offered;
  } cases[] = {{13 + 59.0 / 60, OfferType::RankPack1}, {14, OfferType::RankPack2}, {28, OfferType::RankPack3},
               {42, OfferType::RankPack1},           {-20, OfferType::RankPack2}};
  for (const Case& c : cases)
    for (OfferType type : {OfferType::RankPack1, OfferType::RankPack2, OfferType::RankPack3})
      EXPECT_EQ(rotation.IsActive(type, Hour(c.hours), std::nullopt), type == c.offered)
          << "hour " << c.hours << ", " << engine::json::EnumToString(type);
}

TEST(OfferRotationTest, SummonPacksAreOfferedEveryOtherPeriod) {
  const IOfferRotationService rotation{ABOfferPacks{}};
  for (auto [hours, offered] : {std::pair{0.0, true}, {41.9, true}, {42.0, false}, {83.9, false}, {84.0, true}})
    for (OfferType type : {OfferType::SummonPack1, OfferType::SummonPack2, OfferType::SummonPack3})
      EXPECT_EQ(rotation.IsActive(type, Hour(hours), std::nullopt), offered) << "hour " << hours;
  // Hour 50 falls in the summon packs' off period, 42 to 84.
  EXPECT_TRUE(rotation.IsActive(OfferType::GearPack1, Hour(50), std::nullopt)) << "no rotation";
}

TEST(OfferRotationTest, APackBoughtInAPeriodComesBackWithItsGroup) {
  const IOfferRotationService rotation{ABOfferPacks{}};
  const DateTime bought = Hour(20);
  // The purchase at hour 20 hides the pack for the rest of period 1, which ends at 28. Hour 55.9
  // is pack 1's turn, and period 4, pack 2's again, opens at 56.
  EXPECT_FALSE(rotation.IsActive(OfferType::RankPack2, Hour(27.9), bought));
  EXPECT_FALSE(rotation.IsActive(OfferType::RankPack2, Hour(55.9), bought));
  EXPECT_TRUE(rotation.IsActive(OfferType::RankPack2, Hour(56), bought));
}

TEST(OfferRotationTest, TheCountdownEndsWithThePeriodAndBadIntervalsTakeTheDefaults) {
  const IOfferRotationService rotation{ABOfferPacks{}};
  EXPECT_EQ(rotation.GetOfferRotationEndTime(OfferType::RankPack1, Hour(13)), Hour(14));
  // The countdown runs to the period's end even while the pack is off.
  EXPECT_EQ(rotation.GetOfferRotationEndTime(OfferType::SummonPack3, Hour(50)), Hour(84));
  EXPECT_FALSE(rotation.GetOfferRotationEndTime(OfferType::StarterPack, Hour(13)));

  ABOfferPacks broken;
  // Zero or negative intervals cannot divide time into periods, so the defaults of 14 and 42 hours
  // replace them.
  broken.RankPackHourlyRotation = 0;
  broken.SummonPacksHourlyRotation = -3;
  const IOfferRotationService fallback{broken};
  EXPECT_EQ(fallback.TryGetRotation(OfferType::RankPack1)->Interval, TimeSpan::FromHours(14));
  EXPECT_EQ(fallback.TryGetRotation(OfferType::SummonPack1)->Interval, TimeSpan::FromHours(42));
}

}  // namespace
