#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/io/File.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/io/SecureStore.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/Player.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "fuzz/entries/EntryList.h"
#include "game/app/context/BrassmoorContextSettings.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/data/BrassmoorDataConfigurator.h"
#include "game/data/CairnManager.h"
#include "game/data/CairnServer.h"
#include "game/data/CairnStorage.h"
#include "game/data/DataManager.h"
#include "game/data/GameSaveConverter.h"
#include "game/data/SaveGameService.h"
#include "game/data/ServerBaseData.h"
#include "game/meta/patches/PatchService.h"
#include "game/data/records/KeptRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/ItemService.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/collection/GearService.h"
#include "game/server/transport/Base64.h"
#include "game/meta/collection/ItemCatalogueSetup.h"

namespace fuzz {

namespace {

// The context the 6.0 patch runs in at start-up: the session's records and
// the services the patch converts through.
class PatchContext final : public BaseGameContext {
 protected:
  engine::Task<> InitializeAsync() override {
    ItemCatalogueSetup::Register();
    auto catalogue = std::make_unique<ItemService>(ItemServiceSO::LoadAsset());
    auto collection = std::make_unique<GearService>(GearSystemSO::Load(GearSystemSO::CatalogueResolver(*catalogue)));
    Registry()
        .Add(*cairn)
        .Add(std::make_unique<RemoteConfigService>())
        .Add(std::make_unique<SaveGameService>(engine::Application::persistentDataPath()))
        .Add(PatchService::WithGamePatches(
            engine::Resources::ReadText(BrassmoorContextSettings{}.ConversionCSV).value_or("")))
        .Add(std::move(catalogue))
        .Add(std::make_unique<Items::CurrencyService>())
        .Add(std::move(collection));
    co_await Registry().InitializeAsync(nullptr);
  }

 public:
  CairnManager* cairn = nullptr;
};

// Built once per process: a start-up takes many frames. Each input then
// starts a new session on its own record files.
struct PatchWorld {
  engine::MemorySecureStore secure;
  engine::ManualClock clock;
  engine::Player player;
  PatchContext* context = nullptr;

