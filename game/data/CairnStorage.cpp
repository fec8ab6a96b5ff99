/*
 * Keeps each data record of a device as a Base64 file in that device's own folder, and exchanges
 * the same records with the server's object storage. Local writes go either through the shared
 * background writer, in one direct batch, or behind a commit journal; reads decode the file and
 * set an undecodable one aside. Small per-record marks, such as the last save time, the last seen
 * version and flags, live in the engine's preferences. The cloud calls record when they were sent,
 * and the cooldown checks read those stamps, so a caller asks the check before starting a request.
 */
#include "game/data/CairnStorage.h"

#include <filesystem>
#include <span>
#include <system_error>

#include "engine/io/BackgroundWriter.h"
#include "engine/io/File.h"
#include "engine/io/Preferences.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/text/Parse.h"
#include "game/data/CairnLog.h"
#include "game/data/CairnServer.h"
#include "game/data/TrustedTime.h"
#include "game/server/transport/Base64.h"

CairnStorage::CairnStorage(CairnServer& cairn) : _cairn(cairn) {}

// The path is built from the current device id at each call, so once the session takes a new id,
// records are read and written in a different folder and the earlier files stay where they are.
std::string CairnStorage::GetFolderPath() const {
  return engine::File::Combine(engine::Application::persistentDataPath(), LocalDataFolderPrefix + _cairn.DeviceId());
}

std::string CairnStorage::GetFilePath(const std::string& dataKey) const {
  return engine::File::Combine(GetFolderPath(), dataKey + ".data");
}

// Queues the write and returns before it has run. The json function is not called here but when
// the writer asks for the text, so whatever it captures must still be valid then.
void CairnStorage::WriteToLocal(const std::string& dataKey, std::function<std::string()> json,
                                std::function<void(bool written)> done) {
  // Path and stamp are fixed at the time of the call: the saved time is when the write was
  // requested, however long it waits in the queue.
  std::string target = GetFilePath(dataKey);
  int64_t stamp = TrustedTime::Timestamp();
  engine::BackgroundWriter::Shared().Write(
      target, [json = std::move(json)] { return std::optional<std::string>(Cairn::Base64::Encode(json())); },
      engine::File::Access::Shared,
      [this, alive = std::weak_ptr<bool>(_alive), dataKey, target, stamp, done = std::move(done)](bool written) {
        // Only the weak pointer may be looked at before this check, since the storage may be gone
        // by the time the write completes. In that case the done callback is not called either.
        if (alive.expired()) return;
        if (written) {
          _localWritesFailing = false;
          UpdateLastSavedUnixTime(dataKey, stamp);
          LogInfo("Saved to local: " + dataKey + " filepath " + target);
        } else if (!_localWritesFailing) {
          // Said once until a write succeeds again: a full disk fails every
          // record at every flush, and the records stay queued meanwhile.
          _localWritesFailing = true;
          std::error_code error;
          // The space query runs first and fills the error code, which is then tested, so a failed
          // query is not reported as a full disk.
          bool full = std::filesystem::space(GetFolderPath(), error).available == 0 && !error;
          CairnLog::LogError(std::string(StorageTag) + " Failed to save to local: " + dataKey + " filepath " + target +
                             (full ? " (the disk is full)" : "") +
                             "; the records stay in memory and are written again at each flush");
        }
        if (done) done(written);
      });
}

