/*
 * Loads, migrates and writes the player's saved progress, and records how battles end.
 * InitializeAsync reads the device file into `_records` and then upgrades the server records held
 * by CairnManager; PostInitializeAsync follows, once those records are in place. Two stores are
 * involved: a device record change rewrites the whole device file at once, while a server record's
 * Save only queues it. At the end of a battle TrackEndGame drives the win handling, the analytics
 * report, the notification and the mission flag, in that order. Server records are looked up again
 * in each method, because a reload replaces the objects.
 */
#include "game/data/SaveGameService.h"

#include <algorithm>
#include <filesystem>

#include "engine/io/File.h"
#include "engine/io/Preferences.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "game/kernel/BaseGameContext.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/GameplayService.h"
#include "game/battle/flow/ScriptableLevel.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/config/records/AdsRecords.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/core/time/Realtime.h"
#include "game/data/CairnManager.h"
#include "game/data/GameSaveConverter.h"
#include "game/data/IBattleOutcomeAnalytics.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/EconomyRecords.h"
#include "game/data/records/KeptRecords.h"
#include "game/data/records/OfferRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/records/RewardsSave.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/GearSystem.h"

namespace {

// Preferences key whose value is only tested for being empty: any text means the legacy file has
// already been dealt with on this device.
const std::string kMigrationDoneKey = "MigrationDone";

// Null when no gameplay service is found, so callers test the result before use.
IGameplayImplementation* CurrentGameMode() {
  auto* gameplay = ContextLookup::Find<GameplayService>();
  return gameplay ? gameplay->GetCurrentGameplayImplementation() : nullptr;
}

// The device records hold no pointer to the service that owns them, so their setters reach it
// through the context. With no service registered the change stays in memory only.
void SaveDeviceFile() {
  if (auto* service = BaseGameContext::Get<SaveGameService>()) service->SaveLocalData();
}

// The fold over the comma operator visits the types from left to right and skips a record the
// manager does not have.
template <class... Records>
void QueueRecords(const CairnManager& cairn) {
  (
      [&] {
        if (auto* record = cairn.GetData<Records>()) record->Save();
      }(),
      ...);
}

}  // namespace

// -1 stands for "never". Other values are ticks read back as UTC, which is what the day comparison
// in ResetMultiplyRewardRVDailyCount relies on.
std::optional<engine::DateTime> RVValues::LastMultiplyRewardTime() const {
  if (LastMultiplyRewardTimeDateTime == -1) return std::nullopt;
  return engine::DateTime(LastMultiplyRewardTimeDateTime, engine::DateTimeKind::Utc);
}

// Looks up with find, so asking about an unknown id gives 0 and adds no entry to the map.
int32_t RVValues::GetRVEngagement(const std::string& id) const {
  auto found = RVEngagements.find(id);
  return found == RVEngagements.end() ? 0 : found->second;
}

void RVValues::IncrementMultiplyRewardRVDailyCount() {
  ++ABTestingMultiplyRewardRVDailyCount;
  SaveDeviceFile();
}

void RVValues::SetMultiplyRewardRVDailyCount(int32_t value) {
  ABTestingMultiplyRewardRVDailyCount = value;
  SaveDeviceFile();
}

// Only the ticks are stored and the date kind is dropped, so `time` has to be UTC already:
// LastMultiplyRewardTime labels it so without converting.
void RVValues::SetLastMultiplyRewardTime(engine::DateTime time) {
  LastMultiplyRewardTimeDateTime = time.Ticks();
  SaveDeviceFile();
}

// The list holds the ids that are true, each added here once at most; an absent id means false.
// Nothing is written to disk here.
void CharacterData::SetCharacterBoolToTrue(const std::string& id) {
  if (!GetCharacterBool(id)) CharacterBools.push_back(id);
}

bool CharacterData::GetCharacterBool(const std::string& id) const {
  return std::find(CharacterBools.begin(), CharacterBools.end(), id) != CharacterBools.end();
}

