#pragma once
// The boss mode: a boss mission chosen from the boss screens, played with
// tickets, whose wins advance the boss's own progression instead of the
// chapters. Every answer comes from the boss-mode service of the context,
// asked at the moment of use.
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/json/Json.h"
#include "game/battle/flow/IGameplayImplementation.h"

class BossMissionSO;
class BossModeService;

class BossGameplayImplementationArgs final : public IGameplayImplementationArgs {
 public:
  explicit BossGameplayImplementationArgs(const BossMissionSO& mission) : BossMission(&mission) {}
  const BossMissionSO* BossMission;
};

struct BossGameplayImplementationSettings {
  static constexpr const char* kAssetPath = "Features/Boss/BossGameplayImplementationSettings.json";
  struct Key {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    static constexpr auto Fields() {
      using engine::json::Field;
      return std::tuple{Field("time", &Key::time), Field("value", &Key::value), Field("inTangent", &Key::inTangent),
                        Field("outTangent", &Key::outTangent)};
    }
  };
  // The share of the boss rewards a loss pays, over the fight progress
  // (0 = lost in the first fight, 1 = all fights behind).
  std::vector<Key> _bonusLevelCurveOverride;

  engine::AnimationCurve BonusLevelCurveOverride() const;
  // Malformed or missing text gives no keys (a loss then pays nothing), logged.
  static BossGameplayImplementationSettings LoadAsset(const std::string& path = kAssetPath);

  static constexpr auto Fields() {
    return std::tuple{
        engine::json::Field("_bonusLevelCurveOverride", &BossGameplayImplementationSettings::_bonusLevelCurveOverride)};
  }
};

class BossGameplayImplementation final : public IGameplayImplementation {
 public:
  static constexpr const char* FAIL_HINT_LOCALIZATION_KEY = "l_FailHint_GearNotPowerfulEnough";

  // Without a service the context's is used at each call.
  explicit BossGameplayImplementation(BossGameplayImplementationSettings settings, BossModeService* service = nullptr)
      : _settings(std::move(settings)), _curve(_settings.BonusLevelCurveOverride()), _service(service) {}

  // The mission being played; null outside a boss battle.
  const BossMissionSO* CurrentMission() const { return _currentMission; }

  std::string GetRewardedAdButtonId() override { return "Boss"; }
  void OnGameplayImplementationEnter(const IGameplayImplementationArgs* args) override;
  void OnGameplayImplementationExit() override { _currentMission = nullptr; }
  void OnGameStarted() override {}
  void OnGameEnded() override {}
  int32_t GetProgressionLevel() override;
  int32_t GetChapterLevel() override;
  int32_t GetNumberOfLevel(const ScriptableLevel& level) override;
  const ChapterSettings* GetCurrentChapterData() override;
  const ScriptableLevel* GetCurrentLevel() override;
  int32_t GetTotalLevel() override { return 1; }
  IDifficultySettings& GetDifficultySettings() override;
  // The boss level's rewards times the share (clamped to 0..1), each made a
  // whole number and left out below 1, pending until the menu claims them;
  // a win first advances the boss, paying the level just won.
  void GivePendingRewards(float fightPercent, bool isWin) override;
  float GetRewardProgress() override;
  bool IsMultipleRewardRVDailyActivated() override { return true; }
  bool ShouldUseAlternativeRevive() override { return true; }
  bool ShouldShowFailHints(std::string& hintText, std::string& localizationParameter) override;
  void SaveExitStateInfos(GameStateManager::GameState state) override;
  // Starts the boss's lock timer, tagged with its chapter's ID (one running
  // timer per tag: an earlier one is replaced).
  void OnWin() override;
  void SendTrackEndGameNotification(bool isWin) override;
  int32_t GetStartingCoins() override;
  int32_t ComputeExtraDiscountChance() override;
  void SetBossLevelNotification(NotificationEventData& data) override;
  void CollectExtraEventDataOnStartWave(EventData& data) override { CollectBossFields(data); }
  void CollectExtraEventDataOnEndWave(EventData& data) override { CollectBossFields(data); }

 private:
  BossModeService* Service() const;
  // The fields of the last unlocked boss; a key already present keeps its
  // value (logged), since a failure inside the wave loop would end the battle.
  void CollectBossFields(EventData& data) const;

  BossGameplayImplementationSettings _settings;
  engine::AnimationCurve _curve;
  BossModeService* _service;
  const BossMissionSO* _currentMission = nullptr;
};
