#pragma once
// A seedable generator owned by its caller, for the helpers that must give the
// same results from the same seed (wave fills, schedule shuffles). It never
// touches the engine's shared generator.
#include <cstdint>

#include "engine/random/Random.h"

namespace Tallowmere::Utility {

class RandomGenerator {
 public:
  explicit RandomGenerator(int32_t seed) : random_(static_cast<uint32_t>(seed)) {}
  // Seeded from the operating system's entropy: a different stream each time.
  static RandomGenerator Unseeded();

  // [0, n); 0 when n <= 0.
  int32_t Next(int32_t n);
  // [a, b); a when b <= a.
  int32_t Next(int32_t a, int32_t b);
  // [0, 1).
  double NextDouble();

 private:
  engine::SeededRandom random_;
};

}  // namespace Tallowmere::Utility
