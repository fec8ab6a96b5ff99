#pragma once
// The registry of one session start: it installs the records, loads them (the
// local files, then the server's copies when signed in), hands them out by
// exact type, queues them for saving and flushes the queue.
//
// The registry owns its records. A replaced record is kept alive, unbound
// (saving it does nothing), until the registry goes, so a holder of the old
// object never dangles; it must fetch the record again.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/log/Log.h"
#include "game/data/CairnStorage.h"
#include "game/data/CairnStorageReader.h"
#include "game/data/CairnStorageWriter.h"
#include "game/data/ServerBaseData.h"

class CairnServer;

class DataManager {
 public:
  explicit DataManager(CairnServer& cairn);
  ~DataManager();
  DataManager(const DataManager&) = delete;
  DataManager& operator=(const DataManager&) = delete;

  // Installs record type T under its key; refused once the first load pass ended.
  template <class T>
  void AddDataToSystem(std::function<void()> onLoadCallback = {});
  // The loaded record of exactly type T; null before the load pass ended.
  template <class T>
  T* GetData() const;
  // The record installed under that key (loaded or not); null when none.
  ServerBaseData* Find(const std::string& key) const;

  // Puts `newData` in place of the record of its type. `queue`: save it at the
  // next flush (false when its text is already stored, as for a cloud copy).
  ServerBaseData& ReplaceData(std::unique_ptr<ServerBaseData> newData, bool queue = true);
  // The load pass: `finish` runs when the cloud read has ended (or at once offline).
  void LoadAll(std::function<void()> finish);
  // Writes the queued records locally and queues them for the cloud; `force`
  // pushes to the cloud now, without the cool-down.
  void SavePendingData(bool force);
  // Writes every queued record and the preferences now as one atomic step,
  // for changes that span records (a store grant and its receipt) or a record
  // and a preference (a quest's claimed flag and its reward): their texts go
  // to one journal file first, then (after the call, on the background writer)
  // to their files, and the journal is spent; a load replays it first, so a kill at
  // any point leaves all of them changed or none. Runs on the main thread
  // after the background writer has drained, so no older write can land after
  // it. With no record queued it saves the preferences alone. False when the
  // journal could not be written: nothing changed on disk and the records stay
  // queued.
  [[nodiscard]] bool CommitNow();
  // Writes this one record now, durably (one atomic file needs no journal);
  // the other queued records stay queued. False when it could not be written:
  // it stays queued.
  [[nodiscard]] bool CommitNow(ServerBaseData& record);
  // The flush of the frame loop: the save pass, then a cloud push when allowed.
  void Tick();
  void CleanSystem();
  // Empties the registry and deletes the local folder.
  void ClearData();
  // ClearData, then writes each object's value as the local file of its key,
  // as the server's acknowledged state (not marked changed), and waits until
  // the files are on disk: the restart that follows reads them.
  void ClearOldDataAndWriteNewOne(const std::vector<CairnHttp::StorageObject>& newStorage);

  bool IsInitialized() const { return m_IsInitialized; }
  // Every installed record, in installation order.
  std::vector<ServerBaseData*> InstalledRecords() const;
  const std::unordered_map<std::type_index, ServerBaseData*>& DataByTypes() const { return _dataByTypes; }
  bool HasQueuedRecords() const { return !m_DataToSave.empty(); }
  CairnStorage& Storage() { return _storage; }
  CairnStorageWriter& Writer() { return _writer; }
  CairnStorageReader& Reader() { return _reader; }

 private:
  struct Installed {
    std::string key;
    std::unique_ptr<ServerBaseData> record;
    std::function<void()> onLoad;
  };
  void Install(std::unique_ptr<ServerBaseData> record, std::function<void()> onLoad);
  void Bind(ServerBaseData& record);
  void Queue(ServerBaseData& record);
  void FinishLoad(std::function<void()> finish);
  // Writes the records of a journal left by a commit that a kill interrupted.
  // Writes `texts` (key, json) to their files, behind the journal when
  // `journaled`: see CommitNow.
  bool Commit(const std::vector<std::pair<std::string, std::string>>& texts, bool journaled);
  void ReplayJournal();

  CairnStorage _storage;
  CairnStorageWriter _writer;
  CairnStorageReader _reader;
  std::vector<Installed> m_DatasToLoad;
  tsl::ordered_map<std::string, ServerBaseData*> m_DataToSave;
  std::unordered_map<std::type_index, ServerBaseData*> _dataByTypes;
  std::vector<std::unique_ptr<ServerBaseData>> _replaced;
  bool m_IsInitialized = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

template <class T>
void DataManager::AddDataToSystem(std::function<void()> onLoadCallback) {
  if (m_IsInitialized) return;
  Install(std::make_unique<T>(), std::move(onLoadCallback));
}

template <class T>
T* DataManager::GetData() const {
  auto it = _dataByTypes.find(typeid(T));
  return it == _dataByTypes.end() ? nullptr : static_cast<T*>(it->second);
}
