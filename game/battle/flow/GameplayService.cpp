/*
 * Wires the difficulty tables, the chapter progression and the game modes into the context, and
 * switches the mode in play. The progression service puts a chapter progression in force and
 * counts its levels; the gameplay service builds the chapter mode from that count and the
 * difficulty tables. Wins and end-of-game notices go to whichever mode GameplayModes holds at that
 * moment. That shared pointer owns nothing, so the service clears it before its own modes die.
 */
#include "game/battle/flow/GameplayService.h"

#include "engine/core/Exceptions.h"
#include "engine/log/Log.h"
#include "game/kernel/BaseGameContext.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/boss/BossGameplayImplementation.h"
#include "game/battle/flow/boss/BossModeService.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/items/chapters/ChaptersProgressionSettings.h"

engine::Task<> DifficultyService::InitializeAsync(IInitializeData*) {
  initialized_ = true;
  co_return;
}

// Built on the first call and kept. The two lambdas do their lookups each time they are called, so
// a boss service initialised later or a change of mission is seen without rebuilding the tables.
BossModeDifficultySettings& DifficultyService::GetBossModeDifficultySettings() {
  if (!_bossModeDifficultySettings)
    _bossModeDifficultySettings = std::make_unique<BossModeDifficultySettings>(
        RemoteConfigOrDefaults<BossModeDifficultyByLevel>(), _difficultySettings,
        []() -> const BossModeProgressionSubService* {
          const BossModeService* boss = ContextLookup::Find<BossModeService>();
          return boss && boss->IsInitialized() ? &boss->ProgressionSubService() : nullptr;
        },
        []() -> const BossMissionSO* {
          // Only the boss mode hands these tables out, so it is the current mode.
          const auto* mode = dynamic_cast<const BossGameplayImplementation*>(GameplayModes::Current());
          // Null while the chapter mode or no mode is current, because the cast then gives null.
          return mode ? mode->CurrentMission() : nullptr;
        });
  return *_bossModeDifficultySettings;
}

namespace {

ChaptersProgressionSettings ChosenProgression(const ChapterProgressionAssets& settings) {
  if (RemoteConfigOrDefaults<ABTestingFTUE>().Activate) {
    ChaptersProgressionSettings firstTime = ChaptersProgressionSettings::LoadAsset(settings.ProgressionSettingsAbFtue);
    if (firstTime.TotalLevels() > 0) return firstTime;
    engine::Log::Error("The first-time experience's chapter progression " + settings.ProgressionSettingsAbFtue +
                       " has no level to play; the normal progression " + settings.ProgressionSettings +
                       " is played instead.");
  }
  return ChaptersProgressionSettings::LoadAsset(settings.ProgressionSettings);
}

}  // namespace

engine::Task<> ProgressContextService::InitializeAsync(IInitializeData*) {
  if (settings_) ChaptersProgressionSettings::SetCurrent(ChosenProgression(*settings_));
  std::vector<int32_t> levelsPerChapter;
  // Must follow SetCurrent above, or the counts would belong to the progression in force before.
  // Chapters of 3 and 5 levels give {3, 5}, in chapter order.
  for (const ChapterSettings& chapter : ChaptersProgressionSettings::Current().Chapters())
    levelsPerChapter.push_back(chapter.LevelCount());
  progression_ = ProgressService(std::move(levelsPerChapter));
  initialized_ = true;
  co_return;
}

engine::Task<> GameplayService::InitializeAsync(IInitializeData*) {
  // Each fallback stands in only for its own missing service; being static, it still exists after
  // this call for the mode built on it.
  static DifficultyService fallbackDifficulty;  // without a context (tests)
  static ProgressContextService fallbackProgress;
  DifficultyService* difficulty = BaseGameContext::Get<DifficultyService>();
  ProgressContextService* progress = BaseGameContext::Get<ProgressContextService>();
  _defaultGameplayImplementation = std::make_unique<DefaultGameplayImplementation>(
      (progress ? progress : &fallbackProgress)->Progression(),
      (difficulty ? difficulty : &fallbackDifficulty)->GetDefaultDifficultySettings());
  // Without a factory the pointer stays null, and a later request for the boss mode then throws.
  if (makeBossMode_) _bossGameplayImplementation = makeBossMode_();
  GameplayModes::SetCurrent(_defaultGameplayImplementation.get());
  initialized_ = true;
  co_return;
}

GameplayService::~GameplayService() {
  IGameplayImplementation* current = GameplayModes::Current();
  // Both modes are destroyed with this service, so a pointer to either would dangle. A mode that
  // belongs to someone else stays current.
  if (current && (current == _defaultGameplayImplementation.get() || current == _bossGameplayImplementation.get()))
    GameplayModes::SetCurrent(nullptr);
}

IGameplayImplementation* GameplayService::GetCurrentGameplayImplementation() const { return GameplayModes::Current(); }

void GameplayService::OnCurrentModeWin() {
  if (IGameplayImplementation* mode = GetCurrentGameplayImplementation()) mode->OnWin();
}

void GameplayService::SendCurrentModeEndGameNotification(bool isWin) {
  if (IGameplayImplementation* mode = GetCurrentGameplayImplementation()) mode->SendTrackEndGameNotification(isWin);
}

void GameplayService::SetGameplayImplementation(GameplayImplementationType type,
                                                const IGameplayImplementationArgs* args) {
  // Runs even when the requested mode is already current: asking for Default during Default exits
  // the same object and enters it again with the new args.
  if (IGameplayImplementation* current = GameplayModes::Current()) current->OnGameplayImplementationExit();
  switch (type) {
    case GameplayImplementationType::NotDefined:
      break;
    case GameplayImplementationType::Default:
      GameplayModes::SetCurrent(_defaultGameplayImplementation.get());
      break;
    case GameplayImplementationType::Boss:
      if (_bossGameplayImplementation) {
        GameplayModes::SetCurrent(_bossGameplayImplementation.get());
        break;
      }
      engine::Log::Error("GameplayService: this game has no boss mode; the current mode stays.");
      [[fallthrough]];
    default:
      throw engine::ArgumentException("gameplayImplementationType");
  }
  if (IGameplayImplementation* current = GameplayModes::Current()) current->OnGameplayImplementationEnter(args);
}
