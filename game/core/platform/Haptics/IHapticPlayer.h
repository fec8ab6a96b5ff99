#pragma once
// Plays a named vibration intensity, or does nothing.
#include <cstdint>

enum class HapticIntensity : int32_t {
  VerySoft = 0,
  Soft = 1,
  Moderate = 2,
  Strong = 3,
  Selection = 4,
  Success = 5,
  Warning = 6,
  Failure = 7,
};

class IHapticPlayer {
 public:
  virtual ~IHapticPlayer() = default;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual void Play(HapticIntensity intensity) = 0;
};
