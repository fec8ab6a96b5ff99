/*
 * Answers the chapter mode's difficulty questions from one remote configuration record. Plain
 * number tables are read directly, while the JSON texts are parsed at first use and then kept, so
 * later questions cost a lookup. Levels beyond a table's end are treated differently by kind:
 * powers keep growing by a fixed step, starting coins stay at the last entry, and wave multipliers
 * start over from the first list.
 */
#include "game/battle/flow/DifficultySettings.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/core/config/RemoteConfigService.h"

namespace DifficultyTables {
namespace {
// None for an empty text, and (logged) for one that is not a JSON array.
template <class T>
std::optional<std::vector<T>> ParseList(const std::string& text, std::string_view what) {
  // An absent text gives nullopt while "[]" gives an empty list; callers that have a default
  // depend on this difference.
  if (text.empty()) return std::nullopt;
  auto parsed = engine::json::Parse(text);
  if (!parsed || !parsed->is_array()) {
    engine::Log::Error(std::string(what) + " is not a JSON array; using none");
    return std::nullopt;
  }
  // Populate's result is dropped, so whatever it has put in the list is returned, with problems
  // left to its own logging.
  std::vector<T> list;
  engine::json::ReadOptions options;
  options.log = true;
  options.context = std::string(what);
  (void)engine::json::Populate(*parsed, list, options);
  return list;
}
}  // namespace

std::vector<WavePowerMultipler> GetWavePowerMultipliers(const std::string& text, std::string_view what) {
  // An empty array is a list of no lists, not an empty text.
  auto list = ParseList<WavePowerMultipler>(text, what);
  // The built-in default is a single list of seven multipliers, which then serves every level. It
  // replaces an empty or malformed text, but not an empty array.
  return list ? std::move(*list) : std::vector<WavePowerMultipler>{{{1, 3.2f, 4.3f, 3.1f, 3.4f, 4.8f, 5}}};
}

std::map<int32_t, std::vector<float>> GetLevelSpecificWavePowerMultiplers(const std::string& text,
                                                                          std::string_view what) {
  std::map<int32_t, std::vector<float>> byLevel;
  auto list = ParseList<LevelSpecificWavePowerMultipler>(text, what);
  // When two entries name the same level, the later one replaces the earlier.
  for (auto& entry : list.value_or(std::vector<LevelSpecificWavePowerMultipler>{}))
    byLevel[entry.Level] = std::move(entry.Values);
  return byLevel;
}

std::vector<EnemySpawnModifier> GetEnemySpawnModifier(const ABDifficultyByLevel& record) {
  auto list =
      ParseList<EnemySpawnModifier>(record.EnemySpawnModifierJson, "ABDifficultyByLevel.EnemySpawnModifierJson").value_or(std::vector<EnemySpawnModifier>{});
  // Ascending StartLevel is what the backward search in GetEnemySpawnModifier relies on. The sort
  // is stable, so among entries with equal StartLevel the one written last in the record is found
  // first.
  std::stable_sort(list.begin(), list.end(),
                   [](const EnemySpawnModifier& a, const EnemySpawnModifier& b) { return a.StartLevel < b.StartLevel; });
  return list;
}

// Reads the table inside its range and continues it in a straight line past the end. With {10, 20,
// 30} and step 30, level 3 gives 30 + 30 x 1 = 60 and level 5 gives 30 + 30 x 3 = 120. A negative
// level reads the first entry, and an empty table gives 0.
double Extend(const std::vector<int32_t>& table, int32_t level, int32_t step) {
  if (table.empty()) return 0;
  const int32_t length = static_cast<int32_t>(table.size());
  double value = table[std::clamp(level, 0, length - 1)];
  // The sum is done in double, so a large level cannot overflow an int32_t here.
  if (level >= length) value += static_cast<double>(step) * (static_cast<double>(level) - length + 1);
  return value;
}
}  // namespace DifficultyTables

// The record's address is taken on the first question and reused, so the configuration object must
// stay in place as long as these settings are in use.
const ABDifficultyByLevel& DefaultModeDifficultySettings::Record() {
  if (!record_) record_ = &RemoteConfigServiceExtension::GetRemoteConfiguration<ABDifficultyByLevel>();
  return *record_;
}

