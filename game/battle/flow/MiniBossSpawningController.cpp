/*
 * Answers whether a level has a mini-boss from a 50-entry schedule, built once from the config and
 * the player's seed and then cached. The seed is drawn on first need and saved with the player, so
 * a rebuilt schedule comes out the same while the config is unchanged.
 */
#include "game/battle/flow/MiniBossSpawningController.h"

#include "engine/loop/Player.h"
#include "engine/random/KnuthRandom.h"
#include "engine/time/Time.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/core/utilities/MiscUtility.h"

namespace MiniBossSpawningController {
namespace {
std::optional<std::vector<bool>>& Cached() {
  static std::optional<std::vector<bool>> cached;
  return cached;
}
const bool resetHooked = [] {
  engine::AddResetHook(Reset);
  return true;
}();
}  // namespace

bool& ForceMiniboss() {
  static bool force = false;
  return force;
}

void Reset() {
  Cached().reset();
  ForceMiniboss() = false;
}

std::vector<bool> BuildSchedule(const ABTestingMiniBossesConfig& config, int32_t seed) {
  const int32_t length = kScheduleLength;
  std::vector<bool> entries(length);
  for (int32_t i = 0; i < length; ++i) entries[i] = i < config.numberOfBossesPerFiftyLevels;
  engine::KnuthRandom random(seed);
  Tallowmere::Utility::MiscUtility::Shuffle(entries, &random);

  // Pull adjacent pairs apart by moving the second one on; one that lands on
  // a mini-boss already there is lost and placed again below.
  int32_t lost = 0;
  // With entries 3, 4 and 5 set, i = 4 finds the pair 3 and 4; 5 is already taken, so 4 is cleared
  // and one counts as lost. With only 3 and 4 set, 4 moves to 5 and none is lost.
  for (int32_t i = 1; i <= length - 2; ++i) {
    if (!(entries[i - 1] && entries[i])) continue;
    if (entries[i + 1]) ++lost;
    entries[i + 1] = true;
    entries[i] = false;
  }
  // Only a new mini-boss counts as placed: counting one already there would
  // silently drop a lost one.
  for (int32_t i = 1; lost > 0 && i <= length - 2; ++i) {
    if (entries[i - 1] || entries[i + 1] || entries[i]) continue;
    entries[i] = true;
    --lost;
  }
  const int32_t start = config.miniBossStartingLevel;
  // Runs last, so forced levels override the shuffle. With start 10, forced level 15 sets entry 5
  // and clears 4 and 6; of two neighbouring forced levels, the later in the list wins.
  for (int32_t forced : config.forcedMiniBossLevels) {
    const int32_t d = forced - start;
    if (d < 0 || d >= length) continue;
    if (forced != start) entries[d - 1] = false;
    if (d + 1 < length) entries[d + 1] = false;
    entries[d] = true;
  }
  return entries;
}

bool IsMiniBossLevel(int32_t level, int32_t seed, const ABTestingMiniBossesConfig& config) {
  if (!config.useMiniBosses) return false;
  const int32_t r = level - config.miniBossStartingLevel;
  if (r < 0) return false;
  // Later calls ignore their seed and config until Reset clears the cache.
  if (!Cached()) Cached() = BuildSchedule(config, seed);
  // With start 10, level 63 gives r = 53 and reads entry 3.
  return (*Cached())[r % static_cast<int32_t>(Cached()->size())];
}

int32_t GetMiniBossSeed() {
  GameParams* params = CairnManager::Find<GameParams>();
  if (!params) return 0;
  // -1 marks a seed not yet drawn; saving it at once keeps the schedule stable across runs.
  if (params->MiniBossSeed == -1) {
    params->MiniBossSeed = engine::Time::frameCount();
    params->Save();
  }
  return params->MiniBossSeed;
}

bool IsCurrentLevelAMiniBossLevel(const ABTestingMiniBossesConfig& config) {
  GameParams* params = CairnManager::Find<GameParams>();
  if (!params) return false;
  return IsMiniBossLevel(params->AnalyticsTracking, GetMiniBossSeed(), config);
}

}  // namespace MiniBossSpawningController