namespace {
// Writes the records' files (path, json; stored as Base64), then `more` as
// they are, in one batch.
bool WriteBatch(const std::vector<std::pair<std::string, std::string>>& records,
                std::span<const engine::File::FileText> more = {}) {
  // Every text is encoded before the file list is built, and the vector outlives the write, so the
  // entries can refer to its strings.
  std::vector<std::string> texts;
  texts.reserve(records.size());
  for (const auto& [path, json] : records) texts.push_back(Cairn::Base64::Encode(json));
  std::vector<engine::File::FileText> files;
  files.reserve(records.size() + more.size());
  for (size_t i = 0; i < records.size(); ++i) files.push_back({records[i].first, texts[i]});
  files.insert(files.end(), more.begin(), more.end());
  return engine::File::WriteAllFiles(files);
}

// The second half of a commit, behind its journal, on the background writer:
// the files are written and flushed in one batch, then the journal is spent,
// ahead of any later write of theirs. The tap that committed waits for the
// journal alone; until the batch has run the journal is what a load replays.
// When the batch fails, the journal stays for the next load to replay.
void WriteBehindJournal(std::vector<std::pair<std::string, std::string>> records, std::string preferences,
                        std::string journal) {
  // The lambda owns copies of everything it needs and does not touch the storage object, so it can
  // run after that object is destroyed. The preferences path is looked up here, on the calling
  // thread.
  engine::BackgroundWriter::Shared().Enqueue(
      [records = std::move(records), path = engine::Preferences::FilePath(), preferences = std::move(preferences),
       journal = std::move(journal)] {
        // The preferences go in the same batch as the records but as plain text, because only the
        // records are stored as Base64.
        const engine::File::FileText preferencesFile{path, preferences};
        if (!WriteBatch(records, {&preferencesFile, 1})) {
          // Logged from the writer thread: the engine's log is thread-safe.
          engine::Log::Error(std::string(CairnStorage::StorageTag) +
                             " The files of the last commit could not be written; " + journal +
                             " stays for the next load to replay.");
          return false;
        }
        // Spent: an empty object, written over it in place for the next
        // commit to do the same; when that fails, the journal goes.
        std::error_code error;
        if (!engine::File::OverwriteInPlace(journal, "{}")) std::filesystem::remove(journal, error);
        return true;
      });
}

// True once `seconds` of the trusted clock have passed since `last`. A stamp
// ahead of the clock (the server's answer set a fast device clock back) has
// nothing left to wait for: counting down to it would hold every request for
// as long as the device clock was wrong.
bool CooledDown(int64_t last, int64_t seconds) {
  // The limit itself counts as passed. With last = 1000 and seconds = 60, a clock at 1059 still
  // waits and one at 1060 does not; a clock at 900 is behind the stamp and passes at once.
  const int64_t now = TrustedTime::Timestamp();
  return now < last || now - last >= seconds;
}
}  // namespace

// Works in two modes. With preferences, the caller must already have the commit's journal on disk:
// the files are only queued, and true means queued, not written. Without them, the batch is
// written before returning and the result tells whether it succeeded.
bool CairnStorage::WriteToLocalNow(const std::vector<std::pair<std::string, std::string>>& records,
                                   std::optional<std::string_view> preferences) {
  const int64_t stamp = TrustedTime::Timestamp();
  std::vector<std::pair<std::string, std::string>> files;
  files.reserve(records.size());
  for (const auto& [key, json] : records) files.emplace_back(GetFilePath(key), json);
  if (preferences) {
    for (const auto& [key, json] : records) UpdateLastSavedUnixTime(key, stamp);
    WriteBehindJournal(std::move(files), std::string(*preferences), GetJournalPath());
    return true;
  }
  // The stamps follow a successful batch here, so a failed write leaves the earlier save times in
  // place.
  if (!WriteBatch(files)) {
    std::string keys;
    for (const auto& [key, json] : records) keys += (keys.empty() ? "" : ", ") + key;
    CairnLog::LogError(std::string(StorageTag) + " Failed to save to local: " + keys + " in " + GetFolderPath());
    return false;
  }
  for (const auto& [key, json] : records) UpdateLastSavedUnixTime(key, stamp);
  return true;
}

std::string CairnStorage::GetJournalPath() const { return engine::File::Combine(GetFolderPath(), "commit.journal"); }

void CairnStorage::WaitForLocalWrites() { engine::BackgroundWriter::Shared().WaitIdle(); }

// Gives three outcomes: no file yields an empty result, a good file yields its JSON, and a file
// that is empty, unreadable or not valid Base64 yields no text with the flag set. The last kind is
// renamed away, so a later read normally finds no file and no longer reports the damage.
CairnStorage::LocalText CairnStorage::ReadFromLocal(const std::string& dataKey) {
  std::string path = GetFilePath(dataKey);
  if (!engine::File::Exists(path)) return {};
  LogInfo("Read from local: " + dataKey);
  std::optional<std::string> text = engine::File::ReadAllText(path);
  std::optional<std::string> json = text && !text->empty() ? Cairn::Base64::Decode(*text) : std::nullopt;
  if (!json || json->empty()) {
    CairnLog::LogError(std::string(StorageTag) + " The local file of " + dataKey + " cannot be read.");
    KeepCorruptFile(dataKey);
    return {std::nullopt, true};
  }
  return {std::move(json), false};
}

