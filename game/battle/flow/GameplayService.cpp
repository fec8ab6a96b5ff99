#include "game/battle/flow/GameplayService.h"

#include "engine/core/Exceptions.h"
#include "game/app/context/BaseGameContext.h"
#include "game/battle/flow/Gameplay.h"
#include "game/items/chapters/ChaptersProgressionSettings.h"

engine::Task<> DifficultyService::InitializeAsync(IInitializeData*) {
  initialized_ = true;
  co_return;
}

engine::Task<> ProgressContextService::InitializeAsync(IInitializeData*) {
  std::vector<int32_t> levelsPerChapter;
  for (const ChapterSettings& chapter : ChaptersProgressionSettings::Current().Chapters())
    levelsPerChapter.push_back(chapter.LevelCount());
  progression_ = ProgressService(std::move(levelsPerChapter));
  initialized_ = true;
  co_return;
}

engine::Task<> GameplayService::InitializeAsync(IInitializeData*) {
  static DifficultyService fallbackDifficulty;  // without a context (tests)
  static ProgressContextService fallbackProgress;
  DifficultyService* difficulty = BaseGameContext::Get<DifficultyService>();
  ProgressContextService* progress = BaseGameContext::Get<ProgressContextService>();
  _defaultGameplayImplementation = std::make_unique<DefaultGameplayImplementation>(
      (progress ? progress : &fallbackProgress)->Progression(),
      (difficulty ? difficulty : &fallbackDifficulty)->GetDefaultDifficultySettings());
  GameplayModes::SetCurrent(_defaultGameplayImplementation.get());
  initialized_ = true;
  co_return;
}

GameplayService::~GameplayService() {
  if (GameplayModes::Current() == _defaultGameplayImplementation.get()) GameplayModes::SetCurrent(nullptr);
}

IGameplayImplementation* GameplayService::GetCurrentGameplayImplementation() const { return GameplayModes::Current(); }

void GameplayService::SetGameplayImplementation(GameplayImplementationType type) {
  switch (type) {
    case GameplayImplementationType::NotDefined:
      return;
    case GameplayImplementationType::Default:
      GameplayModes::SetCurrent(_defaultGameplayImplementation.get());
      return;
    case GameplayImplementationType::Boss:
    default:
      throw engine::ArgumentException("gameplayImplementationType");
  }
}
