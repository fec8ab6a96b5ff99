#pragma once
// One-time conversion of the flat device save of old builds, "SaveFile.es3" (a
// JSON object of loose keys with plain values: integers, flags stored as 1,
// floats and texts), into the current records. Every key is converted on its
// own: a value of the wrong kind or an unknown id is logged ("#…" with the key)
// and skipped, so one bad key never stops the rest. The legacy file is left as
// it was.
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/time/DateTime.h"
#include "game/data/DeviceRecords.h"
#include "game/data/IDTable.h"

class DataManager;
struct UnlockDetail;

class GameSaveConverter {
 public:
  static constexpr std::string_view kFileName = "SaveFile.es3";

  GameSaveConverter(DataManager& data, LocalGameSave& device, std::string folder);
  void ConvertToSaveData();

  // The stored keys in file order; empty when there is no file or it is not a JSON object.
  engine::json::Json GetSaveObjects() const;
  // ISO 8601 / round-trip text or the invariant culture's "MM/dd/yyyy HH:mm:ss";
  // the minimum date-time for an empty or unreadable text.
  static engine::DateTime GetDateTimeFromString(const std::string& text);
  static std::vector<UnlockDetail> GetUnlockDetailsFromString(const std::string& text);

 private:
  void ConvertNamedKeys(const engine::json::Json& objects);
  void ConvertKey(const std::string& key, const engine::json::Json& value);
  void ConvertInteger(const std::string& key, int32_t value);
  void ConvertText(const std::string& key, const std::string& value);
  void HandleBlessingsSave(const std::string& key, const engine::json::Json& value);

  DataManager& _data;
  LocalGameSave& _device;
  std::string _path;
  IDTable _ids;
};
