#pragma once
// Which units an effect acts on, relative to the acting unit's side.
#include <cstdint>

enum class TroopSide : int32_t { NONE = 0, ALLY = 1, ENEMY = 2, BOTH = 3 };

constexpr bool HasSide(TroopSide set, TroopSide side) {
  return (static_cast<int32_t>(set) & static_cast<int32_t>(side)) != 0;
}