// Renames instead of deleting, and never onto an earlier copy: the first goes to ".corrupt", the
// next to ".corrupt.2", then ".corrupt.3".
void CairnStorage::KeepCorruptFile(const std::string& dataKey) {
  std::string path = GetFilePath(dataKey);
  std::string kept = path + ".corrupt";
  std::error_code error;
  for (int copy = 2; std::filesystem::exists(kept, error); ++copy) kept = path + ".corrupt." + std::to_string(copy);
  std::filesystem::rename(path, kept, error);
  if (error) CairnLog::LogError(std::string(StorageTag) + " Could not keep " + path + " aside: " + error.message());
  else CairnLog::LogError(std::string(StorageTag) + " Kept the unreadable file as " + kept);
}

// Removes the whole folder of the current device id, including the journal and any copies set
// aside as corrupt. The marks kept in preferences are not touched.
void CairnStorage::CleanLocalData() {
  std::error_code error;
  std::string folder = GetFolderPath();
  if (!std::filesystem::exists(folder, error)) {
    CairnLog::LogError(std::string(StorageTag) + " No local data to delete at " + folder);
    return;
  }
  std::filesystem::remove_all(folder, error);
  if (error) CairnLog::LogError(std::string(StorageTag) + " Failed to delete " + folder + ": " + error.message());
}

// Puts the device id last in the key, so identities used on the same machine keep separate marks:
// record "progress" on device "abc" becomes the prefix followed by "progress_abc".
std::string CairnStorage::DevicePreference(const char* prefix, const std::string& dataKey) const {
  return prefix + dataKey + "_" + _cairn.DeviceId();
}

void CairnStorage::UpdateLastSavedUnixTime(const std::string& dataKey, int64_t unixTime) {
  engine::Preferences::SetString(DevicePreference(LastSavedTimestampPrefix, dataKey), std::to_string(unixTime));
}

// No value means that no save was ever stamped for this record on this device, which differs from
// a stamp of 0.
std::optional<int64_t> CairnStorage::GetLastSavedUnixTime(const std::string& dataKey) const {
  std::string key = DevicePreference(LastSavedTimestampPrefix, dataKey);
  if (!engine::Preferences::HasKey(key)) return std::nullopt;
  // A text that does not parse counts as 0: any cloud copy is newer.
  int64_t seconds = 0;
  return engine::Strings::TryParse(engine::Preferences::GetString(key), seconds) ? seconds : 0;
}

// Keyed by user id, unlike the other marks, so the version seen under one account is not taken for
// that of another account on the same device.
void CairnStorage::UpdateLastSeenVersion(const std::string& dataKey, const std::string& version) {
  engine::Preferences::SetString(LastSeenDataVersionsPrefix + dataKey + "_" + _cairn.UserId(), version);
}

std::string CairnStorage::GetLastSeenVersion(const std::string& dataKey) const {
  return engine::Preferences::GetString(LastSeenDataVersionsPrefix + dataKey + "_" + _cairn.UserId());
}

// Clearing deletes the key instead of storing 0, so cleared flags leave nothing behind; the reader
// accepts only the value 1 as set.
void CairnStorage::SetUnacknowledged(const std::string& dataKey, bool changed) {
  std::string key = DevicePreference(UnacknowledgedPrefix, dataKey);
  if (changed) engine::Preferences::SetInt(key, 1);
  else engine::Preferences::DeleteKey(key);
}

bool CairnStorage::IsUnacknowledged(const std::string& dataKey) const {
  return engine::Preferences::GetInt(DevicePreference(UnacknowledgedPrefix, dataKey)) == 1;
}

void CairnStorage::SetHeldBack(const std::string& dataKey, bool heldBack) {
  std::string key = DevicePreference(HeldBackPrefix, dataKey);
  if (heldBack) engine::Preferences::SetInt(key, 1);
  else engine::Preferences::DeleteKey(key);
}

