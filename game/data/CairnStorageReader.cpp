#include "game/data/CairnStorageReader.h"

#include <set>

#include "engine/io/Preferences.h"
#include "engine/log/Log.h"
#include "engine/time/DateTime.h"
#include "game/data/CairnLog.h"
#include "game/data/CairnStorage.h"
#include "game/data/CairnStorageWriter.h"
#include "game/data/DataManager.h"
#include "game/data/TrustedTime.h"
#include "game/server/transport/ApiResponseException.h"

namespace {

// A record's text in a log line: the start only. The whole text can be large,
// and the local copy is kept aside as a ".corrupt" file for anyone who needs it.
std::string Excerpt(const std::string& text) {
  if (text.size() <= engine::json::ShortTextLength) return text;
  return text.substr(0, engine::json::ShortTextLength) + "...";
}

}  // namespace

CairnStorageReader::CairnStorageReader(CairnStorage& storage, CairnStorageWriter& writer, DataManager& manager)
    : m_CairnStorage(storage), _writer(writer), _manager(manager) {}

void CairnStorageReader::ReadFromLocal(const std::vector<ServerBaseData*>& records) {
  bool heldBack = false;
  for (ServerBaseData* record : records) {
    const std::string& key = record->Key();
    CairnStorage::LocalText local = m_CairnStorage.ReadFromLocal(key);
    std::string error;
    bool readable = local.json && record->PopulateFromText(*local.json, &error) && error.empty();
    if (local.json && !readable) {
      // A member of the wrong type counts as a corrupt file too: taking the rest
      // would push that member's default over the server's good value.
      engine::Log::Error("Data " + key + " json " + Excerpt(*local.json) + " parse error\n " + error);
      m_CairnStorage.KeepCorruptFile(key);
      // The members read before the fault must not survive into the defaults.
      record = &_manager.ReplaceData(record->NewEmpty(), false);
    }
    if (!readable) record->Init();
    // A record defaulted in an earlier session whose server copy was never
    // read is held back still, though its file now holds those defaults.
    if (!readable || m_CairnStorage.IsHeldBack(key)) {
      _writer.HoldBack(key);
      heldBack = true;
    }
  }
  if (heldBack) engine::Preferences::SaveInBackground();
}

bool CairnStorageReader::CanReadFromCloud(bool force) const {
  return !m_ReadingFromCloud && m_CairnStorage.CanReadFromCloud(force);
}

engine::Task<CairnStorageReader::Outcome> CairnStorageReader::ReadFromCloudAsync(std::vector<std::string> keys) {
  Outcome outcome;
  if (m_ReadingFromCloud) co_return outcome;
  m_ReadingFromCloud = true;
  std::weak_ptr<bool> alive = _alive;
  std::vector<CairnHttp::StorageObject> objects;
  try {
    objects = co_await m_CairnStorage.ReadFromCloudAsync(keys);
  } catch (const std::exception& e) {
    if (alive.expired() || !*alive.lock()) co_return outcome;
    m_ReadingFromCloud = false;
    const auto* api = dynamic_cast<const Cairn::ApiResponseException*>(&e);
    for (const std::string& key : keys)
      CairnLog::LogError("Failed to read object. " + key + " Reason: " + e.what() +
                         (api ? "\nerror code: " + std::to_string(static_cast<int>(api->GrpcStatusCode())) : ""));
    co_return outcome;
  }
  if (alive.expired() || !*alive.lock()) co_return outcome;
  m_ReadingFromCloud = false;
  outcome.read = true;
  std::set<std::string> requested(keys.begin(), keys.end());
  std::set<std::string> answered;
  for (const CairnHttp::StorageObject& object : objects) {
    std::string key = object.Key.value_or("");
    CairnStorage::LogInfo("Read from Cloud: " + key);
    if (!requested.contains(key) || !_manager.Find(key)) {
      engine::Log::Error("Object key not present in m_LoadingDatas after reading from cloud : " + key);
      continue;
    }
    answered.insert(key);
    outcome.conflict = Settle(object) || outcome.conflict;
  }
  for (const std::string& key : keys) {
    // A key the server does not hold while a version was seen: the object is
    // gone, so the next write must create it.
    if (!answered.contains(key) && !m_CairnStorage.GetLastSeenVersion(key).empty()) {
      m_CairnStorage.UpdateLastSeenVersion(key, "");
      outcome.conflict = true;
    }
    _writer.Release(key);
  }
  engine::Preferences::SaveInBackground();
  co_return outcome;
}

bool CairnStorageReader::Settle(const CairnHttp::StorageObject& object) {
  const std::string key = object.Key.value_or("");
  const std::string version = object.Version.value_or("");
  ServerBaseData* local = _manager.Find(key);
  bool noLocalCopy = _writer.IsHeldBack(key);
  bool moved = version != m_CairnStorage.GetLastSeenVersion(key);
  if (!moved && !noLocalCopy) return false;
  if (moved) CairnStorage::LogInfo("Version mismatch: " + key);

  std::string error;
  std::unique_ptr<ServerBaseData> cloud = CreateFromRawData(*local, object.Value.value_or(""), &error);
  m_CairnStorage.UpdateLastSeenVersion(key, version);
  if (!cloud) {
    // An empty or unreadable cloud value must not replace the player's record:
    // the local copy wins and overwrites it.
    engine::Log::Error("Data " + key + " json " + Excerpt(object.Value.value_or("")) + " parse error\n " + error);
    _writer.QueueForCloud(key, local->ToJsonText());
    return moved;
  }
  bool cloudWins = noLocalCopy || !m_CairnStorage.IsUnacknowledged(key);
  if (!cloudWins) {
    int64_t localTime = m_CairnStorage.GetLastSavedUnixTime(key).value_or(TrustedTime::Timestamp());
    cloudWins = localTime < ParseCairnTimestampToUnix(object.UpdateTime.value_or(""));
  }
  if (cloudWins) {
    // What the local copy must never lose goes into the winner; the result is
    // then a change of its own, sent back to the server.
    bool widened = !noLocalCopy && cloud->KeepFrom(*local);
    std::string json = widened ? cloud->ToJsonText() : object.Value.value_or("");
    _manager.ReplaceData(std::move(cloud), false);
    if (widened) {
      m_CairnStorage.SetUnacknowledged(key, true);
      _writer.QueueForCloud(key, json);
    } else {
      _writer.RemoveFromCloudQueue(key);
      // The cloud copy is the acknowledged state: stored as it came, and not sent back.
      m_CairnStorage.SetUnacknowledged(key, false);
    }
    m_CairnStorage.WriteToLocal(key, [json] { return json; }, {});
  } else {
    bool widened = local->KeepFrom(*cloud);
    std::string json = local->ToJsonText();
    if (widened) m_CairnStorage.WriteToLocal(key, [json] { return json; }, {});
    _writer.QueueForCloud(key, json);
  }
  return moved;
}

int64_t CairnStorageReader::ParseCairnTimestampToUnix(const std::string& text) {
  if (auto parsed = engine::DateTime::ParseIso(text)) return parsed->ToUnixTimeSeconds();
  engine::Log::Warning("[CloudSave] Failed to parse Cairn update time: " + text);
  return 0;
}

std::unique_ptr<ServerBaseData> CairnStorageReader::CreateFromRawData(const ServerBaseData& prototype,
                                                                      const std::string& rawData, std::string* error) {
  if (rawData.empty()) {
    if (error) *error = "the stored text is empty";
    return nullptr;
  }
  std::unique_ptr<ServerBaseData> record = prototype.NewEmpty();
  if (!record->PopulateFromText(rawData, error)) return nullptr;
  return record;
}
