#pragma once
// The oracle of "same seed, same battle": an FNV-1a hash over every frame's
// number, battle state, coins, base health and each unit's serial, position
// and health, bit for bit. Two runs agree exactly when their digests do.
#include <cstdint>
#include <cstring>

class BattleDigest {
 public:
  void Add(uint64_t value) {
    for (int i = 0; i < 8; ++i) {
      hash_ ^= (value >> (8 * i)) & 0xFF;
      hash_ *= 0x100000001B3ull;
    }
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
