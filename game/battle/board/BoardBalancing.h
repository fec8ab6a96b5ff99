#pragma once
// The balancing figures a board gear reads at creation, by its item id, from
// assets/Board/GearBalancing.json: {"<item id>": {"Gear": {...}, "Spawner":
// {...}, "Gun": {...}}}, each part optional.
#include <cstdint>
#include <string>

#include <tuple>

#include "engine/json/Json.h"

struct GearComponent {
  float ProductionAddition = 0;
  float ProductionRequirement = 0;
  float Cooldown = 0;
  int32_t Cost = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ProductionAddition", &GearComponent::ProductionAddition),
                      Field("ProductionRequirement", &GearComponent::ProductionRequirement),
                      Field("Cooldown", &GearComponent::Cooldown), Field("Cost", &GearComponent::Cost)};
  }
};

struct SpawnerComponent {
  bool OnlySpawnWhenEnemiesExist = false;
  bool OnlySpawnWhenAlliesExist = false;
  int32_t LimitLock = -1;  // -1: no limit
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("OnlySpawnWhenEnemiesExist", &SpawnerComponent::OnlySpawnWhenEnemiesExist),
                      Field("OnlySpawnWhenAlliesExist", &SpawnerComponent::OnlySpawnWhenAlliesExist),
                      Field("LimitLock", &SpawnerComponent::LimitLock)};
  }
};

struct GunComponent {
  int32_t ShotsPerMagazine = 0;
  int32_t BulletsPerShot = 0;
  float ShotAngleRandomness = 0;
  float StartingDelay = 0;
  float DelayBetweenShots = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ShotsPerMagazine", &GunComponent::ShotsPerMagazine),
                      Field("BulletsPerShot", &GunComponent::BulletsPerShot),
                      Field("ShotAngleRandomness", &GunComponent::ShotAngleRandomness),
                      Field("StartingDelay", &GunComponent::StartingDelay),
                      Field("DelayBetweenShots", &GunComponent::DelayBetweenShots)};
  }
};

namespace BoardBalancing {
// An id without figures (or without that part) gets the defaults above; an
// unknown id is logged once.
GearComponent Gear(const std::string& gearName);
SpawnerComponent Spawner(const std::string& gearName);
GunComponent Gun(const std::string& gearName);
}  // namespace BoardBalancing
