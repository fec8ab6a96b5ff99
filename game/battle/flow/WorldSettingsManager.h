#pragma once
// The device's game settings (sound and music levels, haptics) and the owner
// of the game's time scale: 1 normally, 2 in combat with double speed on, 0
// while paused, or a debug override. A scene singleton kept across scene
// loads; the settings screen, the pause popup, the speed-up button and the
// debug tools talk to it.
#include <cstdint>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/core/settings/IWorldSettings.h"

class WorldSettingsManager final : public engine::Behaviour, public IWorldSettings {
 public:
  // The stored instance, else the first one found in the loaded scenes.
  static WorldSettingsManager* Instance();

  static engine::Event<float>& OnMusicValueChanged();
  static engine::Event<float>& OnSFXValueChanged();
  static engine::Event<bool>& OnDoubleSpeedActiveStatusChanged();
  engine::Event<bool> PausedChanged;

  // Process-wide settings, each readable and writable (the sound and music
  // levels stand with the interface).
  static inline int32_t QualityLevel = 1;
  static inline float SideArmSensitivity = 0;
  static inline float SniperSensitivity = 0;
  static inline bool IsHapticEnabled = true;
  static inline bool HasInitialized = false;
  static inline bool DebugOverrideTimescale = false;
  static inline bool DoubleSpeedActive = false;
  static inline bool IsPaused = false;

  void SetHapticActivationStatus(bool status);
  // Clamped to 0.0001..1, stored, sent to the mixer in decibels (1 is 0 dB, the floor -80 dB).
  void SetSFXVolumeLevel(float value01) override;
  void SetMusicVolumeLevel(float value01) override;
  void SetTimescaleStatus(bool status);
  void TriggerDoubleTimescale();
  // Follows the state manager's changes from now on (the main-menu mode calls it once).
  void AttachToGameStateManager(GameStateManager& manager);
  // The debug time scale (1 to 10).
  void SetBaseTimeScaleSpeed(float timeScale);
  // Pausing stops time in every battle state but the menu's; unpausing recomputes it.
  void SetPause(bool pause) override;

  float TimeScaleOverride() const { return _timeScaleOverride; }
  float AppliedTimeScale() const { return _timeScale; }

  // The mixer group music plays through; effects play through the master group.
  static constexpr const char* MusicMixerGroup = "Music";
  // Receives "SfxVolume" and "MusicVolume", the volumes of the master and music groups.
  engine::AudioMixer* _audioMixer = &engine::AudioMixer::Main();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void InitializeSettings();
  void RecomputeTimeScale();
  void ApplyTimeScale(float timeScale);

  engine::Ref<GameStateManager> gameStateManager;
  engine::Subscription stateChanged_;
  float _timeScaleOverride = 1;
  float _timeScale = 1;
};
