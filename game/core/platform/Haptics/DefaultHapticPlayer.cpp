/*
 * Plays haptic presets and gives up the haptics engine around ads. Initialize switches output on
 * and subscribes to whichever ad events were supplied; from then on a shown ad stops and releases
 * the library, and a closed or rewarded one initialises it again. Between those two points the
 * library drops plays, so Play needs no ad check of its own.
 */
#include "game/core/platform/Haptics/DefaultHapticPlayer.h"

#include "engine/core/Exceptions.h"

void DefaultHapticPlayer::Initialize() {
  HapticsLibrary::SetOutputEnabled(true);
  // Each event pointer may be null and is then skipped. The handlers capture this, so the
  // subscriptions are kept in members and Dispose ends them.
  if (events_.interstitialShown) showInterstitial_ = events_.interstitialShown->Subscribe([this] { OnShowAd(); });
  if (events_.rewardedShown) showRewarded_ = events_.rewardedShown->Subscribe([this] { OnShowAd(); });
  if (events_.interstitialClosed) closeInterstitial_ = events_.interstitialClosed->Subscribe([this] { OnCloseAd(); });
  if (events_.rewardedRewarded) rewarded_ = events_.rewardedRewarded->Subscribe([this] { OnCloseAd(); });
}

void DefaultHapticPlayer::Dispose() {
  showInterstitial_.Reset();
  showRewarded_.Reset();
  closeInterstitial_.Reset();
  rewarded_.Reset();
}

void DefaultHapticPlayer::OnShowAd() {
  // Stops what is playing first, then releases the engine.
  HapticsLibrary::Stop();
  HapticsLibrary::Release();
}

void DefaultHapticPlayer::OnCloseAd() { HapticsLibrary::Initialize(); }

// Maps by meaning, not by number: VerySoft (0) gives LightImpact and Soft (1) gives SoftImpact.
HapticsLibrary::Preset DefaultHapticPlayer::PresetOf(HapticIntensity intensity) {
  using HapticsLibrary::Preset;
  switch (intensity) {
    case HapticIntensity::VerySoft: return Preset::LightImpact;
    case HapticIntensity::Soft: return Preset::SoftImpact;
    case HapticIntensity::Moderate: return Preset::MediumImpact;
    case HapticIntensity::Strong: return Preset::HeavyImpact;
    case HapticIntensity::Selection: return Preset::Selection;
    case HapticIntensity::Success: return Preset::Success;
    case HapticIntensity::Warning: return Preset::Warning;
    case HapticIntensity::Failure: return Preset::Failure;
  }
  // Reached only by a number cast to the enum that matches no case, such as 8. Leaving out a
  // default lets compilers warn when a new intensity is not mapped.
  throw engine::ArgumentOutOfRange("Specified argument was out of the range of valid values. (Parameter 'intensity')");
}

void DefaultHapticPlayer::Play(HapticIntensity intensity) { HapticsLibrary::Play(PresetOf(intensity)); }