bool CairnStorage::IsHeldBack(const std::string& dataKey) const {
  return engine::Preferences::GetInt(DevicePreference(HeldBackPrefix, dataKey)) == 1;
}

bool CairnStorage::IsOnline() const {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable &&
         _cairn.IsUserAuthenticated() && _cairn.Client();
}

// Force skips the cooldown but not the online check, so a forced read is still refused without
// network or sign-in.
bool CairnStorage::CanReadFromCloud(bool force) const {
  if (!IsOnline()) return false;
  return force || CooledDown(_lastCloudReadTimestamps, ReadFromCloudCooldownInSeconds);
}

bool CairnStorage::CanWriteToCloud(bool force) const {
  if (!IsOnline()) return false;
  return force || CooledDown(_lastCloudWriteTimestamps, WriteToCloudCooldownInSeconds);
}

// The keys are taken by reference and read before the first suspension, so the caller must keep
// them alive until then.
engine::Task<std::vector<CairnHttp::StorageObject>> CairnStorage::ReadFromCloudAsync(
    const std::vector<std::string>& dataKeys) {
  CairnHttp::ReadStorageObjectsRequest request;
  std::string userId = _cairn.UserId();
  for (const std::string& key : dataKeys) {
    request.ObjectIds->push_back({std::string(CollectionName), key, userId});
    LogInfo("Reading from Cloud " + key);
  }
  // Stamped before sending, so a request that fails or is still in flight also starts the
  // cooldown.
  _lastCloudReadTimestamps = TrustedTime::Timestamp();
  Cairn::CairnHttpClient* client = _cairn.Client();
  if (!client) throw engine::InvalidOperation("Not signed in.");
  CairnHttp::StorageObjects answer = co_await client->ReadStorageObjectsAsync(std::move(request));
  co_return answer.Objects.value_or(std::vector<CairnHttp::StorageObject>{});
}

engine::Task<std::vector<CairnHttp::StorageObjectAck>> CairnStorage::WriteMultipleDataToCloudAsync(
    std::vector<CairnHttp::WriteStorageObject> objects) {
  // Logged before the objects are moved into the request. Only the key and size of each value are
  // written, not its content.
  for (size_t i = 0; i < objects.size(); ++i)
    LogInfo("Writing to Cloud multiple data " + std::to_string(i + 1) + "/" + std::to_string(objects.size()) + ": " +
            objects[i].Key.value_or("") + "  " + std::to_string(objects[i].Value.value_or("").size()) + " bytes");
  _lastCloudWriteTimestamps = TrustedTime::Timestamp();
  Cairn::CairnHttpClient* client = _cairn.Client();
  if (!client) throw engine::InvalidOperation("Not signed in.");
  CairnHttp::WriteStorageObjectsRequest request;
  request.Objects = std::move(objects);
  CairnHttp::StorageObjectAcks acks = co_await client->WriteStorageObjectsAsync(std::move(request));
  co_return acks.Acks.value_or(std::vector<CairnHttp::StorageObjectAck>{});
}

// Stands apart from the cooldown: it neither checks nor sets the read stamp. Without a client it
// returns no value instead of throwing, so the caller cannot tell that case from a record the
// other user does not have.
engine::Task<std::optional<CairnHttp::StorageObject>> CairnStorage::ReadOtherUserAsync(const std::string& dataKey,
                                                                                     const std::string& userId) {
  LogInfo("Reading from Cloud " + dataKey + " from User: " + userId);
  Cairn::CairnHttpClient* client = _cairn.Client();
  if (!client) co_return std::nullopt;
  CairnHttp::ReadStorageObjectsRequest request;
  request.ObjectIds->push_back({std::string(CollectionName), dataKey, userId});
  CairnHttp::StorageObjects answer = co_await client->ReadStorageObjectsAsync(std::move(request));
  if (!answer.Objects || answer.Objects->empty()) co_return std::nullopt;
  co_return answer.Objects->front();
}

void CairnStorage::LogInfo(const std::string& message) { CairnLog::LogInfo(std::string(StorageTag) + " " + message); }
