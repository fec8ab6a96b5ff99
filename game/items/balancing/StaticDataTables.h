#pragma once
// Per-level tables: troop upgrade costs, base damage and health by troop
// level ("Balancing/StaticTroopData.json"), and coin payouts by level index
// ("Balancing/StaticLevelData.json"). One instance of each is in use; the
// context makes the shipped assets the instances at its third start-up stage.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Json.h"

class StaticTroopDataProvider {
 public:
  static constexpr const char* kAssetPath = "Balancing/StaticTroopData.json";

  std::vector<double> costValues;
  std::vector<int32_t> damageValues;
  std::vector<int32_t> healthValues;

  // The tables of the instance in use; null when none is set. Readers clamp
  // the level to [0, length - 1].
  static const std::vector<double>* CostValues();
  static const std::vector<int32_t>* DamageValues();
  static const std::vector<int32_t>* HealthValues();
  // Makes this asset the instance in use when none is set.
  static void CreateSingleton(std::shared_ptr<const StaticTroopDataProvider> asset);
  static void ResetSingleton();
  // The shipped asset; empty tables (logged) when it does not read.
  static std::shared_ptr<const StaticTroopDataProvider> LoadAsset(const std::string& path = kAssetPath);

  static constexpr auto Fields() {
    using engine::json::Field;
    using S = StaticTroopDataProvider;
    return std::tuple{Field("costValues", &S::costValues), Field("damageValues", &S::damageValues),
                      Field("healthValues", &S::healthValues)};
  }
};

class StaticLevelDataProvider {
 public:
  static constexpr const char* kAssetPath = "Balancing/StaticLevelData.json";

  std::vector<double> blueCoinPayouts;
  std::vector<double> greenCoinPayouts;

  static const std::vector<double>* BlueCoinPayouts();
  static const std::vector<double>* GreenCoinPayouts();
  static void CreateSingleton(std::shared_ptr<const StaticLevelDataProvider> asset);
  static void ResetSingleton();
  static std::shared_ptr<const StaticLevelDataProvider> LoadAsset(const std::string& path = kAssetPath);

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("blueCoinPayouts", &StaticLevelDataProvider::blueCoinPayouts),
                      Field("greenCoinPayouts", &StaticLevelDataProvider::greenCoinPayouts)};
  }
};

// A developer switch kept in the preferences; no step of the running game reads it.
namespace BalancingRemoteConfigEditorConfig {
inline constexpr const char* kKey = "EditorPref_ShouldUseDefaultBalancingConfig";
bool ShouldUseDefaultBalancingConfig();
void SetShouldUseDefaultBalancingConfig(bool value);
}  // namespace BalancingRemoteConfigEditorConfig
