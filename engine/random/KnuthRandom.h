#pragma once
// Knuth's subtractive generator: the battle's seeded draws (fight contents,
// the mini-boss schedule, the simulator's streams) come from it, so the same
// seed gives the same battle on every machine. All state arithmetic wraps at
// 32 bits: seeds beyond about 161,803,398 in magnitude drive the seeding
// negative, and the wrap is what keeps those streams reproducible.
#include <array>
#include <cstdint>

namespace engine {

class KnuthRandom {
 public:
  // |seed| is taken, with the lowest int counted as the highest.
  explicit KnuthRandom(int32_t seed = 0);
  // Seeded from the operating system's entropy: a different stream each time.
  static KnuthRandom Unseeded();

  // [0, 2147483647).
  int32_t Next();
  // [0, n): the draw x n with the fraction dropped; 0 when n <= 0.
  int32_t Next(int32_t n);
  // [a, b); a when b <= a.
  int32_t Next(int32_t a, int32_t b);
  // [0, 1): the raw value divided (not multiplied by the reciprocal) by 2147483647.
  double NextDouble();

 private:
  std::array<int32_t, 56> seedArray_{};  // entries 1..55; 0 is unused
  int32_t inext_ = 0;
  int32_t inextp_ = 21;
};

}  // namespace engine
