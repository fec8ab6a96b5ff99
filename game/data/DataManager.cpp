#include "game/data/DataManager.h"

#include <filesystem>
#include <fstream>

#include "engine/core/CrashPoint.h"
#include "engine/io/BackgroundWriter.h"
#include "engine/io/File.h"
#include "engine/io/Preferences.h"
#include "engine/json/Writers.h"
#include "game/data/CairnServer.h"

DataManager::DataManager(CairnServer& cairn)
    : _storage(cairn), _writer(_storage), _reader(_storage, _writer, *this) {
  _writer.SetReader(&_reader);
  // A record whose file could not be written is flushed again next time.
  _writer.SetOnWriteFailed([this](const std::string& key) {
    if (ServerBaseData* record = Find(key)) m_DataToSave.emplace(key, record);
  });
}

DataManager::~DataManager() {
  *_alive = false;
  SavePendingData(true);
  CairnStorage::WaitForLocalWrites();
}

void DataManager::Install(std::unique_ptr<ServerBaseData> record, std::function<void()> onLoad) {
  std::string key = record->Key();
  if (Find(key)) throw engine::InvalidOperation("The record " + key + " is installed twice.");
  m_DatasToLoad.push_back({std::move(key), std::move(record), std::move(onLoad)});
}

ServerBaseData* DataManager::Find(const std::string& key) const {
  for (const Installed& entry : m_DatasToLoad)
    if (entry.key == key) return entry.record.get();
  return nullptr;
}

std::vector<ServerBaseData*> DataManager::InstalledRecords() const {
  std::vector<ServerBaseData*> records;
  for (const Installed& entry : m_DatasToLoad) records.push_back(entry.record.get());
  return records;
}

void DataManager::Bind(ServerBaseData& record) {
  record.OnSave = [this](ServerBaseData& saved) { Queue(saved); };
}

void DataManager::Queue(ServerBaseData& record) { m_DataToSave.emplace(record.Key(), &record); }

ServerBaseData& DataManager::ReplaceData(std::unique_ptr<ServerBaseData> newData, bool queue) {
  const std::string key = newData->Key();
  ServerBaseData& placed = *newData;
  for (Installed& entry : m_DatasToLoad) {
    if (entry.key != key) continue;
    entry.record->OnSave = nullptr;
    _replaced.push_back(std::move(entry.record));
    entry.record = std::move(newData);
    break;
  }
  if (newData) throw engine::InvalidOperation("The record " + key + " is not installed.");
  if (m_IsInitialized) _dataByTypes[placed.Type()] = &placed;
  m_DataToSave.erase(key);
  // During the load pass records are bound only at its end.
  if (m_IsInitialized) Bind(placed);
  if (queue) {
    if (m_IsInitialized) placed.Save();
    else Queue(placed);
  }
  return placed;
}

void DataManager::LoadAll(std::function<void()> finish) {
  _dataByTypes.clear();
  ReplayJournal();
  _reader.ReadFromLocal(InstalledRecords());
  if (!_reader.CanReadFromCloud(false)) {
    FinishLoad(std::move(finish));
    return;
  }
  std::vector<std::string> keys;
  for (const Installed& entry : m_DatasToLoad) keys.push_back(entry.key);
  std::weak_ptr<bool> alive = _alive;
  engine::Forget([](DataManager* self, std::weak_ptr<bool> alive, std::vector<std::string> keys,
                    std::function<void()> finish) -> engine::Task<> {
    co_await self->_reader.ReadFromCloudAsync(std::move(keys));
    if (alive.expired() || !*alive.lock()) co_return;
    self->FinishLoad(std::move(finish));
  }(this, alive, std::move(keys), std::move(finish)));
}

void DataManager::FinishLoad(std::function<void()> finish) {
  m_IsInitialized = true;
  for (Installed& entry : m_DatasToLoad) {
    _dataByTypes[entry.record->Type()] = entry.record.get();
    Bind(*entry.record);
    entry.record->OnLoaded();
    if (entry.onLoad) entry.onLoad();
  }
  if (finish) finish();
}

void DataManager::SavePendingData(bool force) {
  if (!m_DataToSave.empty()) {
    std::vector<ServerBaseData*> records;
    for (const auto& [key, record] : m_DataToSave) records.push_back(record);
    _writer.WriteToLocal(records);
    m_DataToSave.clear();
  }
  if (force) _writer.Tick(true);
}

