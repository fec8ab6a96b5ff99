#pragma once
// Records of the save-migration and patch runners.
#include <string>

#include "game/data/ServerBaseData.h"

struct MigrationData final : SavedRecord<MigrationData> {
  static constexpr std::string_view kKey = "MigrationData";
  bool TriedRestoringScriptableGears = false;
  // Version of the last migration step applied; empty before the first.
  std::string Migration;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("TriedRestoringScriptableGears", &MigrationData::TriedRestoringScriptableGears),
                      Field("Migration", &MigrationData::Migration)};
  }
};

struct PatchSave final : SavedRecord<PatchSave> {
  static constexpr std::string_view kKey = "PatchSave";
  // The target version of the last patch applied ("6.0.0"); none before the first run.
  std::optional<std::string> LastPatchedVersion;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("LastPatchedVersion", &PatchSave::LastPatchedVersion)}; }
};

struct RollbackSave final : SavedRecord<RollbackSave> {
  static constexpr std::string_view kKey = "RollbackSave";
  bool UserCompensated = false;
  bool UserMigrated = false;
  bool WasInGxpCohort = false;
  double BlueCoins = 0;
  double GreenCoins = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("UserCompensated", &RollbackSave::UserCompensated),
                      Field("UserMigrated", &RollbackSave::UserMigrated),
                      Field("WasInGxpCohort", &RollbackSave::WasInGxpCohort),
                      Field("BlueCoins", &RollbackSave::BlueCoins), Field("GreenCoins", &RollbackSave::GreenCoins)};
  }
};
