/*
 * Supplies the debug console's options and the actions behind them. Options() builds the list from
 * three small factories, with callbacks that either call static resets or read and write this
 * object's fields, such as the chapter, mission and wave numbers typed before their action is run.
 * The actions change preferences, saved records or live services, and those that find their
 * service or record absent skip that step. Progression either rewrites the save and reloads the
 * game, or starts a battle and skips waves in a coroutine. Registration and console start both
 * depend on the tester gate.
 */
#include "game/debug/DebugConsoleOptions.h"

#include <exception>
#include <memory>

#include "engine/async/Waits.h"
#include "engine/io/Preferences.h"
#include "engine/log/Log.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"
#include "game/meta/menu/ContextVariables.h"
#include "game/app/modes/ModeManager.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/GameplayService.h"
#include "game/core/events/NotificationService.h"
#include "game/core/time/TimerManager.h"
#include "game/data/CairnManager.h"
#include "game/data/records/EconomyRecords.h"
#include "game/data/records/OfferRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/kernel/BaseGameContext.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/meta/menu/screens/PreGameRootCanvasController.h"
#include "game/debug/CheatSettings.h"
#include "game/items/rewarded/RvPlacementService.h"
#include "game/sdk/ads/FullScreenInterstitialService.h"
#include "game/shop/dailydeals/DailyDealsService.h"

