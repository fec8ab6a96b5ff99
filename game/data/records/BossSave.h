#pragma once
// The player's boss-mode state: progress and hard-mode tier per boss, the
// unlock popups shown, the last free-ticket claim, the tickets bought today,
// whether the initial tickets were given and the last boss played.
//
// Boss ids are the bosses' names. Lookups and mutators match an id ignoring
// letter case, so a mission whose id differs from its boss's name only in
// case reads and writes the same entry (a new entry keeps the id as given).
// Every mutator queues the record.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/time/DateTime.h"
#include "game/data/ServerBaseData.h"

struct BossSave final : SavedRecord<BossSave> {
  static constexpr std::string_view kKey = "BossSave";

  // Levels won in the current tier, per boss id.
  std::map<std::string, int32_t> BossProgress;
  // The tier reached (0 = none), per boss id.
  std::map<std::string, int32_t> BossHardModeLevel;
  std::map<std::string, bool> BossUnlockShown;
  // The last free-ticket claim, in ticks of the trusted UTC clock.
  int64_t LastTimeBossWon = 0;
  int32_t TicketsBoughtToday = 0;
  // True once the initial tickets were given.
  bool FirstTimePlaying = false;
  std::optional<std::string> LastPlayedBoss;

  bool HasProgress(const std::string& bossId) const;
  // 0 for an id the maps lack.
  int32_t GetProgress(const std::string& bossId) const;
  int32_t GetHardModeLevel(const std::string& bossId) const;
  bool WasUnlockShown(const std::string& bossId) const;

  void SetProgress(const std::string& bossId, int32_t progress);
  void SetHardModeLevel(const std::string& bossId, int32_t tier);
  void IncrementBossLevel(const std::string& bossId);
  void ResetBossLevel(const std::string& bossId);
  void IncrementHardModeLevel(const std::string& bossId);
  void SetUnlockShown(const std::string& bossId);
  // Stamps the trusted clock's now.
  void UpdateLastTicketClaimedDataTime();
  void SetLastTicketClaimedDataTime(engine::DateTime time);
  engine::DateTime GetLastTicketClaimedDataTime() const;
  void SetLastPlayedBoss(const std::string& bossId);
  void IncrementTicketBoughtToday(int32_t amount);
  void ResetTicketsBoughtToday();
  void SetFirstTimePlaying();

  // The levels a boss has in one tier; none for an id the configuration lacks.
  using LevelsPerTier = std::function<std::optional<int32_t>(const std::string& bossId)>;
  // Every boss level won over all tiers: the progress of every boss, plus
  // tier x its levels per tier for every boss the configuration knows.
  int64_t GetNumberBossKilled(const LevelsPerTier& levelsPerTier) const;

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("BossProgress", &BossSave::BossProgress),
                      Field("BossHardModeLevel", &BossSave::BossHardModeLevel),
                      Field("BossUnlockShown", &BossSave::BossUnlockShown),
                      Field("LastTimeBossWon", &BossSave::LastTimeBossWon),
                      Field("TicketsBoughtToday", &BossSave::TicketsBoughtToday),
                      Field("FirstTimePlaying", &BossSave::FirstTimePlaying),
                      Field("LastPlayedBoss", &BossSave::LastPlayedBoss)};
  }
};