// Asking also records the answer: the first call for a version returns false and adds it, and
// later calls for the same version return true. Call it once per decision, and save the records
// separately.
bool GameVersionSave::HasBeenAlreadySkipped(const std::string& version) {
  if (std::find(FlexibleVersionsSkipped.begin(), FlexibleVersionsSkipped.end(), version) !=
      FlexibleVersionsSkipped.end())
    return true;
  FlexibleVersionsSkipped.push_back(version);
  return false;
}

// `_folder` is declared before `_path` and so is initialised first; the path is built from the
// member because the parameter has been moved from by then.
SaveGameService::SaveGameService(std::string folder)
    : _folder(std::move(folder)), _path(engine::File::Combine(_folder, std::string(kFileName))) {}

SaveGameService::SaveGameService() : SaveGameService(engine::Application::persistentDataPath()) {}

engine::Task<> SaveGameService::InitializeAsync(IInitializeData*) {
  // A second call does not reload, which would replace device records changed since the first. The
  // flag is set only after Load has returned.
  if (!_initialized) {
    Load();
    _initialized = true;
  }
  co_return;
}

engine::Task<> SaveGameService::PostInitializeAsync() {
  if (SummonSave* summon = CairnManager::Find<SummonSave>()) {
    auto* config = ContextLookup::Find<RemoteConfigService>();
    // A missing config service counts as the test being off.
    summon->PostInit(config && config->GetRemoteConfiguration<ABTestingFTUE>().Activate);
  }
  ResetMultiplyRewardRVDailyCount();
  co_return;
}

// The device records must be read before migrating: the legacy conversion is handed `_records`,
// and LoadLocalData starts by resetting them.
void SaveGameService::Load() {
  LoadLocalData();
  CairnManager* cairn = CairnManager::Instance();
  if (cairn && cairn->Data()) Migrate(*cairn->Data());
}

void SaveGameService::Migrate(DataManager& data) {
  auto* migration = data.GetData<MigrationData>();
  if (!migration) return;
  // An account without a stored version is treated as 4.0.0, so it goes through the 4.0.0 step
  // below whether or not a legacy file was converted.
  std::string current = migration->Migration.empty() ? "4.0.0" : migration->Migration;
  const std::string legacyPath = engine::File::Combine(_folder, std::string(GameSaveConverter::kFileName));
  if (engine::File::Exists(legacyPath) && engine::Preferences::GetString(kMigrationDoneKey).empty()) {
    // A stored migration version means this account's records are already in the
    // current layout (they came from the server): converting the old device
    // file over them would overwrite newer progress and lower the version.
    if (migration->Migration.empty()) {
      GameSaveConverter(data, _records, _folder).ConvertToSaveData();
      SaveAllData();
      engine::Log::Warning("Migrated save data to V2");
      // At this point `current` is still "4.0.0", so a freshly converted save also runs the step
      // that leads to 4.0.2.
      migration->Migration = current;
      migration->Save();
    } else {
      engine::Log::Info("Legacy save not converted: the records are at version " + migration->Migration);
    }
    // Set whether the file was converted or passed over, so the legacy file is considered once per
    // device.
    engine::Preferences::SetString(kMigrationDoneKey, "4.0.2");
  }
  struct Step {
    std::string_view previousVersion, version;
    void (*action)(DataManager&);
  };
  // The table is walked once from top to bottom, so steps must stay in ascending order, with each
  // step's `previousVersion` equal to the `version` of the one before it.
  static constexpr Step kSteps[] = {{"4.0.0", "4.0.2", &SaveGameService::Migration400}};
  for (const Step& step : kSteps) {
    if (current != step.previousVersion) continue;
    try {
      step.action(data);
    } catch (const std::exception& e) {
      engine::Log::Error("[" + std::string(step.version) + "] Failed to migrate save data: " + e.what());
      // The stored version stays where it was, so the step is tried again the next time Migrate
      // runs. Steps that start from the missed version do not match `current` and are skipped too.
      continue;
    }
    // Moving `current` on lets the next step match in the same pass; saving after each step keeps
    // the progress made if a later one fails.
    current = step.version;
    migration->Migration = current;
    migration->Save();
  }
}

