#pragma once
// Writes the records: each queued record to its local file at once, then to
// the server in size-limited batches with conditional versions.
//
// The cloud queue holds, per key, the exact text last written to the local
// file, so the server never acknowledges a state that the device has not
// stored. A key leaves the queue only when the server acknowledged that text.
// A refused batch is re-read: a version that really moved is settled by the
// reader and the rest stays queued; a refusal with every version current (a
// batch too large or invalid) is an error, never a conflict, and nothing is
// dropped. Records with no usable local file are held back until the server's
// copy was read, so defaults never overwrite a good cloud copy.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/async/Task.h"
#include "game/data/ServerBaseData.h"
#include "game/server/records/StorageRecords.h"

class CairnStorage;
class CairnStorageReader;

class CairnStorageWriter {
 public:
  // The server refuses request bodies above this many bytes.
  static constexpr size_t ServerBodyLimitBytes = 1 << 20;
  // The server takes at most this many objects per write.
  static constexpr size_t MaxObjectsPerBatch = 100;
  // Added to every object's size against the batch limit.
  static constexpr size_t PerObjectOverhead = 50;

  explicit CairnStorageWriter(CairnStorage& storage);
  ~CairnStorageWriter();
  void SetReader(CairnStorageReader* reader) { _reader = reader; }

  // Writes each record's text to its local file, in order, off the main thread
  // (from a snapshot taken now), and queues that text for the server once it is
  // on disk. A record whose write failed is handed to `onWriteFailed`.
  void WriteToLocal(const std::vector<ServerBaseData*>& records);
  void SetOnWriteFailed(std::function<void(const std::string& key)> onWriteFailed) {
    _onWriteFailed = std::move(onWriteFailed);
  }
  void QueueForCloud(const std::string& key, std::string json);
  void RemoveFromCloudQueue(const std::string& key);
  // Holds the key back from the server until its copy there has been read;
  // the mark is kept on the device until then (see CairnStorage).
  void HoldBack(const std::string& key);
  void Release(const std::string& key);
  bool IsHeldBack(const std::string& key) const { return _heldBack.contains(key); }

  // Starts a push when the queue has work, nothing is in flight and the
  // storage may write (`force`: without the cool-down).
  void Tick(bool force);
  bool IsBusy() const { return m_SavingToCloud; }
  bool IsWritingLocally() const { return !_localWritesInFlight.empty(); }
  bool HasPendingCloudData() const { return !m_CloudPendingSaveDatas.empty(); }
  // The queued keys, in queue order.
  std::vector<std::string> PendingKeys() const;
  // Drops the cloud queue (log-out, account switch).
  void Dispose();

  // Text length in UTF-16 units of collection, key, value and version.
  static size_t CalculateWriteStorageObjectSize(const CairnHttp::WriteStorageObject& object);
  struct Queued {
    std::string key;
    std::string json;
    std::string version;
  };
  // The next batch: objects in queue order while the running total (size +
  // 50 each) stays within `limit`; the first object always enters. Objects the
  // server could never take (over its body limit) are left out, logged.
  static std::vector<CairnHttp::WriteStorageObject> BuildBatch(const std::vector<Queued>& queue, size_t limit);

 private:
  engine::Task<> PushAsync();
  std::vector<Queued> Snapshot() const;

  CairnStorage& m_CairnStorage;
  CairnStorageReader* _reader = nullptr;
  std::function<void(const std::string&)> _onWriteFailed;
  tsl::ordered_map<std::string, std::string> m_CloudPendingSaveDatas;
  std::set<std::string> _heldBack;
  bool m_SavingToCloud = false;
  // Local writes queued and not completed, per key; a forced push asked for
  // meanwhile starts when the last of them is on disk.
  std::map<std::string, int32_t> _localWritesInFlight;
  bool _forceRequested = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
