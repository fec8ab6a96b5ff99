#include "game/battle/troops/ITroopBattle.h"

#include "engine/loop/Player.h"
#include "game/battle/troops/CharacterManagerBattle.h"

namespace TroopBattle {
namespace {
ITroopBattle*& Current() {
  static ITroopBattle* current = nullptr;
  static const bool hooked = [] {
    engine::AddResetHook([] { current = nullptr; });
    return true;
  }();
  (void)hooked;
  return current;
}
}  // namespace

ITroopBattle* Get() {
  if (Current()) return Current();
  // Without a registered battle, the scene's own sides (when it has them).
  static CharacterManagerBattle scene;
  return CharacterManagerBattle::Present() ? &scene : nullptr;
}
void Register(ITroopBattle* battle) { Current() = battle; }
void Unregister(ITroopBattle* battle) {
  if (Current() == battle) Current() = nullptr;
}
}  // namespace TroopBattle
