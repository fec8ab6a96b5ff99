#pragma once
// The engine layer's own version, which the ad network's pricing record names.
namespace engine {
inline constexpr const char* kEngineVersion = "1.0.0";
}  // namespace engine
