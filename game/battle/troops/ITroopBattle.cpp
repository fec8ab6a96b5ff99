#include "game/battle/troops/ITroopBattle.h"

#include "engine/loop/Player.h"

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

ITroopBattle* Get() { return Current(); }
void Register(ITroopBattle* battle) { Current() = battle; }
void Unregister(ITroopBattle* battle) {
  if (Current() == battle) Current() = nullptr;
}
}  // namespace TroopBattle
