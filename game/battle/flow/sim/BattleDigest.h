#pragma once
// The oracle of "same seed, same battle": a hash over every frame's number,
// battle state, coins, base health and each unit's serial, position and
// health, bit for bit. Two runs agree exactly when their digests do. Each
// 64-bit word is folded in whole (FNV-1a's step on words, then the high half
// folded down so high bits reach the low ones): one multiply a word, as it
// runs every frame for every unit.
#include <cstdint>
#include <cstring>

class BattleDigest {
 public:
  void Add(uint64_t value) {
    hash_ = (hash_ ^ value) * 0x100000001B3ull;
    hash_ ^= hash_ >> 32;
  }
  void AddFloat(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Add(bits);
  }
  void AddDouble(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Add(bits);
  }
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 0xCBF29CE484222325ull;
};
