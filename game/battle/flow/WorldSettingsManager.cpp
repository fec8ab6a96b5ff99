/*
 * Restores the stored sound and haptic settings, sets the frame rate and decides how fast game
 * time runs. Awake claims the singleton and runs InitializeSettings, which sends the stored values
 * through the public setters, so they are clamped, written back and announced like any later
 * change. Changes to speed, battle state or override end in RecomputeTimeScale, which picks one
 * scale; a pause alone writes the engine's scale directly. Most settings are statics that outlive
 * a manager, so a reset hook restores them.
 */
#include "game/battle/flow/WorldSettingsManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/io/Preferences.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "engine/time/Time.h"
#include "engine/ui/Screen.h"
#include "game/core/platform/Haptics/HapticService.h"
#include "game/core/utilities/SceneSingleton.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"

namespace {

// The floor keeps the logarithm in Decibels finite: log10(0) would be minus infinity.
constexpr float kMinimumLevel = 0.0001f;

// Expects a level above zero; halving the level takes off about 6 dB, so 0.5 gives -6.
float Decibels(float level) { return 20.0f * std::log10(level); }

constexpr uint32_t kMaximumFrameRate = 60;

// The screen's refresh rate in whole hertz (truncated), at most 60. A rate
// under 1 Hz, or one with no denominator, is no rate at all: logged, and the
// game runs at 60.
int32_t TargetFrameRate(engine::Screen::RefreshRate rate) {
  // The denominator is tested first, so the division never meets a zero. A rate of 60000/1001
  // gives 59, and 144/1 gives 144, which the last line cuts to 60.
  const uint32_t hertz = rate.denominator == 0 ? 0 : rate.numerator / rate.denominator;
  if (hertz == 0) {
    engine::Log::Error("The screen reports a refresh rate of " + std::to_string(rate.numerator) + "/" +
                       std::to_string(rate.denominator) + "; the target frame rate is " +
                       std::to_string(kMaximumFrameRate) + ".");
    return kMaximumFrameRate;
  }
  return static_cast<int32_t>(std::min(hertz, kMaximumFrameRate));
}

// The initialiser runs at program start only to register the hook. Clearing HasInitialized matters
// most: while it stays true, a manager made after the reset would skip loading its settings.
const bool resetHooked = [] {
  engine::AddResetHook([] {
    WorldSettingsManager::HasInitialized = false;
    WorldSettingsManager::DebugOverrideTimescale = false;
    WorldSettingsManager::DoubleSpeedActive = false;
    WorldSettingsManager::IsPaused = false;
    WorldSettingsManager::MusicLevel = 1;
    WorldSettingsManager::SFXLevel = 1;
    WorldSettingsManager::IsHapticEnabled = true;
  });
  return true;
}();

// Set with the program, not when a manager wakes: the instance is also found
// before it has woken.
const bool worldSettingsLookupSet = [] {
  IWorldSettings::SetLookup([]() -> IWorldSettings* { return WorldSettingsManager::Instance(); });
  return true;
}();
}  // namespace

// The claim's result is dropped, so the object found is returned either way; null means that no
// manager exists yet.
WorldSettingsManager* WorldSettingsManager::Instance() {
  if (WorldSettingsManager* claimed = SceneSingleton<WorldSettingsManager>::Instance()) return claimed;
  WorldSettingsManager* found = engine::Object::FindObjectOfType<WorldSettingsManager>(true);
  if (found) (void)SceneSingleton<WorldSettingsManager>::Claim(found);
  return found;
}

// Built on the first call and shared by all managers, so a listener can subscribe before any
// manager exists. The two events below work the same way.
engine::Event<float>& WorldSettingsManager::OnMusicValueChanged() {
  static engine::Event<float> event;
  return event;
}
engine::Event<float>& WorldSettingsManager::OnSFXValueChanged() {
  static engine::Event<float> event;
  return event;
}
engine::Event<bool>& WorldSettingsManager::OnDoubleSpeedActiveStatusChanged() {
  static engine::Event<bool> event;
  return event;
}

// A manager that fails the claim leaves here and touches no setting.
void WorldSettingsManager::Awake() {
  if (!SceneSingleton<WorldSettingsManager>::Claim(this)) return;
  engine::Object::DontDestroyOnLoad(&GetGameObject());
  InitializeSettings();
}

void WorldSettingsManager::OnDestroy() {
  (void)SceneSingleton<WorldSettingsManager>::Release(this);
}

