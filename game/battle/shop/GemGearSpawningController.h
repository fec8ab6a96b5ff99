#pragma once
// Which levels get a gem gear (a frozen gear on the board, freed for
// diamonds) and which gear it is. The levels follow a pattern of 50 that
// repeats from the starting level, built once per run from the player's
// persistent seed, so a player sees the same levels on every run.
#include <array>
#include <cstdint>
#include <string>

class ABTestingGemGears;

namespace GemGearSpawningController {

using Pattern = std::array<bool, 50>;

// Forgets the cached pattern (application load).
void OnLoad();
// Whether the player's current level gets a gem gear.
bool IsCurrentLevelAGemGearLevel();
// The gear id of the current level's gem gear; empty when the record lists none.
std::string GetRandomGear();
// The player's seed, chosen (and saved) on first use.
int32_t GetGemGearSeed();

// The pattern for a seed: `numberOfGemGearsPerFiftyLevels` levels spread so
// no two are adjacent where avoidable, then the forced levels, each of which
// holds and clears its neighbours (unless a neighbour is itself forced).
Pattern BuildPattern(const ABTestingGemGears& config, int32_t seed);
// The test for a level, building and caching the pattern on first use.
bool IsGemGearLevel(int32_t level, const ABTestingGemGears& config, int32_t seed);
std::string GearForLevel(int32_t level, const ABTestingGemGears& config, int32_t seed);

}  // namespace GemGearSpawningController