namespace Cheats {

using engine::DebugConsole::Option;

namespace {

Option Action(std::string name, std::string category, std::function<void()> run, int32_t sortOrder = 0,
              std::string displayName = {}) {
  Option option;
  option.kind = Option::Kind::Action;
  option.name = std::move(name);
  option.displayName = std::move(displayName);
  option.category = std::move(category);
  option.sortOrder = sortOrder;
  option.run = std::move(run);
  return option;
}

// The callbacks hold a reference to the integer, so the console edits the field itself and the
// field must outlive the option.
Option Integer(std::string name, std::string category, int32_t& value, int32_t sortOrder = 0) {
  Option option;
  option.kind = Option::Kind::Integer;
  option.name = std::move(name);
  option.category = std::move(category);
  option.sortOrder = sortOrder;
  option.getInteger = [&value] { return value; };
  option.setInteger = [&value](int32_t v) { value = v; };
  return option;
}

Option Switch(std::string name, std::string category, std::function<bool()> get, std::function<void(bool)> set) {
  Option option;
  option.kind = Option::Kind::Switch;
  option.name = std::move(name);
  option.category = std::move(category);
  option.getSwitch = std::move(get);
  option.setSwitch = std::move(set);
  return option;
}

constexpr const char* kInterstitial = "Interstitial";
constexpr int32_t kBattleStartFrames = 300;

}  // namespace

// Many callbacks capture this, so the returned options must not be used after this object is gone.
std::vector<Option> DebugConsoleOptions::Options() {
  std::vector<Option> options;
  options.push_back(Action("ResetDailyDeals", DAILY_DEALS_CATEGORY, &DebugConsoleOptions::ResetDailyDeals));
  // Weekdays count from Sunday as 0 to Saturday as 6, though the list starts on Monday.
  const std::pair<const char*, int32_t> days[] = {{"SetMonday", 1},   {"SetTuesday", 2}, {"SetWednesday", 3},
                                                  {"SetThursday", 4}, {"SetFriday", 5},  {"SetSaturday", 6},
                                                  {"SetSunday", 0}};
  // The init-capture gives the lambda its own day, as C++17 does not allow a structured binding to
  // be captured directly.
  for (auto [name, day] : days)
    options.push_back(Action(name, DAILY_DEALS_CATEGORY, [day = day] { SetDailyDealsDay(day); }));

  Option age;
  age.kind = Option::Kind::ReadOnlyNumber;
  age.name = "InstallAgeHours";
  age.category = kInterstitial;
  age.getNumber = [this] { return InstallAgeHours(); };
  options.push_back(std::move(age));
  options.push_back(Integer("IncreaseInstallAgeHours", kInterstitial, IncreaseInstallAgeHours));
  options.push_back(Action("ApplyIncreasedInstallAgeHours", kInterstitial, [this] { ApplyIncreasedInstallAgeHours(); }));
  options.push_back(Action("ResetInstallAgeHours", kInterstitial, [this] { ResetInstallAgeHours(); }));
  // The id is captured rather than the entry, so both callbacks search _triggers again and see its
  // present state.
  for (const TriggerSwitch& trigger : _triggers)
    options.push_back(Switch(
        trigger.option, kInterstitial, [this, id = trigger.id] { return Trigger(id); },
        [this, id = trigger.id](bool on) { SetTrigger(id, on); }));
  options.push_back(Switch(
      "EnableCallbackFail", kInterstitial, [this] { return EnableCallbackFail(); },
      [this](bool on) { SetEnableCallbackFail(on); }));
  options.push_back(Action("ResetAll", kInterstitial, [this] { ResetAll(); }));

  // Sort orders 1, 2, 3 put the two numbers ahead of the action that uses them; the fight category
  // does the same with 1 and 2.
  options.push_back(Integer("ChapterNumber", PROGRESSION_LEVEL, ChapterNumber, 1));
  options.push_back(Integer("MissionNumber", PROGRESSION_LEVEL, MissionNumber, 2));
  options.push_back(
      Action("LoadProgressionChapter", PROGRESSION_LEVEL, [this] { LoadProgressionChapter(); }, 3, "Load Progress"));
  options.push_back(Integer("WaveNumber", PROGRESSION_FIGHT, WaveNumber, 1));
  options.push_back(Action("FightWaveNumber", PROGRESSION_FIGHT, [this] { FightWaveNumber(); }, 2, "Fight Wave"));

  options.push_back(Action("ResetAllPlacement", CATEGORY, &DebugConsoleOptions::ResetAllPlacement));
  const std::pair<const char*, const char*> placements[] = {
      {"ResetDailyChestPlacement", "chest_upgrade_chip"},
      {"ResetConsecutiveLossPlacement", "consecutive_loss"},
      {"ResetDailyQuestPlacement", "quest_completion_daily"},
      {"ResetWeeklyQuestPlacement", "quest_completion_weekly"},
      {"ResetIapSmallPackBlueCoinsPlacement", "small_pack_blue_coins"},
      {"ResetIapSmallPackGreenCoinsPlacement", "small_pack_green_coins"}};
  // Builds a std::string once for the lambda, which ResetPlacement then takes by reference on
  // every run.
  for (auto [name, placement] : placements)
    options.push_back(Action(name, CATEGORY, [placement = std::string(placement)] { ResetPlacement(placement); }));
  options.push_back(Action("ResetRotatingDailyPlacement", CATEGORY, &DebugConsoleOptions::ResetRotatingDailyPlacement));
  options.push_back(Action("ResetFirstOpUpSaved", "First Top Offer", &DebugConsoleOptions::ResetFirstOpUpSaved));
  options.push_back(Action("ResetDiscordGems", "Settings", &DebugConsoleOptions::ResetDiscordGems));
  return options;
}

// Interstitial ---------------------------------------------------------

double DebugConsoleOptions::InstallAgeHours() const {
  const FullScreenInterstitialService* service = ContextLookup::Find<FullScreenInterstitialService>();
  // Reads 0 while the service does not exist, which looks the same as a fresh install.
  return service ? service->InstallAgeHours : 0;
}

void DebugConsoleOptions::ApplyIncreasedInstallAgeHours() {
  // Zero and negative amounts are ignored, so this action can only make the install older.
  if (IncreaseInstallAgeHours < 1) return;
  // Without a recorded first launch there is no install to age.
  if (!engine::Preferences::HasKey(FIRST_LAUNCH_KEY)) {
    engine::Log::Warning("Debug console: no first launch is recorded; the install age is left.");
    return;
  }
  // The launch time is stored as Unix seconds and moved back by the chosen hours: 24 makes it
  // 86,400 s earlier. The amount is not cleared afterwards, so a second run adds another 24 hours.
  const engine::DateTime first = engine::DateTime::FromUnixSeconds(engine::Preferences::GetInt(FIRST_LAUNCH_KEY, 0));
  engine::Preferences::SetInt(FIRST_LAUNCH_KEY,
                              static_cast<int32_t>(first.AddHours(-IncreaseInstallAgeHours).ToUnixTimeSeconds()));
}

void DebugConsoleOptions::ResetInstallAgeHours() {
  // Writes the present time as the first launch, even when none was recorded; after that
  // ApplyIncreasedInstallAgeHours has a launch to move.
  engine::Preferences::SetInt(FIRST_LAUNCH_KEY, static_cast<int32_t>(engine::DateTime::UtcNow().ToUnixTimeSeconds()));
}

bool DebugConsoleOptions::Trigger(const std::string& triggerId) const {
  for (const TriggerSwitch& trigger : _triggers)
    if (trigger.id == triggerId) return trigger.on;
  // An unknown id reads as off, and SetTrigger ignores it without a message.
  return false;
}

void DebugConsoleOptions::SetTrigger(const std::string& triggerId, bool allowed) {
  for (TriggerSwitch& trigger : _triggers)
    if (trigger.id == triggerId) {
      // The entry in memory changes along with the preference, because the console's switch reads
      // the entry and not the stored value.
      trigger.on = allowed;
      engine::Log::Info(std::string("Debug console: ") + trigger.id + " = " + (allowed ? "True" : "False"));
      engine::Preferences::SetInt(trigger.id, allowed ? 1 : 0);
    }
}

void DebugConsoleOptions::SetEnableCallbackFail(bool on) {
  _enableCallbackFail = on;
  engine::Preferences::SetInt(CALLBACK_FAIL_KEY, on ? 1 : 0);
}

void DebugConsoleOptions::ResetAll() {
  engine::Preferences::DeleteKey(CALLBACK_FAIL_KEY);
  using namespace FullScreenInterstitialConstants;
  // Going through SetTrigger turns the switches on in memory as well as in the preferences; one
  // Save after the loop then covers all the writes.
  for (const char* id : {TRIGGER_END_MATCH, TRIGGER_EXIT_GAME, TRIGGER_PRE_STORE, TRIGGER_POST_STORE, TRIGGER_QUEST_CLAIM})
    SetTrigger(id, true);
  engine::Preferences::Save();
}

// Daily deals ------------------------------------------------------------

void DebugConsoleOptions::ResetDailyDeals() {
  if (CairnManager* cairn = CairnManager::Instance()) cairn->ReplaceData(std::make_unique<DailyDealsSaveData>());
  // -1 lies outside the 0 to 6 that the weekday options set, so it replaces any day chosen
  // earlier.
  SetDailyDealsDay(-1);
  if (TimerManager* timers = ContextLookup::Find<TimerManager>()) timers->RemoveTimer("daily_deals_timer");
}

void DebugConsoleOptions::SetDailyDealsDay(int32_t weekday) {
  engine::Preferences::SetInt(DailyDealsService::kCheatDayKey, weekday);
}

// Progression ------------------------------------------------------------

void DebugConsoleOptions::LoadProgressionChapter() {
  const ProgressContextService* progress = ContextLookup::Find<ProgressContextService>();
  GameParams* params = CairnManager::Find<GameParams>();
  GameVariables* variables = CairnManager::Find<GameVariables>();
  CairnManager* cairn = CairnManager::Instance();
  // Everything needed is checked before the first write, so a missing record cannot leave the
  // progress half changed.
  if (!progress || !params || !variables || !cairn) return;
  int32_t index = 0;
  std::pair<int32_t, int32_t> place;
  try {
    // The console's numbers start at 1 and the progression's at 0: chapter 2, mission 3 asks for
    // (1, 2). The first call gives one running index, the second turns that index back into a
    // chapter and level. Both are inside the try, so numbers rejected with an exception are logged
    // and nothing is saved.
    index = progress->Progression().GetIndex(ChapterNumber - 1, MissionNumber - 1);
    place = progress->Progression().GetIndex(index);
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Debug console: chapter and mission not loaded: ") + error.what());
    return;
  }
  // The chapter found can be lower than the one typed. If chapter 12 resolves to position 1,
  // OverScene becomes 12 - 1 - 1 = 10, and the chapter shown is 1 + 10 + 1 = 12.
  const auto [chapter, level] = place;
  // The chapter shown is SceneOn + OverScene + 1: the passes through the
  // chapter list before this one.
  params->OverScene = ChapterNumber - 1 - chapter;
  params->AnalyticsTracking = index;
  params->NumFails = 0;
  params->SceneOn = chapter;
  params->Save();
  variables->FirstTutorial = true;
  variables->Level = level;
  variables->Save();
  // Time runs at normal speed again before the reload, whatever scale was set until now.
  engine::Time::SetTimeScale(1);
  // Pending data is saved ahead of ReloadGame, so that the game does not start over before the new
  // progress is handed to storage.
  cairn->SavePendingData();
  cairn->ReloadGame();
}

void DebugConsoleOptions::FightWaveNumber() {
  ModeManager* modes = engine::Object::FindObjectOfType<ModeManager>();
  // The routine runs on the mode manager, not on this object, which is no behaviour. Wave 1 passes
  // 0 waves to skip, so the battle starts and nothing is skipped.
  if (modes) modes->StartCoroutine(FightWave(*modes, WaveNumber - 1));
}

engine::Task<> DebugConsoleOptions::FightWave(ModeManager& modes, int32_t wavesToSkip) {
  // The manager can be destroyed between frames, so the routine keeps a Ref and tests it after
  // each wait instead of using the parameter.
  engine::Ref<ModeManager> manager(&modes);
  // With no pre-game screen nothing is pressed, but the wait below still runs, so a battle already
  // in progress is picked up and its waves skipped.
  if (auto* home = MainMenuScreenExtensions::GetMainMenuSubScreen<PreGameRootCanvasController>()) home->OnStartPressed();
  // The menu hands over to the battle within a few frames; a press that
  // starts none (not at the pre-game screen) ends the routine.
  engine::Ref<Gameplay> battle;
  for (int32_t frame = 0; frame < kBattleStartFrames && !battle; ++frame) {
    co_await engine::NextFrame();
    if (!manager) co_return;
    // Another mode gives null from the cast, and the loop goes on waiting. The limit of 300 frames
    // is about 5 s at 60 frames per second.
    battle = dynamic_cast<Gameplay*>(manager->CheatCurrentMode());
  }
  if (!battle || wavesToSkip < 1) co_return;
  // The waves are skipped at once when the first one fights (after its shop,
  // which the tester closes): a wave won while a shop is open would be lost.
  const auto fighting = [] {
    // The state manager is fetched anew on each test, as it may not exist yet in the first frames
    // of the battle.
    const GameStateManager* states = GameStateManager::Instance();
    return states && states->CurrentGameState() == GameStateManager::GameState::Combat;
  };
  // Unlike the wait for the battle, this one has no frame limit, since the tester decides how long
  // the shop stays open. It ends without skipping if the battle goes away.
  while (!fighting()) {
    co_await engine::NextFrame();
    if (!battle) co_return;
  }
  // For wave 5 this wins 4 waves in one call.
  battle->CheatWinWave(wavesToSkip);
}

// Placements and one-time rewards ----------------------------------------

void DebugConsoleOptions::ResetAllPlacement() {
  if (RvPlacementService* placements = ContextLookup::Find<RvPlacementService>()) placements->ResetAllData();
}

void DebugConsoleOptions::ResetPlacement(const std::string& placementId) {
  if (RvPlacementService* placements = ContextLookup::Find<RvPlacementService>())
    placements->ResetPlacementData(placementId);
}

void DebugConsoleOptions::ResetRotatingDailyPlacement() {
  // The placement's data and the random freebie timer are separate, so both are reset here;
  // ResetPlacement alone would leave the timer running.
  ResetPlacement("rotating_daily");
  if (RvPlacementService* placements = ContextLookup::Find<RvPlacementService>()) placements->ResetRandomFreebieTimer();
}

void DebugConsoleOptions::ResetFirstOpUpSaved() {
  if (FirstTopOpOfferSave* save = CairnManager::Find<FirstTopOpOfferSave>()) {
    // Empties the whole list of claimed offers, not one entry, and saves at once.
    save->AlreadyClaimedOffers.clear();
    save->Save();
  }
}

void DebugConsoleOptions::ResetDiscordGems() {
  if (GameParams* params = CairnManager::Find<GameParams>()) {
    params->DiscordFreeCurrencyClaimed = false;
    params->Save();
  }
  // Sent after the flag is saved, so a listener that reads the flag finds it cleared. It goes out
  // even when no GameParams record was found.
  if (auto* bus = BaseGameContext::Get<NotificationService>()) bus->Notify(ContextVariables::MAIN_MENU_SEQUENCE_COMPLETED);
}

void RegisterDebugConsoleOptions() {
  // The gate is read at the moment of the call, here and in InitializeDebugConsole: a call made
  // while it is closed does nothing and is not repeated when it opens. The shared pointer hands
  // the container to the console, which the callbacks capturing this rely on.
  if (GateOpen()) engine::DebugConsole::AddOptionContainer(std::make_shared<DebugConsoleOptions>());
}

void InitializeDebugConsole() {
  if (GateOpen()) engine::DebugConsole::Initialize();
}

}  // namespace Cheats
