#pragma once
// The one entry point for short vibrations. The first Play installs the
// disabled player when none is set, so the game as built feels nothing;
// `Enabled` (the player's setting "HapticEnabled") false suppresses every play.
#include <memory>

#include "game/core/platform/Haptics/IHapticPlayer.h"

namespace HapticService {

void Play(HapticIntensity intensity);
bool Enabled();
void SetEnabled(bool enabled);
// Installs a player (initialising it); the previous one is disposed.
void SetPlayer(std::unique_ptr<IHapticPlayer> player);
IHapticPlayer* Player();
// At application start, after the first scene has loaded: no player, enabled.
void OnLoad();

}  // namespace HapticService
