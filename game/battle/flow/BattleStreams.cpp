#include "game/battle/flow/BattleStreams.h"

#include <array>
#include <optional>
#include <random>

#include "engine/loop/Player.h"
#include "engine/random/SeedMix.h"
#include "game/battle/troops/CombatStreams.h"

namespace BattleStreams {
namespace {

// The first streams, whose salts sit below the units' and the board's.
constexpr int32_t kFirstStreams = 4;
constexpr int32_t kStreams = 5;
// Fixed per stream: a stream's draws depend only on the battle seed and its own id.
constexpr uint64_t kStreamSalt = 0x42617474'6C655374ull;  // "BattleSt"

// A stream added later takes a salt past the units' and the board's, so
// adding it moved no earlier draw.
uint64_t SaltOf(int32_t stream) { return kStreamSalt + stream + (stream < kFirstStreams ? 0 : 2); }

engine::KnuthRandom StreamOf(uint64_t seed, int32_t stream) {
  return engine::KnuthRandom(static_cast<int32_t>(engine::SplitMix64(seed ^ SaltOf(stream))));
}

struct State {
  uint64_t seed = 0;
  std::optional<uint64_t> playedSeeds;  // the last played battle's seed of a fixed sequence
  std::array<engine::KnuthRandom, kStreams> streams{StreamOf(0, 0), StreamOf(0, 1), StreamOf(0, 2), StreamOf(0, 3),
                                                    StreamOf(0, 4)};
};

State& S() {
  static State state;
  return state;
}

// Back to seed 0. The units' streams reset themselves (a reset hook must not
// reach code that registers hooks of its own while the hooks are walked).
const bool resetHooked = [] {
  engine::AddResetHook([] { S() = State{}; });
  return true;
}();

}  // namespace

void SetBattleSeed(uint64_t seed) {
  State& state = S();
  state.seed = seed;
  for (int32_t i = 0; i < kStreams; ++i) state.streams[i] = StreamOf(seed, i);
  CombatStreams::SetBattleSeed(engine::SplitMix64(seed ^ (kStreamSalt + kFirstStreams)));
}

uint64_t BattleSeed() { return S().seed; }

uint64_t NewBattleSeed() {
  if (std::optional<uint64_t>& played = S().playedSeeds) return *played = engine::SplitMix64(*played);
  std::random_device entropy;
  return (static_cast<uint64_t>(entropy()) << 32) ^ entropy();
}

void SeedPlayedBattles(uint64_t first) { S().playedSeeds = first; }

uint32_t BoardSeed() { return static_cast<uint32_t>(engine::SplitMix64(S().seed ^ (kStreamSalt + kFirstStreams + 1))); }

engine::KnuthRandom& Get(Stream stream) { return S().streams[static_cast<int32_t>(stream)]; }

float Range(Stream stream, float min, float max) {
  return min + (max - min) * static_cast<float>(Get(stream).NextDouble());
}

}  // namespace BattleStreams
