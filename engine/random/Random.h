#pragma once
// Random numbers. `Random` is the engine's shared generator; `SeededRandom`
// gives each purpose a stream of its own. Integer ranges exclude the upper end,
// float ranges include both ends. Same seed, same numbers, on every machine.
#include <cstdint>

namespace engine {

class SeededRandom {
 public:
  explicit SeededRandom(uint32_t seed = 0) { InitState(seed); }
  void InitState(uint32_t seed);

  // [min, max); returns min when max <= min.
  int32_t Range(int32_t min, int32_t max);
  // [min, max], both ends included.
  float Range(float min, float max);
  // [0, 1], both ends included.
  float Value();
  uint32_t NextUInt();

 private:
  uint32_t s_[4];
};

// Whether a chance holds for a uniform draw from [0, whole] (whole being 1,
// or 100 for percents): the draw is at most the probability, except that a
// probability of 0 or less never holds, even on a draw of exactly 0.
constexpr bool ChanceHolds(float draw, float probability) { return probability > 0 && draw <= probability; }

namespace Random {
void InitState(uint32_t seed);
int32_t Range(int32_t min, int32_t max);
float Range(float min, float max);
float Value();
SeededRandom& Shared();
}  // namespace Random

}  // namespace engine
