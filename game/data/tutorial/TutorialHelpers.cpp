/*
 * Answers questions about tutorial progress for code that does not hold the tutorial system. The
 * system is reached through a registered lookup function on each call, so it may come and go;
 * while there is none, nothing counts as live, completed or initialised. The level counter comes
 * from the saved GameParams instead and works without it.
 */
#include "game/data/tutorial/TutorialHelpers.h"

#include <algorithm>

#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"

namespace TutorialHelpers {
namespace {
// constinit sets the null at compile time, so start-up code in another source file can register a
// lookup without having it overwritten later.
constinit LiveTutorialsLookup liveTutorialsLookup = nullptr;
}  // namespace

void SetLiveTutorialsLookup(LiveTutorialsLookup lookup) { liveTutorialsLookup = lookup; }

ILiveTutorials* LiveTutorials() { return liveTutorialsLookup ? liveTutorialsLookup() : nullptr; }

int32_t LevelCounter() {
  const GameParams* params = CairnManager::Find<GameParams>();
  return params ? params->AnalyticsTracking : 0;
}

bool AreMainTutorialsCompleted() { return LevelCounter() >= LEVEL_REQUIRED_TO_COMPLETE_MAINTUTORIAL; }

std::vector<TutorialId> GetSummonTutorials() {
  if (RemoteConfigOrDefaults<ABTestingFTUE>().Activate) return {TutorialId::Summon};
  return {TutorialId::Summon, TutorialId::Deck};
}

// The expansion goes one step and is not repeated: Summon can give Summon and Deck, but that Deck
// does not add LevelUp. Other ids stand for themselves.
std::vector<TutorialId> GetTutorialsFromId(TutorialId id) {
  switch (id) {
    case TutorialId::Summon:
      return GetSummonTutorials();
    case TutorialId::Deck:
      return {TutorialId::Deck, TutorialId::LevelUp};
    default:
      return {id};
  }
}

bool IsInTutorial(TutorialId id) { return IsInTutorial(GetTutorialsFromId(id)); }

// One match between the live ids and the given ones is enough; an empty list gives false.
bool IsInTutorial(const std::vector<TutorialId>& ids) {
  ILiveTutorials* system = LiveTutorials();
  if (!system) return false;
  auto live = system->GetCurrentTutorialsIds();
  return std::any_of(live.begin(), live.end(),
                     [&](TutorialId id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); });
}

bool IsTutorialCompleted(TutorialId id) {
  ILiveTutorials* system = LiveTutorials();
  return system && system->IsTutorialCompleted(id);
}

bool AreTutorialsCompleted(TutorialId id) { return AreTutorialsCompleted(GetTutorialsFromId(id)); }

// An empty list counts as completed, even when there is no tutorial system.
bool AreTutorialsCompleted(const std::vector<TutorialId>& ids) {
  return std::all_of(ids.begin(), ids.end(), [](TutorialId id) { return IsTutorialCompleted(id); });
}

bool IsTutorialSystemInitialized() {
  const ILiveTutorials* system = LiveTutorials();
  return system && system->IsInitialized();
}

std::string FunnelName() {
  const ILiveTutorials* system = LiveTutorials();
  return system ? system->CurrentFunnelName() : std::string();
}

}  // namespace TutorialHelpers
