#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/File.h"
#include "engine/io/Preferences.h"
#include "engine/loop/Application.h"
#include "fuzz/entries/EntryList.h"
#include "game/data/BrassmoorDataConfigurator.h"
#include "game/data/CairnServer.h"
#include "game/data/DataManager.h"
#include "game/data/GameSaveConverter.h"
#include "game/data/SaveGameService.h"
#include "game/data/ServerBaseData.h"
#include "game/server/transport/Base64.h"

namespace fuzz {

namespace {

// The game's saved records, installed once; each input reads into a new one.
struct Registry {
  CairnServer cairn;
  DataManager manager{cairn};
  std::vector<ServerBaseData*> records;
  Registry() {
    BrassmoorDataConfigurator().InstallData(manager);
    records = manager.InstalledRecords();
  }
  const ServerBaseData& Pick(std::string_view key) const {
    for (const ServerBaseData* record : records)
      if (record->Key() == key) return *record;
    return *records[key.size() % records.size()];
  }
};

}  // namespace

// The first line: a record's key (one that is none picks a record by its
// length), with a trailing "!" when the rest is the file's bytes as they are
// rather than the JSON text the game would store in it. The record reads its
// local file, as at every session start, and what it then writes reads back
// to the same text.
void PlayerData(std::string_view input) {
  static Registry registry;
  const size_t end = input.find('\n');
  std::string_view key = input.substr(0, end);
  const std::string_view text = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  const bool raw = !key.empty() && key.back() == '!';
  if (raw) key.remove_suffix(1);

  std::unique_ptr<ServerBaseData> record = registry.Pick(key).NewEmpty();
  const std::string path = registry.manager.Storage().GetFilePath(record->Key());
  if (!engine::File::WriteAllText(path, raw ? std::string(text) : Cairn::Base64::Encode(text)))
    Fail("cannot write a local save file");
  registry.manager.Reader().ReadFromLocal({record.get()});

  const std::string written = record->ToJsonText();
  std::unique_ptr<ServerBaseData> again = record->NewEmpty();
  if (!again->PopulateFromText(written)) Fail(record->Key() + " does not read its own text");
  if (again->ToJsonText() != written) Fail(record->Key() + " reads its own text differently");
}

// The first line: "legacy" for the old device save file, anything else for the
// current one; the rest is the file's bytes. Both are read as at a first
// start-up: the records' load pass, the current file, then the one-time
// conversion and the migrations, whatever they hold. The conversion always
// completes; the current file then saves and reads back to the same records.
void DeviceSaves(std::string_view input) {
  const size_t end = input.find('\n');
  const bool legacy = input.substr(0, end) == "legacy";
  const std::string text(end == std::string_view::npos ? std::string_view() : input.substr(end + 1));
  // Nothing of an earlier input: no record files, no preferences (the conversion's done mark is one).
  const std::string& folder = engine::Application::persistentDataPath();
  for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
  engine::Preferences::DeleteAll();
  const std::string legacyPath = engine::File::Combine(folder, std::string(GameSaveConverter::kFileName));
  SaveGameService service(folder);
  if (!engine::File::WriteAllText(legacy ? legacyPath : service.FilePath(), text)) Fail("cannot write a save file");

  CairnServer cairn;
  DataManager manager(cairn);
  BrassmoorDataConfigurator().InstallData(manager);
  manager.LoadAll({});
  if (!manager.IsInitialized()) Fail("the records' load pass did not finish");
  service.LoadLocalData();
  service.Migrate(manager);
  if (legacy && engine::Preferences::GetString("MigrationDone").empty()) Fail("the legacy conversion did not complete");

  if (!service.SaveLocalData()) Fail("cannot save the device file");
  SaveGameService again(folder);
  again.LoadLocalData();
  if (!again.SaveLocalData()) Fail("cannot save the device file twice");
  if (engine::File::ReadAllText(again.FilePath()) != engine::File::ReadAllText(service.FilePath()))
    Fail("the device file reads back differently");
  // The records' own files are the playerdata target's: not written here, which keeps each run quick.
  manager.ClearData();
}

}  // namespace fuzz