int32_t DefaultModeDifficultySettings::GetRequiredPlayerPower(int32_t level) {
  return static_cast<int32_t>(DifficultyTables::Extend(Record().RequiredPlayerPower, level, 30));
}

double DefaultModeDifficultySettings::GetMinimumGearPower(int32_t level) {
  return DifficultyTables::Extend(Record().MinimumGearPower, level, 2);
}

double DefaultModeDifficultySettings::GetMaximumGearPower(int32_t level) {
  return DifficultyTables::Extend(Record().MaximumGearPower, level, 2);
}

// Levels past the end repeat the last entry instead of growing; the level's own coins count only
// when the table is empty.
int32_t DefaultModeDifficultySettings::GetStartingCoin(int32_t level, int32_t levelStartingCoins) {
  const auto& coins = Record().StartingCoin;
  if (coins.empty()) return levelStartingCoins;
  return coins[std::clamp(level, 0, static_cast<int32_t>(coins.size()) - 1)];
}

const std::vector<float>* DefaultModeDifficultySettings::GetLevelWavesMultipliers(int32_t level) {
  if (!waves_) waves_ = DifficultyTables::GetWavePowerMultipliers(Record().WavePowerMultiplerJson,
                                                                 "ABDifficultyByLevel.WavePowerMultiplerJson");
  if (waves_->empty()) return nullptr;
  const int32_t count = static_cast<int32_t>(waves_->size());
  // Adding count before the second remainder keeps the index in range for negative levels. With 3
  // lists, level 7 uses list 1 and level -1 uses list 2. The returned pointer refers into waves_
  // and is valid as long as that list is unchanged.
  return &(*waves_)[((level % count) + count) % count].Values;
}

double DefaultModeDifficultySettings::GetFightPowerMultiplier(int32_t level, int32_t fightIndex) {
  const std::vector<float>* values = GetLevelWavesMultipliers(level);
  if (!values || values->empty()) {
    // A 0 would give every fight of the level no gear power: the fights keep
    // their power unscaled instead, and the record is reported once.
    if (!reportedNoMultipliers_)
      engine::Log::Error("ABDifficultyByLevel: no wave power multipliers for level " + std::to_string(level) +
                         " (WavePowerMultiplerJson has no lists, or an empty Values); the fights use 1");
    // One flag covers all levels, so a second level without multipliers is not logged.
    reportedNoMultipliers_ = true;
    return 1;
  }
  // Fights beyond the list keep its last multiplier: with seven values, fight index 9 uses index
  // 6.
  return (*values)[std::clamp(fightIndex, 0, static_cast<int32_t>(values->size()) - 1)];
}

// On false the caller's multipliers are left untouched; on true they are overwritten with a copy.
bool DefaultModeDifficultySettings::TryGetLevelSpecificWavesMultipliers(int32_t level,
                                                                         std::vector<float>& multipliers) {
  if (!specific_) specific_ = DifficultyTables::GetLevelSpecificWavePowerMultiplers(
      Record().LevelSpecificWavePowerMultiplerJson, "ABDifficultyByLevel.LevelSpecificWavePowerMultiplerJson");
  auto it = specific_->find(level);
  if (it == specific_->end()) return false;
  multipliers = it->second;
  return true;
}

// The entry with the highest StartLevel not above the level decides alone. With entries starting
// at levels 5 and 10, level 12 uses the second; if that one starts at wave 3, wave 1 gives 0 and
// the first entry is not tried.
int32_t DefaultModeDifficultySettings::GetEnemySpawnModifier(int32_t level, int32_t wave) {
  if (!modifiers_) modifiers_ = DifficultyTables::GetEnemySpawnModifier(Record());
  for (auto it = modifiers_->rbegin(); it != modifiers_->rend(); ++it) {
    if (it->StartLevel > level) continue;
    if (it->StartWave > wave || it->ModifiersByWave.empty()) return 0;
    // The index is the wave itself, not its distance from StartWave, and waves past the list
    // repeat its last value.
    return it->ModifiersByWave[std::min(wave, static_cast<int32_t>(it->ModifiersByWave.size()) - 1)];
  }
  return 0;
}