void WorldSettingsManager::InitializeSettings() {
  if (HasInitialized) return;
  HasInitialized = true;
  if (_audioMixer) {
    _audioMixer->SetGroupVolumeParameter("", "SfxVolume");
    _audioMixer->SetGroupVolumeParameter(MusicMixerGroup, "MusicVolume");
  }
  engine::Time::SetTargetFrameRate(TargetFrameRate(engine::Screen::currentResolution().refreshRateRatio));
  // A key never stored reads as 1: haptics on and both levels full.
  SetHapticActivationStatus(engine::Preferences::GetInt("HapticEnabled", 1) == 1);
  SetSFXVolumeLevel(engine::Preferences::GetFloat("SFXLevel", 1));
  SetMusicVolumeLevel(engine::Preferences::GetFloat("MusicLevel", 1));
  GameParams* params = CairnManager::Find<GameParams>();
  SetTimescaleStatus(params ? params->DoubleSpeedActive : DoubleSpeedActive);
}

void WorldSettingsManager::SetHapticActivationStatus(bool status) {
  engine::Preferences::SetInt("HapticEnabled", status ? 1 : 0);
  HapticService::SetEnabled(status);
  IsHapticEnabled = status;
}

void WorldSettingsManager::SetSFXVolumeLevel(float value01) {
  SFXLevel = std::clamp(value01, kMinimumLevel, 1.0f);
  engine::Preferences::SetFloat("SFXLevel", SFXLevel);
  if (_audioMixer) _audioMixer->SetFloat("SfxVolume", Decibels(SFXLevel));
  OnSFXValueChanged().Invoke(SFXLevel);
}

void WorldSettingsManager::SetMusicVolumeLevel(float value01) {
  MusicLevel = std::clamp(value01, kMinimumLevel, 1.0f);
  engine::Preferences::SetFloat("MusicLevel", MusicLevel);
  if (_audioMixer) _audioMixer->SetFloat("MusicVolume", Decibels(MusicLevel));
  OnMusicValueChanged().Invoke(MusicLevel);
}

// The record is written before the recompute because RecomputeTimeScale reads the record's flag
// ahead of the static one; the other way round, combat would keep the old speed.
void WorldSettingsManager::SetTimescaleStatus(bool status) {
  DoubleSpeedActive = status;
  if (GameParams* params = CairnManager::Find<GameParams>())
    params->DoubleSpeedActive = status;  // saved with the record's next save
  RecomputeTimeScale();
  OnDoubleSpeedActiveStatusChanged().Invoke(status);
}

void WorldSettingsManager::TriggerDoubleTimescale() {
  GameParams* params = CairnManager::Find<GameParams>();
  SetTimescaleStatus(!(params ? params->DoubleSpeedActive : DoubleSpeedActive));
}

void WorldSettingsManager::AttachToGameStateManager(GameStateManager& manager) {
  // The event's argument is ignored and the state is asked from the manager again, so
  // CurrentGameState must already give the new state when the event fires. The recompute at the
  // end covers a manager that is already in combat.
  stateChanged_ = manager.OnStateChanged.Subscribe([this](GameStateManager::GameState) { RecomputeTimeScale(); });
  gameStateManager = &manager;
  RecomputeTimeScale();
}

// The value is kept even while DebugOverrideTimescale is off, and applies once a recompute finds
// the flag on.
void WorldSettingsManager::SetBaseTimeScaleSpeed(float timeScale) {
  _timeScaleOverride = timeScale;
  RecomputeTimeScale();
}

// IsPaused changes before anything else, since RecomputeTimeScale does nothing while it is true.
// Listeners hear of the change before the engine's scale moves.
void WorldSettingsManager::SetPause(bool pause) {
  if (IsPaused == pause) return;
  IsPaused = pause;
  PausedChanged.Invoke(pause);
  if (!pause) {
    RecomputeTimeScale();
    return;
  }
  // A pause writes only the engine's scale: the applied scale comes back on unpause.
  using State = GameStateManager::GameState;
  State state = gameStateManager ? gameStateManager->CurrentGameState() : State::Pregame;
  engine::Time::SetTimeScale(state == State::Pregame || state == State::PregameLoading ? 1.0f : 0.0f);
}

// The order of the tests is the priority: a reload runs at 1 even when paused, a pause blocks the
// rest, and the override beats combat, so an override of 5 wins over double speed's 2.
void WorldSettingsManager::RecomputeTimeScale() {
  if (CairnManager::ReloadingGame) return ApplyTimeScale(1);
  if (IsPaused) return;
  if (DebugOverrideTimescale) return ApplyTimeScale(_timeScaleOverride);
  if (gameStateManager && gameStateManager->CurrentGameState() == GameStateManager::GameState::Combat) {
    const GameParams* params = CairnManager::Find<GameParams>();
    return ApplyTimeScale((params ? params->DoubleSpeedActive : DoubleSpeedActive) ? 2.0f : 1.0f);
  }
  ApplyTimeScale(1);
}

// A pause bypasses this method, so AppliedTimeScale can still answer 2 while the engine stands at
// 0.
void WorldSettingsManager::ApplyTimeScale(float timeScale) {
  _timeScale = timeScale;
  engine::Time::SetTimeScale(timeScale);
}
