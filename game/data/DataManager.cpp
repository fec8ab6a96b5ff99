#include "game/data/DataManager.h"

#include "engine/io/BackgroundWriter.h"
#include "engine/io/Preferences.h"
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
