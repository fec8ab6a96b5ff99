/*
 * Fills a table of 55 numbers from the seed, then yields each raw draw as the difference of two
 * table entries, which replaces one of them. The other draws scale that one, so each call that
 * draws advances the stream by one step.
 */
#include "engine/random/KnuthRandom.h"

#include <limits>
#include <random>

namespace engine {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kSeed = 161803398;

// 32-bit wrapping subtraction (signed overflow is undefined in C++).
int32_t Sub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t Add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

KnuthRandom::KnuthRandom(int32_t seed) {
  // The lowest int has no positive counterpart, so negating it would overflow.
  int32_t subtraction = seed == std::numeric_limits<int32_t>::min() ? kMax : (seed < 0 ? -seed : seed);
  int32_t mj = Sub(kSeed, subtraction);
  seedArray_[55] = mj;
  int32_t mk = 1;
  for (int32_t i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so i = 1..54 reaches each slot 1..54 once: 21, 42, 8 and so on.
    int32_t ii = (21 * i) % 55;
    seedArray_[ii] = mk;
    mk = Sub(mj, mk);
    if (mk < 0) mk = Add(mk, kMax);
    mj = seedArray_[ii];
  }
  for (int32_t k = 1; k < 5; ++k) {
    for (int32_t i = 1; i < 56; ++i) {
      seedArray_[i] = Sub(seedArray_[i], seedArray_[1 + (i + 30) % 55]);
      if (seedArray_[i] < 0) seedArray_[i] = Add(seedArray_[i], kMax);
    }
  }
}

KnuthRandom KnuthRandom::Unseeded() {
  std::random_device entropy;
  return KnuthRandom(static_cast<int32_t>(entropy()));
}

int32_t KnuthRandom::Next() {
  if (++inext_ >= 56) inext_ = 1;
  if (++inextp_ >= 56) inextp_ = 1;
  int32_t v = Sub(seedArray_[inext_], seedArray_[inextp_]);
  // Keeps the result below kMax, and so NextDouble below 1.
  if (v == kMax) v--;
  if (v < 0) v = Add(v, kMax);
  seedArray_[inext_] = v;
  return v;
}

double KnuthRandom::NextDouble() { return static_cast<double>(Next()) / static_cast<double>(kMax); }

int32_t KnuthRandom::Next(int32_t n) {
  if (n <= 0) return 0;
  return static_cast<int32_t>(NextDouble() * n);
}

int32_t KnuthRandom::Next(int32_t a, int32_t b) {
  if (b <= a) return a;
  // 64 bits, since b - a can exceed an int32.
  int64_t range = static_cast<int64_t>(b) - a;
  return static_cast<int32_t>(a + static_cast<int64_t>(NextDouble() * static_cast<double>(range)));
}

}  // namespace engine
