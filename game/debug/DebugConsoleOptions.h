#pragma once
// The game's options in the on-device debug console, added at start-up on a
// tester device: the interstitial trigger switches and install age, the
// daily-deal weekday, jumps to a chapter and mission or to a wave of a
// battle, and resets of the rewarded-video placements and of a few one-time
// rewards. The numbers and switch states live in memory only (the switches
// also write their preference keys). Built only with the debug tools.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/platform/DebugConsole.h"
#include "game/core/ads/FullScreenInterstitialRules.h"

class ModeManager;

namespace Cheats {

class DebugConsoleOptions final : public engine::DebugConsole::IOptionContainer {
 public:
  static constexpr const char* DAILY_DEALS_CATEGORY = "Daily Deals";
  static constexpr const char* PROGRESSION_LEVEL = "Progression/Level";
  static constexpr const char* PROGRESSION_FIGHT = "Progression/Fight";
  static constexpr const char* CATEGORY = "RV Placement";
  static constexpr const char* CALLBACK_FAIL_KEY = FullScreenInterstitialConstants::CHEAT_CALLBACK_FAIL;
  // Where the SDK's analytics storage keeps the first launch, in Unix seconds.
  static constexpr const char* FIRST_LAUNCH_KEY = "OrvanePimentra_FirstAppLaunchDate";

  std::vector<engine::DebugConsole::Option> Options() override;

  // Interstitial.
  double InstallAgeHours() const;
  int32_t IncreaseInstallAgeHours = 0;
  // Moves the recorded first launch back by IncreaseInstallAgeHours (at
  // least 1); nothing when no first launch is recorded.
  void ApplyIncreasedInstallAgeHours();
  // The first launch is now.
  void ResetInstallAgeHours();
  // Each writes 1 or 0 under its trigger id, which then decides that trigger.
  void SetTrigger(const std::string& triggerId, bool allowed);
  bool Trigger(const std::string& triggerId) const;
  void SetEnableCallbackFail(bool on);
  bool EnableCallbackFail() const { return _enableCallbackFail; }
  // Every trigger allowed, the test variant's key removed, the store written.
  void ResetAll();

  // Daily deals: the debug weekday (Sunday 0 ... Saturday 6), or -1 with the
  // record and its timer after a reset.
  static void ResetDailyDeals();
  static void SetDailyDealsDay(int32_t weekday);

  // Progression, one-based.
  int32_t ChapterNumber = 1;
  int32_t MissionNumber = 1;
  int32_t WaveNumber = 1;
  // The player at that chapter and mission, then a restart. A pair the
  // progression cannot place is logged and changes nothing.
  void LoadProgressionChapter();
  // Starts a battle from the main menu and skips to its wave WaveNumber.
  void FightWaveNumber();

  // Rewarded-video placements.
  static void ResetAllPlacement();
  static void ResetPlacement(const std::string& placementId);
  static void ResetRotatingDailyPlacement();

  // One-time rewards granted again.
  static void ResetFirstOpUpSaved();
  static void ResetDiscordGems();

 private:
  static engine::Task<> FightWave(ModeManager& modes, int32_t wavesToSkip);

  struct TriggerSwitch {
    const char* id;
    const char* option;
    bool on = true;
  };
  // Shown on at every start, whatever is stored: the remote switches decide
  // until one is changed here.
  std::vector<TriggerSwitch> _triggers{{FullScreenInterstitialConstants::TRIGGER_PRE_STORE, "TriggerPreStore"},
                                       {FullScreenInterstitialConstants::TRIGGER_POST_STORE, "TriggerPostStore"},
                                       {FullScreenInterstitialConstants::TRIGGER_END_MATCH, "TriggerEndMatch"},
                                       {FullScreenInterstitialConstants::TRIGGER_EXIT_GAME, "TriggerExitGame"},
                                       {FullScreenInterstitialConstants::TRIGGER_QUEST_CLAIM, "TriggerQuestClaim"}};
  bool _enableCallbackFail = false;
};

// On a tester device with debug access: the options added to the console,
// once per run (the start-up's third stage).
void RegisterDebugConsoleOptions();
// On such a device, the console opens on its gesture.
void InitializeDebugConsole();

}  // namespace Cheats
