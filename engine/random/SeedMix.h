#pragma once
// splitmix64: derives unrelated seeds from neighbouring inputs (a battle seed
// and a stream's name, a seed and a serial), the same on every machine.
#include <cstdint>

namespace engine {

constexpr uint64_t SplitMix64(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace engine
