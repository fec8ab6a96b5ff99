/*
 * Pins the generator's exact output for given seeds, so a change in seeding or stepping shows up
 * as a different number. Twin generators with equal seeds are used to compare two ways of drawing,
 * which works only while both consume draws at the same rate.
 */
#include "engine/random/KnuthRandom.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(KnuthRandom, KnownStreams) {
  engine::KnuthRandom zero(0);
  EXPECT_EQ(zero.Next(), 1559595546);
  EXPECT_EQ(zero.Next(), 1755192844);
  EXPECT_EQ(zero.Next(), 1649316166);
  EXPECT_EQ(engine::KnuthRandom(42).Next(), 1434747710);
  EXPECT_EQ(engine::KnuthRandom(1).Next(), 534011718);
}

TEST(KnuthRandom, SignOfTheSeedDoesNotMatterAndTheLowestIntIsTheHighest) {
  engine::KnuthRandom minusOne(-1), one(1);
  // The lowest int has no positive counterpart in 32 bits, so it shares the stream of the highest.
  engine::KnuthRandom lowest(std::numeric_limits<int32_t>::min()), highest(std::numeric_limits<int32_t>::max());
  for (int i = 0; i < 300; ++i) {
    EXPECT_EQ(minusOne.Next(), one.Next());
    EXPECT_EQ(lowest.Next(), highest.Next());
  }
  engine::KnuthRandom again(std::numeric_limits<int32_t>::max());
  again.Next();
  again.Next();
  EXPECT_EQ(again.Next(), 1649316172);
}

// Large seeds drive the seeding negative; with 32-bit wrapping every draw
// stays in range instead of going negative.
TEST(KnuthRandom, LargeSeedsStayInRange) {
  for (int32_t seed : {200000000, -2000000000, 1900000000, 161803399}) {
    engine::KnuthRandom random(seed);
    for (int i = 0; i < 2000; ++i) {
      int32_t v = random.Next();
      ASSERT_GE(v, 0);
      ASSERT_LT(v, std::numeric_limits<int32_t>::max());
      double d = random.NextDouble();
      ASSERT_GE(d, 0.0);
      ASSERT_LT(d, 1.0);
    }
  }
}

TEST(KnuthRandom, RangesAreTheDrawScaledAndTruncated) {
  engine::KnuthRandom a(7), b(7);
  for (int i = 0; i < 100; ++i) {
    double d = b.NextDouble();
    EXPECT_EQ(a.Next(10), static_cast<int32_t>(d * 10));
  }
  EXPECT_EQ(a.Next(0), 0);
  EXPECT_EQ(a.Next(-3), 0);
  EXPECT_EQ(a.Next(5, 5), 5);
  engine::KnuthRandom c(3), d(3);
  // The width is 5 - (-5) = 10, and truncation happens before the lower bound is added: a draw of
  // 0.05 gives -5 + 0 = -5, whereas truncating -4.5 would give -4.
  EXPECT_EQ(c.Next(-5, 5), -5 + static_cast<int32_t>(d.NextDouble() * 10));
}

}  // namespace
