#pragma once
// Remote-configuration records of rewards and balancing: per-level and
// per-chapter reward tables, single reward values, gem converters, the chapter
// reward switch and the balancing-document overrides. The reward behaviour
// (items, lookups past the end, pending rewards) belongs to the rewards code;
// these records carry the tables and their built-in values.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Json.h"
#include "game/core/config/IRemoteConfig.h"

namespace RewardTables {
inline constexpr int32_t kLevels = 678;
inline constexpr int32_t kChapters = 42;
}  // namespace RewardTables

// A table with one int per level or chapter, under `Values`.
template <class Self>
class IntTableRecord : public IRemoteConfig {
 public:
  std::vector<int32_t> Values = Self::BuiltInValues();
  static constexpr auto Fields() { return std::tuple{engine::json::Field("Values", &IntTableRecord::Values)}; }
};

// A single int reward under `Value`.
template <class Self>
class IntValueRecord : public IRemoteConfig {
 public:
  int32_t Value = Self::kDefault;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("Value", &IntValueRecord::Value)}; }
};

class BlueCoinsLevelWinningRewards : public IntTableRecord<BlueCoinsLevelWinningRewards> {
 public:
  static std::vector<int32_t> BuiltInValues();
};
class GreenCoinsLevelWinningRewards : public IntTableRecord<GreenCoinsLevelWinningRewards> {
 public:
  static std::vector<int32_t> BuiltInValues();
};
class SpecialTokenLevelWinningRewards : public IntTableRecord<SpecialTokenLevelWinningRewards> {
 public:
  static std::vector<int32_t> BuiltInValues();
};
class CommonDummyLevelWinningRewards : public IntTableRecord<CommonDummyLevelWinningRewards> {
 public:
  static std::vector<int32_t> BuiltInValues();
};
class UncommonDummyLevelWinningRewards : public IntTableRecord<UncommonDummyLevelWinningRewards> {
 public:
  static std::vector<int32_t> BuiltInValues();
};
class CommonGxpLevelWinningRewards : public IntTableRecord<CommonGxpLevelWinningRewards> {
 public:
  static std::vector<int32_t> BuiltInValues();
};
class UncommonGxpLevelWinningRewards : public IntTableRecord<UncommonGxpLevelWinningRewards> {
 public:
  static std::vector<int32_t> BuiltInValues();
};
class GemsChapterRewards : public IntTableRecord<GemsChapterRewards> {
 public:
  static std::vector<int32_t> BuiltInValues();
};
class MysteryTokenChapterRewards : public IntTableRecord<MysteryTokenChapterRewards> {
 public:
  static std::vector<int32_t> BuiltInValues();
};
class SpecialTokenChapterRewards : public IntTableRecord<SpecialTokenChapterRewards> {
 public:
  static std::vector<int32_t> BuiltInValues();
};
class RankUpCharmChapterRewards : public IntTableRecord<RankUpCharmChapterRewards> {
 public:
  static std::vector<int32_t> BuiltInValues();
};
// Coins per gem by level; they convert diamonds into blue or green coins.
class BlueCoinsPerGemValue : public IntTableRecord<BlueCoinsPerGemValue> {
 public:
  static std::vector<int32_t> BuiltInValues();
};
class GreenCoinsPerGemValue : public IntTableRecord<GreenCoinsPerGemValue> {
 public:
  static std::vector<int32_t> BuiltInValues();
};
// Daily chest coin scales: no built-in values, the remote configuration
// supplies them.
class BlueCoinsDailyChestRewards : public IntTableRecord<BlueCoinsDailyChestRewards> {
 public:
  static std::vector<int32_t> BuiltInValues();
};
class GreenCoinsDailyChestRewards : public IntTableRecord<GreenCoinsDailyChestRewards> {
 public:
  static std::vector<int32_t> BuiltInValues();
};

class GemsEliteEnnemiesRewards : public IntValueRecord<GemsEliteEnnemiesRewards> {
 public:
  static constexpr int32_t kDefault = 2;
};
class MysteryTokenEliteEnnemiesRewards : public IntValueRecord<MysteryTokenEliteEnnemiesRewards> {
 public:
  static constexpr int32_t kDefault = 0;
};
class GemsDailyQuestRewards : public IntValueRecord<GemsDailyQuestRewards> {
 public:
  static constexpr int32_t kDefault = 5;
};
class GemsWeeklyQuestRewards : public IntValueRecord<GemsWeeklyQuestRewards> {
 public:
  static constexpr int32_t kDefault = 20;
};
class GemsFreebies : public IntValueRecord<GemsFreebies> {
 public:
  static constexpr int32_t kDefault = 3;
};
class BlueCoinsFreebies : public IntValueRecord<BlueCoinsFreebies> {
 public:
  static constexpr int32_t kDefault = 3;
};
class GreenCoinsFreebies : public IntValueRecord<GreenCoinsFreebies> {
 public:
  static constexpr int32_t kDefault = 3;
};

class MysteryTokenLevelWinningRewards : public IRemoteConfig {
 public:
  std::vector<int32_t> Values = BuiltInValues();
  // Every this many losses a pity token is given.
  int32_t PityRewardDropRate = 3;
  static std::vector<int32_t> BuiltInValues();
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Values", &MysteryTokenLevelWinningRewards::Values),
                      Field("PityRewardDropRate", &MysteryTokenLevelWinningRewards::PityRewardDropRate)};
  }
};

// The share of a win's rewards paid for a loss, by level.
class LosingPayoutRatioPerLevel : public IRemoteConfig {
 public:
  std::vector<double> Values = BuiltInValues();
  static std::vector<double> BuiltInValues();
  static constexpr auto Fields() { return std::tuple{engine::json::Field("Values", &LosingPayoutRatioPerLevel::Values)}; }
};

// A gear per chapter: `Levels` and `GearNames` are parallel lists.
class GearLevelWinningRewards : public IRemoteConfig {
 public:
  std::vector<int32_t> Levels;
  std::vector<std::string> GearNames;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Levels", &GearLevelWinningRewards::Levels),
                      Field("GearNames", &GearLevelWinningRewards::GearNames)};
  }
};

class ABTestingChapterRewardsConfig : public IRemoteConfig {
 public:
  bool chapterRewardsActive = true;
  std::vector<int32_t> gemsPerChapter{10, 10, 10};
  int32_t gemsPerLevelAfterChapterDrops = 1;
  static constexpr auto Fields() {
    using R = ABTestingChapterRewardsConfig;
    using engine::json::Field;
    return std::tuple{Field("chapterRewardsActive", &R::chapterRewardsActive),
                      Field("gemsPerChapter", &R::gemsPerChapter),
                      Field("gemsPerLevelAfterChapterDrops", &R::gemsPerLevelAfterChapterDrops)};
  }
};

// A remote replacement of a balancing document, used when `ShouldOverride`.
class BalancingConfig : public IRemoteConfig {
 public:
  bool ShouldOverride = false;
  std::string Values;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ShouldOverride", &BalancingConfig::ShouldOverride),
                      Field("Values", &BalancingConfig::Values)};
  }
};
// The player's document.
class GearBalancingConfig : public BalancingConfig {};
// The enemies' document.
class EnemyBalancingConfig : public BalancingConfig {};
