/*
 * Mixes one process-wide battle seed with a running spawn serial into a separate generator per
 * serial; SetBattleSeed also restarts the serials, so it runs before units draw theirs.
 */
#include "game/battle/troops/CombatStreams.h"

#include "engine/loop/Player.h"
#include "engine/random/SeedMix.h"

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

}  // namespace

void SetBattleSeed(uint64_t seed) { S() = State{seed, 0}; }
uint64_t BattleSeed() { return S().seed; }
uint32_t NextSpawnSerial() { return S().nextSerial++; }

engine::SeededRandom StreamFor(uint32_t serial) {
  // Neighbouring (seed, serial) pairs land on unrelated streams.
  uint64_t mixed = engine::SplitMix64(engine::SplitMix64(S().seed ^ 0x636F6D626174ull) + serial);  // "combat"
  // Folds the high half into the low so that both reach the 32-bit seed.
  return engine::SeededRandom(static_cast<uint32_t>(mixed ^ (mixed >> 32)));
}

}  // namespace CombatStreams
