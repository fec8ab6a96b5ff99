#pragma once
// The full player: maps each intensity to the library's preset, and lets go
// of the haptics engine while an ad shows. Nothing in the game installs it;
// whoever does passes the SDK's four ad events.
#include "engine/event/Event.h"
#include "game/core/platform/Haptics/HapticsLibrary.h"
#include "game/core/platform/Haptics/IHapticPlayer.h"

class DefaultHapticPlayer final : public IHapticPlayer {
 public:
  struct AdEvents {
    engine::Event<>* interstitialShown = nullptr;
    engine::Event<>* rewardedShown = nullptr;
    engine::Event<>* interstitialClosed = nullptr;
    engine::Event<>* rewardedRewarded = nullptr;
  };
  explicit DefaultHapticPlayer(AdEvents events) : events_(events) {}

  void Initialize() override;
  void Dispose() override;
  // Throws ArgumentOutOfRange naming "intensity" outside 0 to 7.
  void Play(HapticIntensity intensity) override;

  static HapticsLibrary::Preset PresetOf(HapticIntensity intensity);

 private:
  void OnShowAd();
  void OnCloseAd();

  AdEvents events_;
  engine::Subscription showInterstitial_, showRewarded_, closeInterstitial_, rewarded_;
};
