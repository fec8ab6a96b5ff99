#pragma once
// Where the player stands in the battle: the level played, its fights, the
// fight in progress, the losses of this battle and the level's range of gear
// power. A scene singleton; each battle starts from a fresh one.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/battle/flow/FightGeneratorService.h"
#include "game/battle/flow/GameProgressSaveManager.h"
#include "game/core/modes/IGameProgressManager.h"

// How much shorter each chapter's level list is played, by chapter index
// modulo its length: all zeros, so no chapter is shortened.
namespace ABTestingChapterLength {
inline const std::array<int32_t, 115> levelOffsets{};
}

class GameProgressManager final : public engine::Behaviour, public IGameplaySaveLoad, public IGameProgressManager {
 public:
  static constexpr int32_t REVIVE_LEVEL_AVAILABILITY = 5;
  static constexpr float REVIVE_CHANCE_AVAILABILITY = 0.5f;
  static constexpr int32_t REWARD_LEVEL_AVAILABILITY = 3;
  static constexpr int32_t REWARD_LEVEL_EXCLUSION = 6;

  static GameProgressManager* Instance();

  // The chapter's levels, the player's level counter within the chapter, the
  // tutorial-skip flag and the chapter index: picks LevelOn. An empty list
  // leaves no level (and so no battle).
  void SetLevel(const std::vector<const ScriptableLevel*>& levels, int32_t levelCounter, bool tutorialSkip,
                int32_t chapterIndex);
  // The fights of LevelOn, with their gear power from the deck.
  void GenerateFight(const FightGeneratorService::Inputs& inputs, double deckPower);
  void RecalculateFightPower(IGameplayImplementation& mode, double deckPower);
  void OnStarGame();
  void OnWinWave();
  void IncrementFailCount() { ++FailCount; }
  // Whether FightIndex is the battle's last fight (or past it).
  bool IsLastFight() const { return FightIndex >= static_cast<int32_t>(AllFights.size()) - 1; }
  // FightIndex / fights, 1 without fights.
  float GetFightProgress() const;
  // The first fight whose structure is a Boss.
  bool HasEliteFight(const ScriptableTroop*& boss) const;
  bool LevelSkipsTutorial() const override { return LevelOn && !LevelOn->TutorialSkipString.empty(); }
  std::optional<std::string> EliteFightHeadSprite() const override;

  double MaximumGearPower() const { return _maximumGearPower; }
  double MinimumGearPower() const { return _minimumGearPower; }

  const ScriptableLevel* LevelOn = nullptr;
  Fights AllFights;
  std::shared_ptr<FightDetail> CurrentFight;
  int32_t FightIndex = 0;
  std::vector<int32_t> AllStructureIndices;
  bool IsMaxLevel = false;
  int32_t FailCount = 0;
  int32_t structuresSpawnedSoFar = 0;
  int32_t NextStructureIndex = 0;
  // The index of the fight just won.
  engine::Event<int32_t> FightIndexChanged;
  // The object the battle camera follows.
  engine::Ref<engine::GameObject> cameraTracking;

  // Battle snapshot entry "GameProgress".
  std::string ID() const override { return "GameProgress"; }
  std::vector<SaveChunk> GetSaveData() const override;
  void SetSaveData(const SaveData& data) override;
  bool ValidateValues(const SaveData& data) const override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  double _maximumGearPower = 0;
  double _minimumGearPower = 0;
};
