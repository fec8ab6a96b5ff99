#pragma once
// The records' storage: the local mirror (one Base64 JSON file per record in
// "CairnLocal_" + device id under the data folder, each write atomic and
// durable) with its per-record preferences, and the cloud half (storage
// objects of collection "PlayerData" on the game server) with its cool-downs.
//
// Per-record preferences: the time of the last local save (trusted-clock Unix
// seconds), whether the local copy changed since the server last acknowledged
// it, and whether it was made from defaults after a failed read and is held
// back until the server's copy has been read (across sessions: a record
// defaulted offline must not be pushed by the next online start) are kept per
// device, with the files; the last cloud version
// seen is kept per signed-in user, so that switching accounts on one device
// never sends another account's versions.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "game/server/records/StorageRecords.h"

class CairnServer;

class CairnStorage {
 public:
  static constexpr const char* CollectionName = "PlayerData";
  static constexpr const char* LocalDataFolderPrefix = "CairnLocal_";
  static constexpr const char* LastSeenDataVersionsPrefix = "CairnLastSeenCloudVersions_";
  static constexpr const char* LastSavedTimestampPrefix = "SavedDataTimestamp_";
  static constexpr const char* UnacknowledgedPrefix = "CairnUnacknowledged_";
  static constexpr const char* HeldBackPrefix = "CairnHeldBack_";
  static constexpr int64_t WriteToCloudCooldownInSeconds = 15;
  static constexpr int64_t ReadFromCloudCooldownInSeconds = 15;
  static constexpr const char* StorageTag = "[Storage]";

  explicit CairnStorage(CairnServer& cairn);

  std::string GetFolderPath() const;
  std::string GetFilePath(const std::string& dataKey) const;

  // Queues the record's file on the background writer: `json` produces its
  // text there (from a snapshot, so serialising costs the frame nothing), and
  // `done` runs on the main thread with whether it was written. A file that
  // could not be written leaves the previous file as it was; failures are
  // logged once until a write succeeds again.
  void WriteToLocal(const std::string& dataKey, std::function<std::string()> json,
                    std::function<void(bool written)> done);
  // Writes the records' files now, on this thread, in one batch (key, json);
  // false (logged, the old files kept) when they cannot. With the preferences'
  // text it is the second half of a commit, behind its journal: true at once, the
  // files written on the background writer, then the journal spent (see DataManager::CommitNow).
  [[nodiscard]] bool WriteToLocalNow(const std::vector<std::pair<std::string, std::string>>& records,
                                     std::optional<std::string_view> preferences = std::nullopt);
  // The one commit journal of the folder (see DataManager::CommitNow).
  std::string GetJournalPath() const;
  // Every local write queued so far is on disk and its completion has run.
  static void WaitForLocalWrites();
  struct LocalText {
    std::optional<std::string> json;  // none: no usable file
    bool corrupt = false;             // a file was there but could not be read
  };
  // A file that cannot be decoded is kept aside (see KeepCorruptFile) and
  // reported corrupt.
  LocalText ReadFromLocal(const std::string& dataKey);
  // Moves the record's file aside as "<key>.data.corrupt"; when that name is
  // taken by an earlier corruption, as "<key>.data.corrupt.2", ".3", ...: each
  // copy may hold what the player earned, so none is overwritten.
  void KeepCorruptFile(const std::string& dataKey);
  void CleanLocalData();

  void UpdateLastSavedUnixTime(const std::string& dataKey, int64_t unixTime);
  // None when no local save was recorded.
  std::optional<int64_t> GetLastSavedUnixTime(const std::string& dataKey) const;
  void UpdateLastSeenVersion(const std::string& dataKey, const std::string& version);
  std::string GetLastSeenVersion(const std::string& dataKey) const;
  void SetUnacknowledged(const std::string& dataKey, bool changed);
  bool IsUnacknowledged(const std::string& dataKey) const;
  void SetHeldBack(const std::string& dataKey, bool heldBack);
  bool IsHeldBack(const std::string& dataKey) const;

  // Reachable and signed in.
  bool IsOnline() const;
  bool CanReadFromCloud(bool force) const;
  bool CanWriteToCloud(bool force) const;
  // The objects of these keys that exist on the server (a never-written key
  // is absent). Throws what the client throws.
  engine::Task<std::vector<CairnHttp::StorageObject>> ReadFromCloudAsync(const std::vector<std::string>& dataKeys);
  // One conditional write of all objects. Throws what the client throws.
  engine::Task<std::vector<CairnHttp::StorageObjectAck>> WriteMultipleDataToCloudAsync(
      std::vector<CairnHttp::WriteStorageObject> objects);
  // Another player's object of that key, or none.
  engine::Task<std::optional<CairnHttp::StorageObject>> ReadOtherUserAsync(const std::string& dataKey,
                                                                           const std::string& userId);

  static void LogInfo(const std::string& message);

 private:
  std::string DevicePreference(const char* prefix, const std::string& dataKey) const;

  CairnServer& _cairn;
  // Completions of background writes check it: they may outlive the storage.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  bool _localWritesFailing = false;
  int64_t _lastCloudWriteTimestamps = 0;
  int64_t _lastCloudReadTimestamps = 0;
};
