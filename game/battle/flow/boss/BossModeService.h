#pragma once
// The game-context service of the boss mode: the loaded configuration, the
// mission list, the progression and ticket sub-services, the notification
// badges and the bosses-killed leaderboard.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/battle/flow/boss/BossMission.h"
#include "game/battle/flow/boss/BossModeConfig.h"
#include "game/battle/flow/boss/BossModeProgressionSubService.h"
#include "game/battle/flow/boss/BossModeTicketSubService.h"
#include "game/kernel/Interfaces.h"
#include "game/meta/progression/quests/IBossQuestProgress.h"

class ABTesting_BossModeImprovement;

class BossModeService final : public Interfaces::IService, public IPostInitialization, public IBossQuestProgress {
 public:
  // Shown by the boss screens in place of a locked boss's values.
  static constexpr const char* LOCKED_TEXT = "??";
  static constexpr const char* MISSION_LOCALISATION_KEY = "l_mission";
  static constexpr const char* LEADERBOARD_ID = "boss_killed_leaderboard";

  // Writes the player's score to a leaderboard.
  using LeaderboardWriter = std::function<void(const std::string& leaderboardId, int64_t score)>;

  BossModeService(BossMissionSettingsSO missions, BossModeConfig config);
  // The shipped assets.
  BossModeService();
  ~BossModeService() override;

  std::string Name() const override { return "BossModeService"; }
  bool IsInitialized() const override { return _initialized; }
  // Loads the configuration, creates the sub-services (running the hard-mode
  // migration) and writes the leaderboard. Needs the context's item,
  // currency and timer services.
  engine::Task<> InitializeAsync(IInitializeData* data) override;
  // Settles the tickets and follows their balance.
  engine::Task<> PostInitializeAsync() override;

  const BossModeConfig& Config() const { return _bossModeConfig; }
  BossModeTicketSubService& TicketSubService() const { return *_bossModeTicketSubService; }
  BossModeProgressionSubService& ProgressionSubService() const { return *_bossModeProgressionSubService; }

  // The remote switches, read anew at each call.
  static const ABTesting_BossModeImprovement& BossModeImprovementConfig();
  static bool AB_BossTicketSystemActivated();
  static bool AB_BossReviveSystemActivated();
  static bool AB_BossUIActivated();

  const BossInfo* GetBossInfo(const BossMissionSO& mission) const {
    return _bossModeProgressionSubService->GetBossInfo(mission);
  }
  const std::vector<BossMissionSO>& GetBossMissions() const { return _bossMissionsSettings.AllBossMissions; }

  bool IsAnyBossDefeated() const override;
  bool IsAnyBossAvailable(int32_t levelsBeyond) const override;

#ifdef BRASSMOOR_DEBUG_TOOLS
  // Tester resets: the day's ticket purchases (its reset timer removed, the
  // claim time now), the initial tickets given again, the record queued.
  void Cheat_ResetSave();
  // Only the initial tickets given again.
  void Cheat_ResetFirstTimePlayed();
#endif

  // The boss tab's badge: any mission's button shows one.
  bool ShouldDisplayNotif() const;
  // With the ticket system: unlocked, the tickets cover its next level and
  // the deck's power reaches its required power. Without: unlocked, not
  // locked by a win's timer, and not at its last level.
  bool ShouldDisplayNotif(const BossMissionSO& mission) const;

  // The bosses killed, written when above 0.
  void UpdateLeaderboard();
  // Where the score goes: the session's leaderboard client by default, which
  // sends nothing while offline.
  LeaderboardWriter leaderboardWriter;
  // The deck's total power; the context's gear service by default.
  std::function<double()> deckPower;

 private:
  BossMissionSettingsSO _bossMissionsSettings;
  BossModeConfig _bossModeConfig;
  std::unique_ptr<BossModeProgressionSubService> _bossModeProgressionSubService;
  std::unique_ptr<BossModeTicketSubService> _bossModeTicketSubService;
  bool _initialized = false;
};
