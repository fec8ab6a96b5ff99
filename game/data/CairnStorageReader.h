#pragma once
// Reads the records: from their local files at load, and from the server at
// load and whenever the writer needs the cloud's side of a conflict. Each
// returned cloud object is settled against the local record:
// - a record with no usable local file takes the cloud copy;
// - a local record unchanged since the server last acknowledged it yields to
//   any newer cloud version;
// - a changed one keeps whichever side was saved later on the trusted clock,
//   and a winning local copy is queued for the server at once;
// - an empty or unreadable cloud value never replaces a local record.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "game/data/ServerBaseData.h"
#include "game/server/records/StorageRecords.h"

class CairnStorage;
class CairnStorageWriter;
class DataManager;

class CairnStorageReader {
 public:
  CairnStorageReader(CairnStorage& storage, CairnStorageWriter& writer, DataManager& manager);

  // Populates each record from its local file, or gives it its defaults and
  // holds it back from the server until the server's copy has been read. A
  // file that does not read whole (unparsable, or a member of the wrong type)
  // is kept aside and counts as absent.
  void ReadFromLocal(const std::vector<ServerBaseData*>& records);
  // Online, no read under way, and the read cool-down has passed (unless forced).
  bool CanReadFromCloud(bool force) const;
  bool IsReading() const { return m_ReadingFromCloud; }

  struct Outcome {
    bool read = false;      // the server answered
    bool conflict = false;  // some object's version differed from the last one seen
  };
  // Reads these keys and settles every returned object; the keys are released
  // for writing once the server answered.
  engine::Task<Outcome> ReadFromCloudAsync(std::vector<std::string> keys);

  // Whole Unix seconds of a server update time; 0 (logged) when it does not parse.
  static int64_t ParseCairnTimestampToUnix(const std::string& text);
  // A new record of the prototype's type read from a stored text; null (with
  // the reason) for an empty or unreadable text.
  static std::unique_ptr<ServerBaseData> CreateFromRawData(const ServerBaseData& prototype, const std::string& rawData,
                                                           std::string* error = nullptr);

 private:
  // True when the object's version differed from the last one seen.
  bool Settle(const CairnHttp::StorageObject& object);

  CairnStorage& m_CairnStorage;
  CairnStorageWriter& _writer;
  DataManager& _manager;
  bool m_ReadingFromCloud = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

 public:
  ~CairnStorageReader() { *_alive = false; }
};
