#pragma once
// The device's game settings as the screens below the battle use them: the
// sound and music levels and the pause of the world. The battle's world
// settings manager implements it and is found through the lookup it
// registers; without one the levels are only read.
class IWorldSettings {
 public:
  // Process-wide levels, each readable and writable: 0.0001..1.
  static inline float MusicLevel = 1;
  static inline float SFXLevel = 1;

  virtual ~IWorldSettings() = default;
  // Clamped to 0.0001..1, stored, sent to the mixer.
  virtual void SetSFXVolumeLevel(float value01) = 0;
  virtual void SetMusicVolumeLevel(float value01) = 0;
  // Pausing stops time in every battle state but the menu's; unpausing recomputes it.
  virtual void SetPause(bool pause) = 0;

  // The world settings in force, or null.
  using Lookup = IWorldSettings* (*)();
  static void SetLookup(Lookup lookup);
  static IWorldSettings* Find();
};
