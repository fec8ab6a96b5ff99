// The sway noise: within [0, 1], at rest on the lattice, smooth between.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/random/Noise.h"

namespace {

TEST(NoiseTest, IsOneHalfOnTheLatticeAndStaysWithinZeroAndOne) {
  for (float x : {0.0f, 1.0f, 17.0f, -3.0f, 4096.0f})
    for (float y : {0.0f, 2.0f, -9.0f}) EXPECT_FLOAT_EQ(engine::Noise::Perlin(x, y), 0.5f) << x << ", " << y;
  // Each starts at the far end of the range, so the first sample replaces both.
  float low = 1, high = 0;
  for (int i = 0; i < 4000; ++i) {
    // The fractional steps keep most samples off whole coordinates, where the value would be 0.5
    // and show nothing.
    const float p = engine::Noise::Perlin(i * 0.37f, i * 0.11f - 50);
    ASSERT_GE(p, 0.0f);
    ASSERT_LE(p, 1.0f);
    low = std::fmin(low, p);
    high = std::fmax(high, p);
  }
  // A constant 0.5 would pass the range checks above; these two limits rule it out.
  EXPECT_LT(low, 0.3f) << "it does move away from the middle";
  EXPECT_GT(high, 0.7f);
}

TEST(NoiseTest, MovesLittleForALittleStepAndRepeatsItself) {
  for (float x : {0.2f, 5.5f, 1234.0f}) {
    const float here = engine::Noise::Perlin(x, 7.3f);
    EXPECT_NEAR(engine::Noise::Perlin(x, 7.3f + 0.001f), here, 0.01f);
    EXPECT_EQ(engine::Noise::Perlin(x, 7.3f), here);
  }
}

}  // namespace
