#include "game/battle/flow/BattleStreams.h"

#include <array>

#include "engine/loop/Player.h"
#include "engine/random/SeedMix.h"
#include "game/battle/troops/CombatStreams.h"

namespace BattleStreams {
namespace {

constexpr int32_t kStreams = 4;
// Fixed per stream: a stream's draws depend only on the battle seed and its own id.
constexpr uint64_t kStreamSalt = 0x42617474'6C655374ull;  // "BattleSt"

struct State {
  uint64_t seed = 0;
  std::array<engine::KnuthRandom, kStreams> streams{engine::KnuthRandom(0), engine::KnuthRandom(1), engine::KnuthRandom(2), engine::KnuthRandom(3)};
};

State& S() {
  static State state;
  return state;
}

const bool resetHooked = [] {
  engine::AddResetHook([] { SetBattleSeed(0); });
  return true;
}();

}  // namespace

void SetBattleSeed(uint64_t seed) {
  State& state = S();
  state.seed = seed;
  for (int32_t i = 0; i < kStreams; ++i)
    state.streams[i] = engine::KnuthRandom(static_cast<int32_t>(engine::SplitMix64(seed ^ (kStreamSalt + i))));
  CombatStreams::SetBattleSeed(engine::SplitMix64(seed ^ (kStreamSalt + kStreams)));
}

uint64_t BattleSeed() { return S().seed; }

engine::KnuthRandom& Get(Stream stream) { return S().streams[static_cast<int32_t>(stream)]; }

float Range(Stream stream, float min, float max) {
  return min + (max - min) * static_cast<float>(Get(stream).NextDouble());
}

}  // namespace BattleStreams
