#pragma once
// The device-only records: kept in the device save file, never sent to the
// game server. Callers change them in memory and make them durable with
// SaveGameService::SaveLocalData; the few RVValues setters that say so write
// the file themselves.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/time/DateTime.h"
#include "game/data/records/ItemNames.h"

struct PendingTransactionData {
  int32_t Location = 0;
  int32_t Amount = 0;
  bool operator==(const PendingTransactionData&) const = default;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Location", &PendingTransactionData::Location),
                      Field("Amount", &PendingTransactionData::Amount)};
  }
};

struct RVValues {
  // "<gear id>_RV" per gear and "<button id>_Engagement" per rewarded-video button.
  std::map<std::string, int32_t> RVEngagements;
  // Time-limited video states by reference id, kept as stored for the summon that owns their form.
  std::map<std::string, engine::json::Json> RVInfos;
  int32_t ABTestingMultiplyRewardRVDailyCount = 0;
  int64_t LastMultiplyRewardTimeDateTime = -1;  // ticks; -1: none

  std::optional<engine::DateTime> LastMultiplyRewardTime() const;
  void ResetLastMultiplyRewardTime() { LastMultiplyRewardTimeDateTime = -1; }
  void IncrementRVEngagement(const std::string& id) { ++RVEngagements[id]; }
  int32_t GetRVEngagement(const std::string& id) const;
  // These three write the device file.
  void IncrementMultiplyRewardRVDailyCount();
  void SetMultiplyRewardRVDailyCount(int32_t value);
  void SetLastMultiplyRewardTime(engine::DateTime time);

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("RVEngagements", &RVValues::RVEngagements), Field("RVInfos", &RVValues::RVInfos),
                      Field("ABTestingMultiplyRewardRVDailyCount", &RVValues::ABTestingMultiplyRewardRVDailyCount),
                      Field("LastMultiplyRewardTimeDateTime", &RVValues::LastMultiplyRewardTimeDateTime)};
  }
};

struct PendingIAPs {
  std::map<std::string, PendingTransactionData> PendingReward;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("PendingReward", &PendingIAPs::PendingReward)}; }
};

struct CharacterData {
  std::vector<std::string> CharacterBools;  // a set: each id once
  void SetCharacterBoolToTrue(const std::string& id);
  bool GetCharacterBool(const std::string& id) const;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("CharacterBools", &CharacterData::CharacterBools)}; }
};

struct ScriptableLevelData {
  struct LevelData {
    bool Completed = false;
    bool operator==(const LevelData&) const = default;
    static constexpr auto Fields() { return std::tuple{engine::json::Field("Completed", &LevelData::Completed)}; }
  };
  std::map<std::string, LevelData> LevelsData;
  LevelData& GetOrCreateLevelData(const std::string& id) { return LevelsData[id]; }
  static constexpr auto Fields() { return std::tuple{engine::json::Field("LevelsData", &ScriptableLevelData::LevelsData)}; }
};

struct MigrationHelperSave {
  bool InMigrationTutorial = false;
  int32_t PortalUnlockIndex = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("InMigrationTutorial", &MigrationHelperSave::InMigrationTutorial),
                      Field("PortalUnlockIndex", &MigrationHelperSave::PortalUnlockIndex)};
  }
};

struct GameVersionSave {
  std::vector<std::string> FlexibleVersionsSkipped;
  // True when the version was skipped before; otherwise records it and answers
  // false, so the second ask answers true. Memory only.
  bool HasBeenAlreadySkipped(const std::string& version);
  void AddSkippedVersion(const std::string& version) { FlexibleVersionsSkipped.push_back(version); }
  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("FlexibleVersionsSkipped", &GameVersionSave::FlexibleVersionsSkipped)};
  }
};

struct LocalTransientSave {
  int32_t SlotToUnlock = -1;
  std::vector<ItemNames> SummonBlacklistedGears;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("SlotToUnlock", &LocalTransientSave::SlotToUnlock),
                      Field("SummonBlacklistedGears", &LocalTransientSave::SummonBlacklistedGears)};
  }
};

// The one value of the device file, under the key "LocalGameSave". A member
// missing from the file reads as a fresh record of its kind.
struct LocalGameSave {
  static constexpr std::string_view kKey = "LocalGameSave";
  ::RVValues RvValues;
  ::PendingIAPs PendingIAPs;
  ::CharacterData CharacterData;
  ::ScriptableLevelData ScriptableLevelData;
  ::MigrationHelperSave MigrationHelperSave;
  ::GameVersionSave GameVersionSave;
  ::LocalTransientSave localTransientSave;
  static constexpr auto Fields() {
    using engine::json::Field;
    using S = LocalGameSave;
    return std::tuple{Field("RvValues", &S::RvValues), Field("PendingIAPs", &S::PendingIAPs),
                      Field("CharacterData", &S::CharacterData), Field("ScriptableLevelData", &S::ScriptableLevelData),
                      Field("MigrationHelperSave", &S::MigrationHelperSave), Field("GameVersionSave", &S::GameVersionSave),
                      Field("localTransientSave", &S::localTransientSave)};
  }
};
