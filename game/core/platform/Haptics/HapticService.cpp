/*
 * Owns the current haptic player and forwards plays to it while enabled. All functions share one
 * state object, and its first use also registers OnLoad to run after the first scene and at engine
 * resets. A player is initialised when installed and disposed before it is replaced or dropped.
 */
#include "game/core/platform/Haptics/HapticService.h"

#include "engine/loop/Player.h"
#include "game/core/platform/Haptics/DisabledHapticPlayer.h"

namespace HapticService {

namespace {
struct State {
  std::unique_ptr<IHapticPlayer> _hapticPlayer;
  bool Enabled = true;
};
State& S() {
  static State state;
  // A static initialiser runs once, so the hooks are added a single time however often the state
  // is read.
  static const bool registered = [] {
    engine::Player::AddAfterFirstSceneHook([] { OnLoad(); });
    engine::AddResetHook([] { OnLoad(); });
    return true;
  }();
  (void)registered;
  return state;
}
}  // namespace

void Play(HapticIntensity intensity) {
  State& s = S();
  // Installation comes before the enabled check, so even a suppressed play leaves a player
  // installed.
  if (!s._hapticPlayer) SetPlayer(std::make_unique<DisabledHapticPlayer>());
  if (s.Enabled) s._hapticPlayer->Play(intensity);
}

bool Enabled() { return S().Enabled; }
void SetEnabled(bool enabled) { S().Enabled = enabled; }

void SetPlayer(std::unique_ptr<IHapticPlayer> player) {
  State& s = S();
  // The old player is disposed before the new one initialises, because both may set the same
  // library-wide output switch. Passing null just removes the player.
  if (s._hapticPlayer) s._hapticPlayer->Dispose();
  s._hapticPlayer = std::move(player);
  if (s._hapticPlayer) s._hapticPlayer->Initialize();
}

IHapticPlayer* Player() { return S()._hapticPlayer.get(); }

void OnLoad() {
  State& s = S();
  if (s._hapticPlayer) s._hapticPlayer->Dispose();
  s._hapticPlayer.reset();
  s.Enabled = true;
}

}  // namespace HapticService