namespace {
// The journal's members besides the records' keys (no record key starts with "$").
constexpr const char* kJournalPreferences = "$preferences";
constexpr const char* kJournalNumber = "$commit";
// The last member: the check of the text before it (journals of older builds,
// always replaced whole, have none).
constexpr const char* kJournalCheck = "$check";
constexpr std::string_view kJournalCheckMember = R"(,"$check":)";
// The number of the last commit whose preferences were written, kept in them.
constexpr const char* kCommitNumberKey = "CairnCommitNumber";
// A journal's length is a multiple of this, spaces after its text, so that
// the next commit's journal, of much the same length, fits in its place.
constexpr size_t kJournalBlock = 4096;

// FNV-1a: an overwrite in place cut by a crash leaves old bytes amid the new.
uint64_t JournalCheck(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

// A journal of older builds, always replaced atomically, is whole; one with a
// check is whole when it passes. Anything else is not ours to replay.
bool IsWhole(const std::optional<engine::json::Json>& journal, std::string_view text) {
  if (!journal || !journal->is_object()) return false;
  const auto check = journal->find(kJournalCheck);
  if (check == journal->end()) return true;
  const size_t checked = text.rfind(kJournalCheckMember);
  return check->is_number_unsigned() && checked != std::string_view::npos &&
         check->get<uint64_t>() == JournalCheck(text.substr(0, checked));
}

// A journal whose commit is on disk holds an empty object (see CairnStorage's
// WriteToLocalNow). The next commit writes over such a one in place: one flush
// and no rename or folder flush on the tap that commits. A cut may then leave
// a mix of the two, which fails the check, and the commit did not return: the
// files hold the state before it. Any other journal (none yet, or one whose
// files could not be written, which must stay whole until this one is) is
// replaced atomically.
bool WriteJournal(const std::string& path, std::string text) {
  text.resize((text.size() + kJournalBlock - 1) / kJournalBlock * kJournalBlock, ' ');
  char start[2] = {};
  std::ifstream current(path, std::ios::binary);
  const bool spent = current.read(start, sizeof start) && start[0] == '{' && start[1] == '}';
  current.close();
  return (spent && engine::File::OverwriteInPlace(path, text)) || engine::File::WriteAllText(path, text);
}
}  // namespace

// Which flush makes which write durable (against a power cut; a kill alone
// loses nothing the kernel was handed, so for it only the order counts). The
// preferences (the marks that the server has not seen these texts, and what
// the game keeps there, such as a quest's claimed flag) are committed with the
// records, so a kill keeps both or neither:
// - The journal's write flushes its text (every record's and the
//   preferences'; written over the spent journal in place, or replaced whole
//   and the records' folder flushed, see WriteJournal): from then on the
//   commit is whole after any cut, as the next load replays it. This is the
//   only flush the commit waits for.
// - Then the commit returns: the background writer, ahead of any later
//   write, replaces every record file and the preferences' file in one batch
//   (each file old or new after a cut, and the journal still holds their
//   texts), flushes their texts together, then each of the two folders once,
//   which makes all their renames durable: only then is the journal spent,
//   flushed too, before any later write. The next commit waits for that as it
//   waits for every queued write.
// - A journal whose spending a cut undid replays the records' texts already on
//   disk. The preferences may have been written again since, in their own
//   folder: the journal carries its commit number, the preferences the number
//   of the last commit they were written with, and a replay keeps preferences
//   that are as new or newer.
bool DataManager::CommitNow() {
  CairnStorage::WaitForLocalWrites();
  engine::BackgroundWriter::Shared().RunCompletions();
  if (m_DataToSave.empty()) return engine::Preferences::Save();
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto& [key, record] : m_DataToSave) texts.emplace_back(key, record->ToJsonText());
  return Commit(texts, true);
}

bool DataManager::CommitNow(ServerBaseData& record) {
  CairnStorage::WaitForLocalWrites();
  engine::BackgroundWriter::Shared().RunCompletions();
  // One record needs no journal: its file is replaced whole or not at all.
  if (Commit({{record.Key(), record.ToJsonText()}}, false)) return true;
  Queue(record);
  return false;
}

