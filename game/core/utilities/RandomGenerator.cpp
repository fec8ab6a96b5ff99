/*
 * Maps raw 32-bit draws onto ranges by multiplying and shifting; an empty range returns early
 * without using up a draw.
 */
#include "game/core/utilities/RandomGenerator.h"

#include <random>

namespace Tallowmere::Utility {

RandomGenerator RandomGenerator::Unseeded() {
  std::random_device device;
  return RandomGenerator(static_cast<int32_t>(device()));
}

int32_t RandomGenerator::Next(int32_t n) {
  if (n <= 0) return 0;
  return static_cast<int32_t>((static_cast<uint64_t>(random_.NextUInt()) * static_cast<uint64_t>(n)) >> 32);
}

int32_t RandomGenerator::Next(int32_t a, int32_t b) {
  if (b <= a) return a;
  // Subtracted in 64 bits, because the distance from a to b can exceed int32_t.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  return static_cast<int32_t>(a + static_cast<int64_t>((static_cast<uint64_t>(random_.NextUInt()) * span) >> 32));
}

double RandomGenerator::NextDouble() {
  // Two draws make 53 bits, high part first; swapping them would change every seeded result.
  uint64_t high = random_.NextUInt() >> 5;  // 27 bits
  uint64_t low = random_.NextUInt() >> 6;   // 26 bits
  return static_cast<double>((high << 26) | low) / 9007199254740992.0;  // / 2^53
}

}  // namespace Tallowmere::Utility
