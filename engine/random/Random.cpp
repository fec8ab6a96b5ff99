/*
 * A four-word xorshift stream whose draws all come from NextUInt, plus one shared stream behind
 * free functions; callers of the shared one advance the same state, so their order affects the
 * numbers.
 */
#include "engine/random/Random.h"

namespace engine {

// xorshift128, seeded through a 32-bit linear congruential mix.
void SeededRandom::InitState(uint32_t seed) {
  s_[0] = seed;
  for (int i = 1; i < 4; ++i) s_[i] = 1812433253u * (s_[i - 1] ^ (s_[i - 1] >> 30)) + i;
  // An all-zero state would only ever produce zeros.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[3] = 1;
}

uint32_t SeededRandom::NextUInt() {
  uint32_t t = s_[0] ^ (s_[0] << 11);
  s_[0] = s_[1];
  s_[1] = s_[2];
  s_[2] = s_[3];
  s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
  return s_[3];
}

int32_t SeededRandom::Range(int32_t min, int32_t max) {
  if (max <= min) return min;
  // Widened first because max - min can overflow; from -2 to 3 the span is 5, and a draw of 7
  // gives 0.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int32_t>(min + static_cast<int64_t>(NextUInt() % span));
}

// The mask's maximum equals the divisor, so exactly 1 is reachable.
float SeededRandom::Value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f; }

float SeededRandom::Range(float min, float max) { return min + (max - min) * Value(); }

namespace Random {
SeededRandom& Shared() {
  static SeededRandom shared(static_cast<uint32_t>(0x5EED));
  return shared;
}
void InitState(uint32_t seed) { Shared().InitState(seed); }
int32_t Range(int32_t min, int32_t max) { return Shared().Range(min, max); }
float Range(float min, float max) { return Shared().Range(min, max); }
float Value() { return Shared().Value(); }
}  // namespace Random

}  // namespace engine
