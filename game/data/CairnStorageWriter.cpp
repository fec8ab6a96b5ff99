#include "game/data/CairnStorageWriter.h"

#include <algorithm>

#include "engine/io/Preferences.h"
#include "engine/log/Log.h"
#include "game/data/CairnLog.h"
#include "game/data/CairnServer.h"
#include "game/data/CairnStorage.h"
#include "game/data/CairnStorageReader.h"
#include "game/server/transport/ApiResponseException.h"

namespace {
// UTF-16 units of a UTF-8 text: one per character, two for those beyond the BMP.
size_t Utf16Length(const std::optional<std::string>& text) {
  if (!text) return 0;
  size_t units = 0;
  for (unsigned char c : *text) {
    if ((c & 0xC0) == 0x80) continue;
    units += c >= 0xF0 ? 2 : 1;
  }
  return units;
}

// What the object adds to a request body at worst: every byte of the value
// escaped, plus the object's own members.
size_t WorstCaseBodyBytes(const CairnHttp::WriteStorageObject& object) {
  return 2 * (object.Value.value_or("").size() + object.Key.value_or("").size() + object.Version.value_or("").size()) +
         256;
}
}  // namespace

CairnStorageWriter::CairnStorageWriter(CairnStorage& storage) : m_CairnStorage(storage) {}

CairnStorageWriter::~CairnStorageWriter() { *_alive = false; }

void CairnStorageWriter::WriteToLocal(const std::vector<ServerBaseData*>& records) {
  if (records.empty()) return;
  // Marked changed (and the marks queued to the disk) before the files: the
  // writes keep their order, so a crash in between leaves a mark too many,
  // never a changed file without one.
  for (ServerBaseData* record : records) m_CairnStorage.SetUnacknowledged(record->Key(), true);
  engine::Preferences::SaveInBackground();
  for (ServerBaseData* record : records) {
    std::shared_ptr<const ServerBaseData> snapshot = record->Clone();
    auto json = std::make_shared<std::string>();
    std::string key = record->Key();
    ++_localWritesInFlight[key];
    m_CairnStorage.WriteToLocal(
        key,
        [snapshot, json] {
          *json = snapshot->ToJsonText();
          return *json;
        },
        [this, alive = std::weak_ptr<bool>(_alive), key, json](bool written) {
          if (alive.expired() || !*alive.lock()) return;
          if (--_localWritesInFlight[key] == 0) _localWritesInFlight.erase(key);
          if (written) QueueForCloud(key, std::move(*json));
          else if (_onWriteFailed) _onWriteFailed(key);
          if (_localWritesInFlight.empty() && _forceRequested) Tick(true);
        });
  }
}

void CairnStorageWriter::QueueForCloud(const std::string& key, std::string json) {
  m_CloudPendingSaveDatas[key] = std::move(json);
}

void CairnStorageWriter::HoldBack(const std::string& key) {
  _heldBack.insert(key);
  m_CairnStorage.SetHeldBack(key, true);
}

void CairnStorageWriter::Release(const std::string& key) {
  if (_heldBack.erase(key)) m_CairnStorage.SetHeldBack(key, false);
}

void CairnStorageWriter::RemoveFromCloudQueue(const std::string& key) { m_CloudPendingSaveDatas.erase(key); }

std::vector<std::string> CairnStorageWriter::PendingKeys() const {
  std::vector<std::string> keys;
  for (const auto& [key, json] : m_CloudPendingSaveDatas) keys.push_back(key);
  return keys;
}

void CairnStorageWriter::Dispose() { m_CloudPendingSaveDatas.clear(); }

void CairnStorageWriter::Tick(bool force) {
  if (force && !_localWritesInFlight.empty()) {
    _forceRequested = true;
    return;
  }
  if (force) _forceRequested = false;
  if (m_SavingToCloud || (m_CloudPendingSaveDatas.empty() && _heldBack.empty())) return;
  if (!_reader || !m_CairnStorage.CanWriteToCloud(force)) return;
  engine::Forget(PushAsync());
}

size_t CairnStorageWriter::CalculateWriteStorageObjectSize(const CairnHttp::WriteStorageObject& object) {
  return Utf16Length(object.Collection) + Utf16Length(object.Key) + Utf16Length(object.Value) +
         Utf16Length(object.Version);
}

