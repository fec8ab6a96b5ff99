#pragma once
// The oracle of "same seed, same battle": a hash over every frame's number,
// battle state, coins, base health and each unit's serial, position and
// health, bit for bit. Two runs agree exactly when their digests do.
//
// It runs every frame for every unit, so it is shaped for the processor: the
// words of one record (a frame's header, a unit) are spread by independent
// multiplies that run side by side, and only the record joins the chain, in
// one multiply and a fold of the high half down onto the low one. The chain's
// latency is one step a record instead of one a word. Each multiplier is odd,
// so a change in any one word always changes its record.
#include <bit>
#include <cstdint>

class BattleDigest {
 public:
  void Add(uint64_t a, uint64_t b = 0, uint64_t c = 0) {
    hash_ = (hash_ ^ (a * 0x9E3779B97F4A7C15ull ^ b * 0xC2B2AE3D27D4EB4Full ^ c * 0x165667B19E3779F9ull)) *
            0x100000001B3ull;
    hash_ ^= hash_ >> 32;
  }
  // Two 32-bit halves as one word.
  static uint64_t Pair(uint32_t high, uint32_t low) { return uint64_t{high} << 32 | low; }
  static uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }
  static uint64_t Bits(double value) { return std::bit_cast<uint64_t>(value); }
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 0xCBF29CE484222325ull;
};
