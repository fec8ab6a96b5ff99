#pragma once
// The seeded rule that decides, per level, whether the level's fights include
// a mini-boss. The schedule repeats every 50 levels from the starting level,
// is the same for a player across runs (the seed is stored with the player)
// and is computed once per run.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/core/config/records/BattleRecords.h"

namespace MiniBossSpawningController {

inline constexpr int32_t kScheduleLength = 50;

// Debug switch of the cheat menu: every generated level gets its mini-boss.
bool& ForceMiniboss();

// The 50-entry schedule from the starting level: shuffled by the seeded
// generator, neighbours pulled apart, the lost ones placed again, then the
// forced levels with their neighbours cleared.
std::vector<bool> BuildSchedule(const ABTestingMiniBossesConfig& config, int32_t seed);

// Whether `level` (a progression level) is a mini-boss level. The first
// answer computes and caches the schedule for the rest of the run.
bool IsMiniBossLevel(int32_t level, int32_t seed, const ABTestingMiniBossesConfig& config);

// The player's stored seed; the first question stores the frame count as it.
int32_t GetMiniBossSeed();
// The schedule's answer for the level being played (the player's levels won).
bool IsCurrentLevelAMiniBossLevel(const ABTestingMiniBossesConfig& config);

// Clears the cached schedule and the debug switch (application load, tests).
void Reset();

}  // namespace MiniBossSpawningController