void SaveGameService::Migration400(DataManager& data) {
  auto* save = data.GetData<CurrencySave>();
  // Throwing instead of returning makes Migrate keep the old version, so the step is not marked as
  // done.
  if (!save) throw std::logic_error("no CurrencySave record");
  for (const auto& [assetId, old] : save->ScriptableCurrency) {
    const auto& assets = CurrencySave::LegacyCurrencyAssets;
    auto item = std::find_if(std::begin(assets), std::end(assets), [&](const auto& entry) { return entry.first == assetId; });
    // Legacy entries whose asset id is not in the table are skipped; they remain in
    // ScriptableCurrency, which this step never erases from.
    if (item == std::end(assets)) continue;
    std::string name(item->second);
    if (!save->Currencies.contains(name)) save->Currencies[name] = *save->ConvertedBalance(name);  // the current value wins
  }
  save->Save();
  // Asks for the queued balances to be saved now; Migrate queues the new version only after this
  // method has returned.
  if (CairnManager* cairn = CairnManager::Instance()) cairn->SavePendingData();
}

void SaveGameService::LoadLocalData() {
  // Start from fresh records, so a reload keeps no old values when the file is absent, unreadable
  // or lacks some members.
  _records = LocalGameSave{};
  std::optional<std::string> text = engine::File::ReadAllText(_path);
  if (!text) return;  // first start, or a player whose data lives only on the server
  std::string error;
  std::optional<engine::json::Json> document = engine::json::Parse(*text, &error);
  if (!document || !document->is_object()) {
    std::string aside = _path + ".corrupt";
    std::error_code ec;
    // The overload with an error code does not throw, so a failed rename cannot stop start-up.
    std::filesystem::rename(_path, aside, ec);
    // An empty `error` means the text did parse but its top level is something else, such as "[]".
    engine::Log::Error("The device save " + _path + " cannot be read (" + (error.empty() ? "not an object" : error) +
                       "); it was moved to " + aside + " and fresh device records are used.");
    return;
  }
  auto member = document->find(LocalGameSave::kKey);
  if (member == document->end()) return;
  // Members missing or of the wrong kind keep their fresh records; the others are read.
  engine::json::Populate(*member, _records, {.log = true, .context = std::string(kFileName)});
}

bool SaveGameService::SaveLocalData() const {
  engine::json::Json document = engine::json::Json::object();
  // The records go under the same key that LoadLocalData looks for; under another name they would
  // be ignored at the next start.
  document[std::string(LocalGameSave::kKey)] = engine::json::ToJson(_records);
  if (engine::File::WriteAllText(_path, engine::json::CompactText(document))) return true;
  engine::Log::Error("The device save " + _path + " could not be written; the previous file is kept.");
  return false;
}

void SaveGameService::SaveAllData() const {
  // Written first and without the manager, so the device records are saved even when there are no
  // server records to queue.
  SaveLocalData();
  CairnManager* cairn = CairnManager::Instance();
  if (!cairn) return;
  // A new server record type has to be added to this list for SaveAllData to queue it.
  QueueRecords<GameParams, TutorialData, GameVariables, CurrencySave, GearData, PacksSave, UnlockableUpgradables,
               SaveData::BlessingsData, ChapterSave, MetaSave, UIUnlockSave, MiniBossSave, TimerSaveData, BulkOfferingsSave,
               RewardsSave, IapOfferSave, SummonSave, LiveOpsSave, FirstTopOpOfferSave, SharedData>(*cairn);
}

void SaveGameService::TrackEndGame(bool isWin, bool shouldSetMissionFlag) {
  GameParams* params = CairnManager::Find<GameParams>();
  if (!params) return;
  const IGearSystem* gears = GearSystem::Value();
  // The deck's power is read before OnWin runs, so the report carries the value from before any
  // win handling.
  const double netInvestment = gears ? gears->GetTotalPower() : 0;
  // Stays 0 after a win, and after a loss when there is no GameStateManager to ask.
  float missionClock = 0;
  if (isWin) {
    OnWin();
  } else {
    params->AddLoss();
    if (GameStateManager* state = GameStateManager::Instance()) missionClock = state->TimeSpentInMission();
  }
  params->RunningLevelClock = missionClock;
  params->Save();
  // AnalyticsTracking is read here after OnWin, so the report and the mission flag below both use
  // the counter as the game mode left it.
  if (auto* analytics = ContextLookup::Find<IBattleOutcomeAnalytics>())
    analytics->ReportNIV(isWin, params->AnalyticsTracking, static_cast<float>(netInvestment));
  SendGameNotification(isWin);
  if (shouldSetMissionFlag) SetMissionResultFlags(isWin);
}

