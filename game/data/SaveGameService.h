#pragma once
// Owner of the device save file "SaveFileV2.es3" and its seven device-only
// records (DeviceRecords.h), which never go to the game server. The file is one
// JSON document {"LocalGameSave": {...}} replaced atomically on every save. A
// file that is not JSON is moved aside (".corrupt") and fresh records are used,
// so a damaged save never blocks start-up and its bytes stay for inspection.
#include <string>

class DataManager;

#include "game/kernel/Interfaces.h"
#include "game/data/DeviceRecords.h"

class SaveGameService final : public Interfaces::IService, public IPostInitialization {
 public:
  static constexpr std::string_view kFileName = "SaveFileV2.es3";

  // `folder`: where the file lives (the application's persistent data folder).
  explicit SaveGameService(std::string folder);
  SaveGameService();

  std::string Name() const override { return "SaveGameService"; }
  bool IsInitialized() const override { return _initialized; }
  engine::Task<> InitializeAsync(IInitializeData* data) override;
  engine::Task<> PostInitializeAsync() override;

  // The seven device records, loaded at initialisation.
  LocalGameSave& Records() { return _records; }
  const std::string& FilePath() const { return _path; }

  void Load();
  void LoadLocalData();
  // Brings the player's records up to the current layout: the one-time legacy
  // conversion, then each versioned step whose previous version is the stored
  // one. The stored version only ever moves forward.
  void Migrate(DataManager& data);
  // Copies the legacy currency entries into the current balances; a current balance wins.
  static void Migration400(DataManager& data);
  // False (and the file as it was) when the write fails.
  bool SaveLocalData() const;
  // The device file, then every server record queued for the next flush.
  void SaveAllData() const;
  // The end of a battle: a win runs OnWin and clears the mission clock, a loss
  // counts (wrapping to 0 at the largest int) and keeps the time spent; then
  // the game mode posts its end-of-game notification and, when asked, the
  // mission result flag is set. The battle flow calls (won, true) after a
  // fight and (false, false) when the player leaves one.
  void TrackEndGame(bool isWin, bool shouldSetMissionFlag = true);
  // The trailing bonus halves its way to the stored bonus coins, a level with
  // a tutorial-skip text sets the skip, and the game mode advances the level.
  void OnWin();
  void SendGameNotification(bool isWin);
  // Exactly one "LastMissionResult_<level counter>" entry, set to the outcome.
  void SetMissionResultFlags(bool isWin);
  void ClearAllMissionResultFlags();
  static constexpr std::string_view kMissionResultPrefix = "LastMissionResult_";

  // A new calendar day (UTC) since the last multiply-reward video starts the daily count again.
  // Only while the remote daily cap is enabled, at Realtime::UtcNow.
  void ResetMultiplyRewardRVDailyCount();
  void ResetMultiplyRewardRVDailyCount(engine::DateTime now);

 private:
  std::string _folder;
  std::string _path;
  LocalGameSave _records;
  bool _initialized = false;
};
