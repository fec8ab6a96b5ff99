/*
 * Decides from a remote configuration and a persistent seed whether a level carries a gem gear and
 * which one. `IsCurrentLevelAGemGearLevel` and `GetRandomGear` gather the current level, the
 * configuration and the seed, then hand them to the functions that take all three as arguments.
 * The pattern is shared state: the first eligible query builds it, and later queries reuse it
 * whatever configuration or seed they pass, until `OnLoad` drops it.
 */
#include "game/battle/shop/GemGearSpawningController.h"

#include <optional>
#include <vector>

#include "engine/time/Time.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/config/records/BoardRecords.h"
#include "game/core/utilities/MiscUtility.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/ProgressRecords.h"

namespace GemGearSpawningController {
namespace {

std::optional<Pattern> cachedPattern;

int32_t CurrentLevel() {
  const GameParams* params = CairnManager::Find<GameParams>();
  return params ? params->AnalyticsTracking : 0;
}

}  // namespace

void OnLoad() { cachedPattern.reset(); }

Pattern BuildPattern(const ABTestingGemGears& config, int32_t seed) {
  constexpr int32_t size = 50;
  std::vector<bool> levels(size, false);
  for (int32_t i = 0; i < config.numberOfGemGearsPerFiftyLevels && i < size; ++i) levels[i] = true;
  Tallowmere::Utility::RandomGenerator generator(seed);
  Tallowmere::Utility::MiscUtility::Shuffle(levels, &generator);
  // Spreading: the second of two adjacent levels moves one on; a move onto a
  // level that already holds one loses a level, refilled below.
  int32_t lost = 0;
  // Levels 1,1,0 become 1,0,1, while 1,1,1 become 1,0,1 with one lost. The loop stops one short of
  // the end because it writes to j + 1.
  for (int32_t j = 1; j < size - 1; ++j) {
    if (!levels[j - 1] || !levels[j]) continue;
    if (levels[j + 1]) ++lost;
    levels[j + 1] = true;
    levels[j] = false;
  }
  for (int32_t j = 1; j < size - 1 && lost >= 1; ++j) {
    if (levels[j - 1] || levels[j + 1]) continue;
    levels[j] = true;
    --lost;
  }
  // Forced levels clear their neighbours first and are set afterwards, so two
  // adjacent forced levels both hold.
  std::vector<int32_t> forced;
  for (int32_t level : config.forcedGemGearLevels) {
    // Position within the pattern: with a starting level of 20, forced level 25 is position 5 and
    // clears 4 and 6. Forced levels outside the first 50 are ignored.
    const int32_t d = level - config.gemGearStartingLevel;
    if (d < 0 || d >= size) continue;
    forced.push_back(d);
    // At the starting level d is 0 and there is no earlier neighbour to clear.
    if (level != config.gemGearStartingLevel) levels[d - 1] = false;
    if (d + 1 < size) levels[d + 1] = false;
  }
  for (int32_t d : forced) levels[d] = true;
  Pattern pattern{};
  for (int32_t i = 0; i < size; ++i) pattern[i] = levels[i];
  return pattern;
}

bool IsGemGearLevel(int32_t level, const ABTestingGemGears& config, int32_t seed) {
  if (!config.useGemGears || level < config.gemGearStartingLevel) return false;
  if (!cachedPattern) cachedPattern = BuildPattern(config, seed);
  // The pattern wraps: with a starting level of 20, level 73 reads position 53 % 50 = 3.
  return (*cachedPattern)[(level - config.gemGearStartingLevel) % cachedPattern->size()];
}

std::string GearForLevel(int32_t level, const ABTestingGemGears& config, int32_t seed) {
  if (config.potentialGearGUIDS.empty()) return {};
  // Seeding with the level makes the pick repeatable: the same level, seed and list give the same
  // gear.
  Tallowmere::Utility::RandomGenerator generator(level + seed);
  return config.potentialGearGUIDS[generator.Next(static_cast<int32_t>(config.potentialGearGUIDS.size()))];
}

int32_t GetGemGearSeed() {
  GearData* data = CairnManager::Find<GearData>();
  if (!data) return 0;
  // -1 marks a seed that has not been chosen yet.
  if (data->GemGearSeed == -1) {
    data->GemGearSeed = engine::Time::frameCount();
    // Saved at once: an unsaved seed would give a new pattern on the next run.
    data->Save();
  }
  return data->GemGearSeed;
}

bool IsCurrentLevelAGemGearLevel() {
  const auto& config = RemoteConfigServiceExtension::GetRemoteConfiguration<ABTestingGemGears>();
  return IsGemGearLevel(CurrentLevel(), config, GetGemGearSeed());
}

std::string GetRandomGear() {
  const auto& config = RemoteConfigServiceExtension::GetRemoteConfiguration<ABTestingGemGears>();
  return GearForLevel(CurrentLevel(), config, GetGemGearSeed());
}

}  // namespace GemGearSpawningController