bool DataManager::Commit(const std::vector<std::pair<std::string, std::string>>& texts, bool journaled) {
  for (const auto& [key, text] : texts) _storage.SetUnacknowledged(key, true);
  if (!journaled) {
    // The mark goes to disk before the text, as for the regular save pass: a
    // cut then leaves a mark too many, never too few.
    engine::Preferences::Save();
    if (!_storage.WriteToLocalNow(texts)) return false;
  } else {
    const int32_t number = engine::Preferences::GetInt(kCommitNumberKey) + 1;
    engine::Preferences::SetInt(kCommitNumberKey, number);
    const std::string preferences = engine::Preferences::Text();
    std::string journal;
    engine::json::TextWriter writer(journal);
    writer.BeginObject();
    for (const auto& [key, text] : texts) {
      writer.Key(key);
      writer.String(text);
    }
    writer.Key(kJournalPreferences);
    writer.String(preferences);
    writer.Key(kJournalNumber);
    writer.Integer(number);
    const uint64_t check = JournalCheck(journal);
    writer.Key(kJournalCheck);
    writer.Unsigned(check);
    writer.EndObject();
    if (!WriteJournal(_storage.GetJournalPath(), std::move(journal))) {
      engine::Log::Error("The commit journal could not be written; the records stay queued.");
      return false;
    }
    engine::CrashPoint::Reach("journal-written");
    // From here the commit is whole: the files are written, and the journal
    // spent, on the background writer.
    if (!_storage.WriteToLocalNow(texts, preferences)) return false;
  }
  for (const auto& [key, text] : texts) {
    _writer.QueueForCloud(key, text);
    m_DataToSave.erase(key);
  }
  if (journaled) engine::CrashPoint::Reach("all-written");
  return true;
}

void DataManager::ReplayJournal() {
  std::string path = _storage.GetJournalPath();
  std::optional<std::string> text = engine::File::ReadAllText(path);
  if (!text) return;
  // The replay writes the preferences itself: no older queued copy may land after it.
  CairnStorage::WaitForLocalWrites();
  std::optional<engine::json::Json> journal = engine::json::Parse(*text);
  if (!IsWhole(journal, *text)) {
    engine::Log::Error("The commit journal " + path + " is unreadable; it is set aside.");
    std::error_code error;
    std::filesystem::rename(path, path + ".corrupt", error);
    return;
  }
  if (journal->empty()) return;  // spent: its commit is on disk
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto& [key, value] : journal->items()) {
    if (key == kJournalPreferences || key == kJournalNumber || key == kJournalCheck) continue;
    if (!Find(key) || !value.is_string()) {
      engine::Log::Error("The commit journal holds an unknown record " + key + "; it is skipped.");
      continue;
    }
    texts.emplace_back(key, value.get<std::string>());
  }
  // Preferences written with this commit or a later one stay (see CommitNow).
  const auto preferences = journal->find(kJournalPreferences);
  const auto number = journal->find(kJournalNumber);
  if (preferences != journal->end() && preferences->is_string() && number != journal->end() &&
      number->is_number_integer() && engine::Preferences::GetInt(kCommitNumberKey) < number->get<int32_t>())
    engine::Preferences::Adopt(preferences->get<std::string>());
  for (const auto& [key, value] : texts) _storage.SetUnacknowledged(key, true);
  if (!_storage.WriteToLocalNow(texts, engine::Preferences::Text())) return;  // tried again at the next load
  // The load goes on once the files are flushed and the journal is gone.
  CairnStorage::WaitForLocalWrites();
  CairnStorage::LogInfo("Replayed the commit journal.");
}

void DataManager::Tick() {
  engine::BackgroundWriter::Shared().RunCompletions();
  SavePendingData(false);
  _writer.Tick(false);
}

void DataManager::CleanSystem() {
  m_DataToSave.clear();
  for (auto& [type, record] : _dataByTypes) record->OnSave = nullptr;
  _dataByTypes.clear();
}

void DataManager::ClearData() {
  CleanSystem();
  _writer.Dispose();
  // A file still queued on the background writer would bring the folder back after it is deleted.
  CairnStorage::WaitForLocalWrites();
  _storage.CleanLocalData();
}

void DataManager::ClearOldDataAndWriteNewOne(const std::vector<CairnHttp::StorageObject>& newStorage) {
  ClearData();
  // Nothing of the old account's is waiting to be sent any more.
  for (const Installed& entry : m_DatasToLoad) _storage.SetUnacknowledged(entry.key, false);
  for (const CairnHttp::StorageObject& object : newStorage) {
    std::string key = object.Key.value_or("");
    if (Find(key)) _storage.WriteToLocal(key, [json = object.Value.value_or("")] { return json; }, {});
  }
  engine::Preferences::Save();
  CairnStorage::WaitForLocalWrites();
}
