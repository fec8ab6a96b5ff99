#pragma once
// Two 32-bit integers: a grid cell or an integer range.
#include <cstdint>
#include <functional>

struct Vector2Int {
  int32_t x = 0, y = 0;
  constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
  constexpr bool operator==(const Vector2Int&) const = default;
};

template <>
struct std::hash<Vector2Int> {
  size_t operator()(Vector2Int v) const noexcept {
    return std::hash<uint64_t>()((static_cast<uint64_t>(static_cast<uint32_t>(v.x)) << 32) |
                                 static_cast<uint32_t>(v.y));
  }
};
