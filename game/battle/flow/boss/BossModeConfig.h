#pragma once
// The boss mode's configuration: the built-in boss asset (bosses in unlock
// order, their levels, rewards and ticket figures) with the remote record's
// ticket figures and tier count over the asset's own.
//
// The asset is read boss by boss and reward by reward: a boss that cannot be
// played (no levels, a level without fights, no levels per tier, a second
// boss of the same name) or a reward that cannot be read is left out with an
// error, and the rest of the asset still loads.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Json.h"
#include "engine/time/DateTime.h"
#include "game/data/records/ItemNames.h"
#include "game/items/RewardOptions.h"
#include "game/items/rewards/RewardTables.h"

class BossLevelConfigurationData;
class ItemService;
class RaritySO;

struct BossRewardData {
  ItemNames Item = ItemNames::UNDEFINED;
  // At full progress.
  double Amount = 0;
  bool WinOnly = false;
  // The rarity index of a placeholder gear; other items keep their own.
  int32_t Rarity = 0;
  RewardOptionList Options() const { return {RewardOptions::Rarity(Rarity)}; }
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("item", &BossRewardData::Item), Field("amount", &BossRewardData::Amount),
                      Field("win_only", &BossRewardData::WinOnly), Field("rarity", &BossRewardData::Rarity)};
  }
};

struct BossLevel {
  int32_t Level = 0;
  int32_t NumberOfFights = 0;
  int32_t TicketCost = 5;
  // Tickets one free-ticket interval restores.
  int32_t TicketRestore = 5;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("level", &BossLevel::Level), Field("number_fights", &BossLevel::NumberOfFights),
                      Field("TicketCost", &BossLevel::TicketCost), Field("TicketRestore", &BossLevel::TicketRestore)};
  }
};

// One granted boss reward: the whole amount whatever level is asked.
class BossReward final : public AReward {
 public:
  BossReward(const ItemSO& item, const RaritySO* rarity, double amount)
      : _item(&item), _rarity(rarity), _amount(amount) {}
  const ItemSO* Item() const override { return _item; }
  int32_t GetRewardAmount(int32_t) const override { return static_cast<int32_t>(_amount); }
  const RaritySO* Rarity() const { return _rarity; }
  double Amount() const { return _amount; }

 private:
  const ItemSO* _item;
  const RaritySO* _rarity;
  double _amount;
};

struct BossInfo {
  // The boss id: the mission's LevelID, matched ignoring case.
  std::string Name;
  // Seconds the boss stays locked after a win (without the ticket system).
  int32_t LockedDuration = 0;
  int32_t NbLevelsPerHardcoreMode = 10;
  std::vector<BossLevel> Levels;
  // Entry i: the rewards of flat level index i (tier x levels per tier + level).
  std::vector<std::vector<BossRewardData>> Rewards;
  int32_t NextChapterUnlockLevel = 5;

  // The rewards at a flat index (none outside the list), WinOnly ones only
  // for a won battle, highest rarity first, equal rarities in asset order.
  // An item the catalogue lacks, or a placeholder rarity past its list, is
  // left out with an error.
  std::vector<BossReward> GetRewards(bool isWin, int32_t index, const ItemService& catalogue) const;

  // The record of a mission that is only foreshadowed.
  static BossInfo Default();

  // "rewards" is read entry by entry (see BossModeConfig).
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("name", &BossInfo::Name), Field("lockedDuration", &BossInfo::LockedDuration),
                      Field("nbLevelsPerMode", &BossInfo::NbLevelsPerHardcoreMode),
                      Field("levels", &BossInfo::Levels),
                      Field("NextChapterUnlockLevel", &BossInfo::NextChapterUnlockLevel)};
  }
};

struct BossesConfig {
  std::vector<::BossInfo> BossInfo;
  int32_t MaxTicketCapping = 60;
  int32_t InitialAmountOfTickets = 10;
  int32_t FreeTicketIntervalHours = 0;
  int32_t FreeTicketIntervalMinutes = 15;
  int32_t FreeTicketIntervalSeconds = 0;
  int32_t MaxHardModeLevel = 4;

  engine::TimeSpan GetFreeTicketIntervalDuration() const {
    return engine::TimeSpan(FreeTicketIntervalHours, FreeTicketIntervalMinutes, FreeTicketIntervalSeconds);
  }
  // "BossInfo" is read boss by boss (see BossModeConfig).
  static constexpr auto Fields() {
    using engine::json::Field;
    using C = BossesConfig;
    return std::tuple{Field("MaxTicketCapping", &C::MaxTicketCapping),
                      Field("InitialAmountOfTickets", &C::InitialAmountOfTickets),
                      Field("FreeTicketIntervalHours", &C::FreeTicketIntervalHours),
                      Field("FreeTicketIntervalMinutes", &C::FreeTicketIntervalMinutes),
                      Field("FreeTicketIntervalSeconds", &C::FreeTicketIntervalSeconds),
                      Field("MaxHardModeLevel", &C::MaxHardModeLevel)};
  }
};

class BossModeConfig {
 public:
  static constexpr const char* kAssetPath = "Features/Boss/BossesConfig.json";
  static constexpr engine::TimeSpan kDefaultInterval{0, 15, 0};

  // The asset's text; nothing is read until LoadBossesConfig.
  explicit BossModeConfig(std::string assetText) : _bossesData(std::move(assetText)) {}
  // The shipped asset (empty, logged, when it is missing).
  static BossModeConfig FromAsset(const std::string& path = kAssetPath);

  // Reads the asset, then the remote record's figures over it.
  void LoadBossesConfig(const BossLevelConfigurationData& remote);

  // A boss by name, ignoring case; blank names are never found.
  bool TryGetBoss(const std::string& name, const BossInfo*& boss) const;
  // As loaded, unnamed bosses included.
  const std::vector<BossInfo>& BossInfos() const { return _config.BossInfo; }
  // The free-ticket interval; an interval of zero or less (which would make
  // every restore instant) is replaced by 15 minutes, logged.
  engine::TimeSpan GetRestoreTimeSpan() const { return _interval; }
  int32_t GetMaxTicketCapping() const { return _config.MaxTicketCapping; }
  int32_t GetInitialAmountOfTickets() const { return _config.InitialAmountOfTickets; }
  int32_t GetMaxHardModeLevel() const { return _config.MaxHardModeLevel; }

 private:
  static std::string Key(const std::string& name);

  std::string _bossesData;
  BossesConfig _config;
  std::map<std::string, size_t> _bossesByName;  // lower-case name to index in BossInfos
  engine::TimeSpan _interval = kDefaultInterval;
};
