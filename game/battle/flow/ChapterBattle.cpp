/*
 * Sets up a chapter battle by joining the player's records, the current game mode and the loaded
 * level assets, and handing the result to the battle progress. The level must be picked before its
 * fights are generated, and a later power recalculation works on those same fights. Deck power
 * feeds both generation and recalculation. Loaded levels sit in a process-wide cache, so the
 * pointers passed to the progress stay valid from one battle to the next.
 */
#include "game/battle/flow/ChapterBattle.h"

#include <map>
#include <memory>

#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "game/kernel/ContextLookup.h"
#include "game/battle/flow/BattleStreams.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/MiniBossSpawningController.h"
#include "game/battle/shop/PlayerLoadoutService.h"
#include "game/battle/troops/TroopLibrary.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/chapters/ChaptersProgressionSettings.h"

namespace ChapterBattle {
namespace {

const ScriptableTroop* AuthoredTroop(const std::string& id) { return TroopLibrary::Get("Troops/Definitions/" + id); }

}  // namespace

// A failed load is cached as null too, so the error is logged once per path and later calls return
// null without reading the file again.
const ScriptableLevel* Level(const std::string& path) {
  // Authored content never changes: a level is read once and kept.
  static std::map<std::string, std::unique_ptr<ScriptableLevel>> levels;
  if (auto found = levels.find(path); found != levels.end()) return found->second.get();
  auto level = std::make_unique<ScriptableLevel>();
  std::optional<std::string> text = engine::Resources::ReadText(path + ".json");
  if (!text || !LoadLevel(*text, AuthoredTroop, *level)) {
    engine::Log::Error("The level " + path + " is missing or unreadable.");
    level.reset();
  }
  // The map owns the level through a unique_ptr, so the returned address stays the same when
  // further levels are added.
  return levels.emplace(path, std::move(level)).first->second.get();
}

std::vector<const ScriptableLevel*> CurrentChapterLevels() {
  std::vector<const ScriptableLevel*> levels;
  IGameplayImplementation* mode = GameplayModes::Current();
  const ChapterSettings* chapter = mode ? mode->GetCurrentChapterData() : nullptr;
  if (!chapter) return levels;
  for (const std::string& path : chapter->Levels)
    if (const ScriptableLevel* level = Level(path)) levels.push_back(level);
  return levels;
}

void SetLevel(GameProgressManager& progress) {
  const GameVariables* variables = CairnManager::Find<GameVariables>();
  const GameParams* params = CairnManager::Find<GameParams>();
  // Missing records fall back to level 0, no tutorial skip and chapter index 0.
  progress.SetLevel(CurrentChapterLevels(), variables ? variables->Level : 0, variables && variables->TutorialSkip,
                    params ? params->SceneOn : 0);
}

void GenerateFight(GameProgressManager& progress) {
  IGameplayImplementation* mode = GameplayModes::Current();
  if (!mode) {
    engine::Log::Error("No game mode is current; no fights are generated.");
    return;
  }
  // Ids without a troop definition are skipped, so the list can be empty even when the chapter
  // names mini-bosses.
  std::vector<const ScriptableTroop*> miniBosses;
  if (const ChapterSettings* chapter = mode->GetCurrentChapterData())
    for (const std::string& id : chapter->AllMiniBosses)
      if (const ScriptableTroop* troop = AuthoredTroop(id)) miniBosses.push_back(troop);
  // The forced flag is tested first; when it is set, the schedule and its remote configuration are
  // not consulted.
  const bool miniBossLevel = MiniBossSpawningController::ForceMiniboss() ||
                             MiniBossSpawningController::IsCurrentLevelAMiniBossLevel(
                                 RemoteConfigOrDefaults<ABTestingMiniBossesConfig>());
  const GameParams* params = CairnManager::Find<GameParams>();
  // The draws come from the Generation stream, so the battle seed must be set before this call:
  // reseeding replaces that stream, and fights drawn earlier would not repeat from the seed.
  progress.GenerateFight({*mode, miniBosses, miniBossLevel, params ? params->AnalyticsTracking : 0,
                          BattleStreams::Get(BattleStreams::Stream::Generation)},
                         DeckPower());
}

void RecalculateFightPower(GameProgressManager& progress) {
  if (IGameplayImplementation* mode = GameplayModes::Current()) progress.RecalculateFightPower(*mode, DeckPower());
}

// Sums the gears as they are at the moment of the call; without a loadout or a gear source the
// power is 0.
double DeckPower() {
  const PlayerLoadoutService* loadout = ContextLookup::Find<PlayerLoadoutService>();
  const ILoadoutGearSource* source = loadout ? loadout->GearSource() : nullptr;
  double power = 0;
  if (source)
    for (const Gear& gear : source->DeckGears()) power += gear.Power;
  return power;
}

}  // namespace ChapterBattle
