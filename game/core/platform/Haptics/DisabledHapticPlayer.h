#pragma once
// The player the game installs: switches the library's output off and plays nothing.
#include "game/core/platform/Haptics/HapticsLibrary.h"
#include "game/core/platform/Haptics/IHapticPlayer.h"

class DisabledHapticPlayer final : public IHapticPlayer {
 public:
  void Initialize() override { HapticsLibrary::SetOutputEnabled(false); }
  void Dispose() override {}
  void Play(HapticIntensity) override {}
};
