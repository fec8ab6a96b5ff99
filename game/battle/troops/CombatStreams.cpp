#include "game/battle/troops/CombatStreams.h"

#include "engine/loop/Player.h"

namespace CombatStreams {
namespace {

struct State {
  uint64_t seed = 0;
  uint32_t nextSerial = 0;
};

State& S() {
  static State state;
  static const bool hooked = [] {
    engine::AddResetHook([] { state = State{}; });
    return true;
  }();
  (void)hooked;
  return state;
}

// splitmix64: spreads neighbouring (seed, serial) pairs over unrelated streams.
uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

void SetBattleSeed(uint64_t seed) { S() = State{seed, 0}; }
uint64_t BattleSeed() { return S().seed; }
uint32_t NextSpawnSerial() { return S().nextSerial++; }

engine::SeededRandom StreamFor(uint32_t serial) {
  uint64_t mixed = Mix(Mix(S().seed ^ 0x636F6D626174ull) + serial);  // "combat"
  return engine::SeededRandom(static_cast<uint32_t>(mixed ^ (mixed >> 32)));
}

}  // namespace CombatStreams
