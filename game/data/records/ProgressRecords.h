#pragma once
// Where the player stands: chapter and level, counters of fails and losses,
// first-run flags, the state the last battle ended in, and the small records
// other players read (SharedData) or the menu keeps (chapter rewards, last
// connection). Plain data: the owners of each behaviour change the members and
// then call Save().
#include <cstdint>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"
#include "game/data/ServerBaseData.h"

struct GameParams final : SavedRecord<GameParams> {
  static constexpr std::string_view kKey = "GameParams";
  bool DoubleSpeedActive = false;
  double TrailingBonusBlueCoins = 0;
  int32_t NumFails = 0;
  int32_t SceneOn = 0;
  int32_t OverScene = 0;
  // The flat level index: chapter-mode levels won, the index of the next level.
  int32_t AnalyticsTracking = 0;
  int32_t Loses = 0;
  float Playtime = 0;
  engine::DateTime FirstOpen = engine::DateTime::MinValue();
  // -1 asks the mini-boss scheduler for a new seed; a new record holds 0.
  int32_t MiniBossSeed = 0;
  int32_t StructureChestSeed = -1;
  int32_t LastClaimedChestLevel = -1;
  // Seconds spent in the current mission; -1 before the first battle.
  float RunningLevelClock = -1.0f;
  bool DiscordFreeCurrencyClaimed = false;

  // Battles lost, wrapping from the largest int32 to 0, never negative.
  void AddLoss();

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("DoubleSpeedActive", &GameParams::DoubleSpeedActive),
                      Field("TrailingBonusBlueCoins", &GameParams::TrailingBonusBlueCoins),
                      Field("NumFails", &GameParams::NumFails),
                      Field("SceneOn", &GameParams::SceneOn),
                      Field("OverScene", &GameParams::OverScene),
                      Field("AnalyticsTracking", &GameParams::AnalyticsTracking),
                      Field("Loses", &GameParams::Loses),
                      Field("Playtime", &GameParams::Playtime),
                      Field("FirstOpen", &GameParams::FirstOpen),
                      Field("MiniBossSeed", &GameParams::MiniBossSeed),
                      Field("StructureChestSeed", &GameParams::StructureChestSeed),
                      Field("LastClaimedChestLevel", &GameParams::LastClaimedChestLevel),
                      Field("RunningLevelClock", &GameParams::RunningLevelClock),
                      Field("DiscordFreeCurrencyClaimed", &GameParams::DiscordFreeCurrencyClaimed)};
  }
};

struct GameVariables final : SavedRecord<GameVariables> {
  static constexpr std::string_view kKey = "GameVariables";
  // Index of the current level within the current chapter.
  int32_t Level = 0;
  // The application version at the first start; empty until then.
  std::string FirstBuild;
  bool FirstTutorial = false;
  bool TutorialSkip = false;
  std::vector<std::string> CompletedTutorialFunnelSteps;
  // Battle states (GameStateManager numbers); -1 when none.
  int32_t LastCombatState = -1;
  bool CombatWasBossLevel = false;
  int32_t LastBossCombatState = -1;

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Level", &GameVariables::Level),
                      Field("FirstBuild", &GameVariables::FirstBuild),
                      Field("FirstTutorial", &GameVariables::FirstTutorial),
                      Field("TutorialSkip", &GameVariables::TutorialSkip),
                      Field("CompletedTutorialFunnelSteps", &GameVariables::CompletedTutorialFunnelSteps),
                      Field("LastCombatState", &GameVariables::LastCombatState),
                      Field("CombatWasBossLevel", &GameVariables::CombatWasBossLevel),
                      Field("LastBossCombatState", &GameVariables::LastBossCombatState)};
  }
};

struct ChapterSave final : SavedRecord<ChapterSave> {
  static constexpr std::string_view kKey = "ChapterSave";
  int32_t ChapterRewardsPending = 0;
  // Also the chapter index of the next payout.
  int32_t ChapterRewardsClaimed = 0;
  int32_t ChapterRewardsChestsClaimed = 0;

  // Moves the pending rewards to the claimed ones and saves.
  void OnRewardsClaimed();

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ChapterRewardsPending", &ChapterSave::ChapterRewardsPending),
                      Field("ChapterRewardsClaimed", &ChapterSave::ChapterRewardsClaimed),
                      Field("ChapterRewardsChestsClaimed", &ChapterSave::ChapterRewardsChestsClaimed)};
  }
};

// Filled only by the conversion of old saves; kept as stored.
struct MiniBossSave final : SavedRecord<MiniBossSave> {
  static constexpr std::string_view kKey = "MiniBossSave";
  int32_t MiniBossSeed = 0;
  int32_t MiniBossRewardBundleOn = 0;
  int32_t MiniBossRewardForcedBundleOn = 0;
  int32_t MiniBossRewardBundleSeed = 0;

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("MiniBossSeed", &MiniBossSave::MiniBossSeed),
                      Field("MiniBossRewardBundleOn", &MiniBossSave::MiniBossRewardBundleOn),
                      Field("MiniBossRewardForcedBundleOn", &MiniBossSave::MiniBossRewardForcedBundleOn),
                      Field("MiniBossRewardBundleSeed", &MiniBossSave::MiniBossRewardBundleSeed)};
  }
};

// The one record other players read (profile peeks).
struct SharedData final : SavedRecord<SharedData> {
  static constexpr std::string_view kKey = "SharedData";
  // Chapter number shown to others: SceneOn + OverScene + 1.
  int32_t Chapter = 1;
  double MaxDeckPower = 0;

  // Raises MaxDeckPower (and saves) only for a strictly greater power.
  void TrySetMaxGearPower(double gearPower);

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Chapter", &SharedData::Chapter), Field("MaxDeckPower", &SharedData::MaxDeckPower)};
  }
};

struct LastConnectionSave final : SavedRecord<LastConnectionSave> {
  static constexpr std::string_view kKey = "LastConnectionSave";
  // Trusted UTC time of the last connection, in 100-ns ticks since 0001-01-01.
  int64_t LastConnectionTicks = 0;

  // Stamps the trusted clock's now and saves.
  void SetLastConnectionDate();
  engine::DateTime GetLastConnectionDate() const;

  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("LastConnectionTicks", &LastConnectionSave::LastConnectionTicks)};
  }
};