  PatchWorld() {
    engine::SecureStore::Set(&secure);
    engine::Time::SetClock(&clock);
    auto* cairn = engine::GameObject::Create("CairnManager")->AddComponent<CairnManager>();
    context = engine::GameObject::Create("Context")->AddComponent<PatchContext>();
    context->cairn = cairn;
    if (!RunUntil([&] { return context->Startup().Valid() && context->Startup().IsCompleted(); }))
      Fail("the patch context did not start");
    ItemService& items = *context->GetService<ItemService>();
    items.Reward().RegisterClaimProcessor(*context->GetService<Items::CurrencyService>());
    items.Reward().RegisterClaimProcessor(*context->GetService<GearService>());
    Flush();
  }
  // The session's queued saves land now: neither over (nor beside, through
  // the same temporary file) the next input's files, nor at exit, when the
  // engine's objects go after the state they save through.
  void Flush() const {
    context->cairn->SavePendingData();
    CairnStorage::WaitForLocalWrites();
  }
  template <class F>
  bool RunUntil(F done) {
    for (int frame = 0; frame < 600 && !done(); ++frame) {
      clock.Advance(1.0 / 60);
      player.RunFrame();
    }
    return done();
  }
  DataManager& Records() const { return *context->cairn->Data(); }
  // Every record's text, without the gears' Guids (new at every grant).
  std::string Snapshot() const {
    std::string text;
    for (ServerBaseData* record : Records().InstalledRecords()) text += record->ToJsonText();
    return std::regex_replace(text, std::regex(R"("Guid":"[^"]*")"), "");
  }
};

// One section of a playerdata input: "Key[!]\n" then the record's text.
struct Section {
  std::string_view key, text;
  bool raw = false;
};

std::vector<Section> Sections(std::string_view input) {
  constexpr std::string_view kSeparator = "\n--\n";
  std::vector<Section> sections;
  for (size_t start = 0; start <= input.size();) {
    const size_t stop = std::min(input.find(kSeparator, start), input.size());
    const std::string_view part = input.substr(start, stop - start);
    const size_t end = part.find('\n');
    Section section{part.substr(0, end), end == std::string_view::npos ? std::string_view() : part.substr(end + 1)};
    section.raw = section.key.ends_with('!');
    if (section.raw) section.key.remove_suffix(1);
    sections.push_back(section);
    start = stop + kSeparator.size();
  }
  return sections;
}

}  // namespace

// Record sections split at "\n--\n", each a first line with a record's key
// (one that is none picks a record by its length), with a trailing "!" when
// the rest is the file's bytes as they are rather than the JSON text the game
// would store in it. A new session reads the records from their local files,
// as at every start, and the 6.0 patch runs over them: it applies whole or
// changes nothing. What every record then writes reads back to the same text.
void PlayerData(std::string_view input) {
  static PatchWorld world;
  engine::Application::SetVersion("6.0.0");
  std::vector<ServerBaseData*> records = world.Records().InstalledRecords();
  std::error_code ignored;
  for (const ServerBaseData* record : records)
    std::filesystem::remove(world.Records().Storage().GetFilePath(record->Key()), ignored);
  for (const Section& section : Sections(input)) {
    auto named = std::find_if(records.begin(), records.end(), [&](auto* r) { return r->Key() == section.key; });
    const ServerBaseData& record = named != records.end() ? **named : *records[section.key.size() % records.size()];
    const std::string path = world.Records().Storage().GetFilePath(record.Key());
    if (!engine::File::WriteAllText(path, section.raw ? std::string(section.text) : Cairn::Base64::Encode(section.text)))
      Fail("cannot write the local save file " + path + ": " + std::strerror(errno));
  }
  engine::Task<> session = world.context->cairn->OnBeforeSceneLoadAsync("MainScene");
  if (!world.RunUntil([&] { return session.IsCompleted(); })) Fail("the session did not start");
  engine::Task<> gears = world.context->GetService<GearService>()->OnBeforeSceneLoadAsync("MainScene");
  if (!world.RunUntil([&] { return gears.IsCompleted(); })) Fail("the gears did not reload");

  // Reading a balance makes the currency's (empty) entry: read before the snapshot, it is no change of the patch's.
  auto& currencies = *world.context->GetService<Items::CurrencyService>();
  constexpr ItemNames kConverted[] = {ItemNames::Diamonds, ItemNames::BlueCoins, ItemNames::GreenCoins};
  std::vector<double> balances;
  for (ItemNames id : kConverted) balances.push_back(currencies.GetAmount(id));
  const std::string before = world.Snapshot();
  const GameParams& params = *world.Records().GetData<GameParams>();
  const bool played = int64_t{params.SceneOn} + params.OverScene + 1 > 1 || world.Records().GetData<GameVariables>()->Level >= 1;
  const bool migrated = world.Records().GetData<RollbackSave>()->UserMigrated;

  engine::LogCapture log;
  world.context->GetService<PatchService>()->Patch();
  if (log.Contains(engine::LogLevel::Error, "Failed to apply patch") && world.Snapshot() != before)
    Fail("a failed patch changed the records");
  // Every multiplier of the shipped table is at least 1.
  if (played && !migrated && world.Records().GetData<RollbackSave>()->UserMigrated)
    for (size_t i = 0; i < balances.size(); ++i)
      if (!(currencies.GetAmount(kConverted[i]) >= balances[i])) Fail("the conversion lowered a balance");

  for (const ServerBaseData* record : world.Records().InstalledRecords()) {
    const std::string written = record->ToJsonText();
    std::unique_ptr<ServerBaseData> again = record->NewEmpty();
    if (!again->PopulateFromText(written)) Fail(record->Key() + " does not read its own text");
    if (again->ToJsonText() != written) Fail(record->Key() + " reads its own text differently");
  }
  world.Flush();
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
