/*
 * Supplies the small float value types and scalar helpers that positions, colours and amounts are
 * computed with. The types are passed by value and their == compares components exactly, so
 * computed floats are better compared with Approximately. Interpolation clamps its factor to 0..1
 * unless the name says Unclamped.
 */
#pragma once
// Vectors, colours, rectangles and the rounding every scaled amount uses.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  constexpr bool operator==(const Vector2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  float SqrMagnitude() const { return x * x + y * y; }
  Vector2 Normalized() const {
    float m = Magnitude();
    // A length of 1e-5 or less gives the zero vector, which avoids dividing by nearly nothing;
    // callers must expect a zero result as well as a unit one.
    return m > 1e-5f ? *this / m : Vector2{};
  }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Conversion is implicit both ways: a Vector2 gains z = 0, and going back drops z, so a round
  // trip through Vector2 loses depth.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine's
  constexpr operator Vector2() const { return {x, y}; }   // NOLINT
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  constexpr bool operator==(const Vector3&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  float SqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? *this / m : Vector3{};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return LerpUnclamped(a, b, t);
  }
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.Magnitude();
    // Landing on target when it is within reach prevents overshoot, and the zero test keeps the
    // division below valid even for a negative maxDelta. From (0,0,0) to (3,4,0) by 2.5, m is 5
    // and the step is (1.5,2,0).
    if (m <= maxDelta || m == 0) return target;
    return current + d / m * maxDelta;
  }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Color {
  // Alpha starts at 1, so a default Color is opaque black, not clear.
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  constexpr bool operator==(const Color&) const = default;
  static Color Lerp(Color x, Color y, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Alpha is blended like the other channels, so halfway from white() to clear() is (0.5, 0.5,
    // 0.5, 0.5): the colour darkens as it fades.
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr bool Contains(Vector2 p) const {
    // Half-open: the minimum edges are inside and the maximum edges outside, so a point on the
    // border of two adjoining rectangles belongs to just one of them.
    return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
  }
  constexpr bool Overlaps(const Rect& o) const {
    // Strict comparisons, so rectangles that only share an edge don't overlap: x 0..10 and x
    // 10..20 give false.
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  constexpr bool operator==(const Rect&) const = default;
};

namespace Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float. It is far below the spacing of ordinary values, so adding it to 1
// changes nothing and it is no use as a general tolerance.
inline constexpr float Epsilon = 1.401298e-45f;

// Rounds half to even ("banker's rounding"): 0.5 -> 0, 1.5 -> 2, 2.5 -> 2.
// Every scaled amount of the game goes through these, never std::round.
inline double RoundHalfEven(double value) { return std::nearbyint(value); }
// nearbyint follows the current floating-point rounding mode; half to even holds while that is the
// default, round to nearest.
inline float Round(float value) { return static_cast<float>(std::nearbyint(value)); }
// The rounded value must fit the result type: casting NaN or an out-of-range double to an integer
// is undefined.
inline int32_t RoundToInt(double value) { return static_cast<int32_t>(std::nearbyint(value)); }
// A double holds every whole number only up to 2^53, so larger amounts may have lost units before
// they get here.
inline int64_t RoundToLong(double value) { return static_cast<int64_t>(std::nearbyint(value)); }
// Rounds towards minus infinity: -0.5 gives -1, where a plain cast would give 0.
inline int32_t FloorToInt(double value) { return static_cast<int32_t>(std::floor(value)); }
inline int32_t CeilToInt(double value) { return static_cast<int32_t>(std::ceil(value)); }

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) {
  // Equal ends would divide by zero, so they give 0. Reversed ends work: a = 10, b = 0, v = 2.5
  // gives -7.5 / -10 = 0.75.
  return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
inline bool Approximately(float a, float b) {
  // The tolerance scales with the larger magnitude: about 0.001 near 1000, but only 1e-12 when
  // comparing 0 with 1e-6, which are therefore not approximately equal.
  return std::fabs(b - a) <
         std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}
inline float MoveTowards(float current, float target, float maxDelta) {
  // Returning target itself makes repeated steps end exactly on it instead of swinging around it.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
inline float Repeat(float t, float length) {
  // floor rather than fmod keeps negative input in range: t = -1, length = 3 gives -1 + 3 = 2. The
  // clamp catches rounding at either end.
  return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2);
  // Folds a sawtooth of twice the length into a triangle: t = 4, length = 3 stays 4 after Repeat,
  // then 3 - |4 - 3| = 2.
  return length - std::fabs(t - length);
}

}  // namespace Mathf
}  // namespace engine