std::vector<CairnHttp::WriteStorageObject> CairnStorageWriter::BuildBatch(const std::vector<Queued>& queue,
                                                                          size_t limit) {
  std::vector<CairnHttp::WriteStorageObject> batch;
  size_t total = 0;
  for (const Queued& entry : queue) {
    CairnHttp::WriteStorageObject object{std::string(CairnStorage::CollectionName), entry.key, entry.json,
                                         entry.version};
    if (WorstCaseBodyBytes(object) > ServerBodyLimitBytes) {
      CairnLog::LogError(std::string(CairnStorage::StorageTag) + " " + entry.key +
                         " is too large for the server and stays on this device only.");
      continue;
    }
    total += CalculateWriteStorageObjectSize(object) + PerObjectOverhead;
    if (!batch.empty() && (total > limit || batch.size() == MaxObjectsPerBatch)) break;
    batch.push_back(std::move(object));
  }
  return batch;
}

std::vector<CairnStorageWriter::Queued> CairnStorageWriter::Snapshot() const {
  std::vector<Queued> queue;
  for (const auto& [key, json] : m_CloudPendingSaveDatas)
    if (!_heldBack.contains(key)) queue.push_back({key, json, m_CairnStorage.GetLastSeenVersion(key)});
  return queue;
}

engine::Task<> CairnStorageWriter::PushAsync() {
  m_SavingToCloud = true;
  size_t synced = 0;  // records the server acknowledged in this push, said once at its end
  std::weak_ptr<bool> alive = _alive;
  auto gone = [&alive] { return alive.expired() || !*alive.lock(); };
  for (;;) {
    if (!_heldBack.empty()) {
      // The server's copies of records without a usable local file come first.
      std::vector<std::string> keys(_heldBack.begin(), _heldBack.end());
      CairnStorageReader::Outcome read = co_await _reader->ReadFromCloudAsync(keys);
      if (gone()) co_return;
      if (!read.read) break;
    }
    std::vector<CairnHttp::WriteStorageObject> batch =
        BuildBatch(Snapshot(), CairnServer::UseCloudBatchSizeLimit ? CairnServer::WriteToCloudBatchSizeLimit : SIZE_MAX);
    if (batch.empty()) break;
    std::vector<CairnHttp::StorageObjectAck> acks;
    bool refused = false;
    try {
      acks = co_await m_CairnStorage.WriteMultipleDataToCloudAsync(batch);
    } catch (const Cairn::ApiResponseException& e) {
      if (gone()) co_return;
      refused = e.GrpcStatusCode() == Cairn::GrpcStatusCode::INVALID_ARGUMENT;
      if (!refused) CairnLog::LogError(std::string("Failed to write. ") + e.what());
    } catch (const std::exception& e) {
      if (gone()) co_return;
      CairnLog::LogError(std::string("Failed to write. ") + e.what());
    }
    if (gone()) co_return;
    if (refused) {
      std::vector<std::string> keys;
      for (const auto& object : batch) {
        keys.push_back(*object.Key);
        CairnStorage::LogInfo("version mismatch on Writing multiple data to Cloud, we need to read again : " +
                              *object.Key);
      }
      CairnStorageReader::Outcome read = co_await _reader->ReadFromCloudAsync(keys);
      if (gone()) co_return;
      if (read.read && read.conflict) continue;  // settled: the next batch carries the current versions
      CairnLog::LogError(std::string(CairnStorage::StorageTag) +
                         " The server refused a batch whose versions are all current: not a conflict; it stays queued.");
      break;
    }
    if (acks.empty()) {
      CairnLog::LogError("Failed to write multiple objects, no acks received");
      break;
    }
    size_t before = m_CloudPendingSaveDatas.size();
    for (const auto& ack : acks) {
      std::string key = ack.Key.value_or("");
      CairnStorage::LogInfo("Saved to Cloud: " + key);
      m_CairnStorage.UpdateLastSeenVersion(key, ack.Version.value_or(""));
      auto sent = std::find_if(batch.begin(), batch.end(), [&](const auto& o) { return o.Key == ack.Key; });
      auto queued = m_CloudPendingSaveDatas.find(key);
      // A record saved again while the batch was in flight stays queued with its newer text.
      if (sent != batch.end()) ++synced;
      if (sent != batch.end() && queued != m_CloudPendingSaveDatas.end() && queued->second == sent->Value) {
        m_CloudPendingSaveDatas.erase(queued);
        // A newer text still on its way to the local file keeps the mark set
        // before it: clearing it now would leave that file unmarked after a crash.
        if (!_localWritesInFlight.contains(key)) m_CairnStorage.SetUnacknowledged(key, false);
      }
    }
    engine::Preferences::SaveInBackground();
    if (m_CloudPendingSaveDatas.size() == before) break;  // nothing of ours was acknowledged: no loop on it
  }
  if (synced > 0) engine::Log::Info("Synced " + std::to_string(synced) + " records with the game server.");
  m_SavingToCloud = false;
}