void SaveGameService::OnWin() {
  GameParams* params = CairnManager::Find<GameParams>();
  if (!params) return;
  // The legacy conversion stores the bonus among the named amounts, not the balances.
  const CurrencySave* currencies = CairnManager::Find<CurrencySave>();
  double target = currencies ? currencies->GetCurrencyValue("BonusBlueCoins") : 0;
  // Closes half of the gap at each win: with 100 trailing and 300 stored it becomes 200, then 250.
  // Without a currency record the target is 0, so 100 falls to 50.
  params->TrailingBonusBlueCoins += (target - params->TrailingBonusBlueCoins) * 0.5;
  params->Save();
  const GameProgressManager* progress = GameProgressManager::Instance();
  GameVariables* variables = CairnManager::Find<GameVariables>();
  if (progress && progress->LevelOn && !progress->LevelOn->TutorialSkipString.empty() && variables) {
    variables->TutorialSkip = true;
    variables->Save();
  }
  // The mode runs last, after the trailing bonus and the tutorial skip have been updated and
  // queued.
  if (IGameplayImplementation* mode = CurrentGameMode()) mode->OnWin();
}

void SaveGameService::SendGameNotification(bool isWin) {
  if (IGameplayImplementation* mode = CurrentGameMode()) mode->SendTrackEndGameNotification(isWin);
}

void SaveGameService::SetMissionResultFlags(bool isWin) {
  GameParams* params = CairnManager::Find<GameParams>();
  TutorialData* tutorials = CairnManager::Find<TutorialData>();
  // Both records are checked before anything is cleared, so a missing one leaves the earlier flag
  // in place.
  if (!params || !tutorials) return;
  ClearAllMissionResultFlags();
  // A win with the counter at 12 leaves the single entry "LastMissionResult_12" set to true.
  tutorials->MissionResults[std::string(kMissionResultPrefix) + std::to_string(params->AnalyticsTracking)] = isWin;
  tutorials->Save();
}

void SaveGameService::ClearAllMissionResultFlags() {
  TutorialData* tutorials = CairnManager::Find<TutorialData>();
  if (!tutorials) return;
  // The keys are gathered first because erasing an entry inside the range loop would invalidate
  // its iterator. This method does not save; SetMissionResultFlags does so after adding the new
  // flag.
  std::vector<std::string> flags;
  for (const auto& [key, value] : tutorials->MissionResults)
    if (key.starts_with(kMissionResultPrefix)) flags.push_back(key);
  for (const std::string& key : flags) tutorials->MissionResults.erase(key);
}

void SaveGameService::ResetMultiplyRewardRVDailyCount() {
  // The clock is read only when the daily cap is on.
  auto* config = BaseGameContext::Get<RemoteConfigService>();
  // Without the config service the cap counts as off, and the stored count is left alone.
  if (config && config->GetRemoteConfiguration<ABTestingMultiplyRewardRVDaily>().Enable)
    ResetMultiplyRewardRVDailyCount(Realtime::UtcNow());
}

void SaveGameService::ResetMultiplyRewardRVDailyCount(engine::DateTime now) {
  RVValues& rv = _records.RvValues;
  std::optional<engine::DateTime> last = rv.LastMultiplyRewardTime();
  // With no reward time on record the count is cleared and the time stays unset, so each further
  // call clears it again until a time is stored.
  if (!last) {
    rv.SetMultiplyRewardRVDailyCount(0);
    return;
  }
  // A later calendar day, not "past 23:59:59": half a second before midnight is still the same day.
  if (now.Date().Ticks() > last->Date().Ticks()) {
    // `now` becomes the new reference day, so another call on the same day changes nothing. A last
    // reward at 23:50 and a call at 00:10 the next day do reset; a clock set back to an earlier
    // day does not.
    rv.SetLastMultiplyRewardTime(now);
    rv.SetMultiplyRewardRVDailyCount(0);
  }
}
