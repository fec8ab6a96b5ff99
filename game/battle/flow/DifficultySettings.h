#pragma once
// The one interface through which the game reads difficulty, and the chapter
// mode's tables behind it. Levels are progression levels (levels won so far,
// from 0) except for GetFightPowerMultiplier, which the fight generator calls
// with the level within the chapter. Tables continue past their last entry by
// a fixed step per level.
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/json/Json.h"
#include "game/core/config/records/BattleRecords.h"

class IDifficultySettings {
 public:
  virtual ~IDifficultySettings() = default;
  virtual double PowerThreshold() = 0;
  virtual int32_t GetEnemySpawnModifier(int32_t level, int32_t wave) = 0;
  virtual int32_t GetRequiredPlayerPower(int32_t level) = 0;
  virtual double GetFightPowerMultiplier(int32_t level, int32_t fightIndex) = 0;
  // Null when there are no lists.
  virtual const std::vector<float>* GetLevelWavesMultipliers(int32_t level) = 0;
  virtual bool TryGetLevelSpecificWavesMultipliers(int32_t level, std::vector<float>& multipliers) = 0;
  // Without a table entry: `levelStartingCoins`, the level's own figure.
  virtual int32_t GetStartingCoin(int32_t level, int32_t levelStartingCoins) = 0;
  virtual double GetMinimumGearPower(int32_t level) = 0;
  virtual double GetMaximumGearPower(int32_t level) = 0;
};

// The records inside the difficulty JSON texts.
struct WavePowerMultipler {
  std::vector<float> Values;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("Values", &WavePowerMultipler::Values)}; }
};
struct LevelSpecificWavePowerMultipler {
  int32_t Level = 0;
  std::vector<float> Values;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Level", &LevelSpecificWavePowerMultipler::Level),
                      Field("Values", &LevelSpecificWavePowerMultipler::Values)};
  }
};
struct EnemySpawnModifier {
  int32_t StartLevel = 0;
  int32_t StartWave = 0;
  std::vector<int32_t> ModifiersByWave;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("StartLevel", &EnemySpawnModifier::StartLevel),
                      Field("StartWave", &EnemySpawnModifier::StartWave),
                      Field("ModifiersByWave", &EnemySpawnModifier::ModifiersByWave)};
  }
};

namespace DifficultyTables {
// The parsed texts of a difficulty record (`what` names the text in logs); an
// empty text gives the built-in list (an empty array gives no lists), a
// malformed one is logged and gives what an empty text gives.
std::vector<WavePowerMultipler> GetWavePowerMultipliers(const std::string& text, std::string_view what);
// Later records replace earlier ones of the same level.
std::map<int32_t, std::vector<float>> GetLevelSpecificWavePowerMultiplers(const std::string& text,
                                                                          std::string_view what);
// Sorted by StartLevel, stable.
std::vector<EnemySpawnModifier> GetEnemySpawnModifier(const ABDifficultyByLevel& record);
// T[min(level, last)] plus `step` per level past the end; 0 for an empty table.
double Extend(const std::vector<int32_t>& table, int32_t level, int32_t step);
}  // namespace DifficultyTables

// The chapter mode's tables. The record and its parsed lists are read on
// first use and kept for the object's life (a remote change applies at the
// next start).
class DefaultModeDifficultySettings final : public IDifficultySettings {
 public:
  // Without a record the one in force is fetched from the remote configuration.
  explicit DefaultModeDifficultySettings(const ABDifficultyByLevel* record = nullptr) : record_(record) {}

  double PowerThreshold() override { return Record().PowerThreshold; }
  int32_t GetEnemySpawnModifier(int32_t level, int32_t wave) override;
  int32_t GetRequiredPlayerPower(int32_t level) override;
  // 1 (the record reported once) when the level has no multipliers.
  double GetFightPowerMultiplier(int32_t level, int32_t fightIndex) override;
  const std::vector<float>* GetLevelWavesMultipliers(int32_t level) override;
  bool TryGetLevelSpecificWavesMultipliers(int32_t level, std::vector<float>& multipliers) override;
  int32_t GetStartingCoin(int32_t level, int32_t levelStartingCoins) override;
  double GetMinimumGearPower(int32_t level) override;
  double GetMaximumGearPower(int32_t level) override;

 private:
  const ABDifficultyByLevel& Record();
  const ABDifficultyByLevel* record_;
  std::optional<std::vector<WavePowerMultipler>> waves_;
  std::optional<std::map<int32_t, std::vector<float>>> specific_;
  std::optional<std::vector<EnemySpawnModifier>> modifiers_;
  bool reportedNoMultipliers_ = false;
};
