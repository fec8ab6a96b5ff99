/*
 * Answers questions about tutorial progress by widening an id to its group and testing that group
 * against the live engine. The one-id forms of the group questions expand the id and call the list
 * forms. The main tutorials are the exception, judged by the level counter alone. No answer is
 * cached, so each reflects the moment of the call.
 */
#include "game/tutorial/TutorialHelpers.h"

#include <algorithm>

#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/tutorial/triggers/TutorialTriggers.h"

namespace TutorialHelpers {

bool AreMainTutorialsCompleted() {
  // A counter of 3 gives false and 4 gives true, whatever the engine says of the single tutorials.
  return TutorialTriggers::LevelCounter() >= LEVEL_REQUIRED_TO_COMPLETE_MAINTUTORIAL;
}

std::vector<TutorialId> GetSummonTutorials() {
  if (RemoteConfigOrDefaults<ABTestingFTUE>().Activate) return {TutorialId::Summon};
  return {TutorialId::Summon, TutorialId::Deck};
}

std::vector<TutorialId> GetTutorialsFromId(TutorialId id) {
  switch (id) {
    case TutorialId::Summon:
      // Groups are not expanded recursively: Summon may bring in Deck, but a Deck that came in
      // this way does not add LevelUp.
      return GetSummonTutorials();
    case TutorialId::Deck:
      return {TutorialId::Deck, TutorialId::LevelUp};
    default:
      return {id};
  }
}

bool IsInTutorial(TutorialId id) { return IsInTutorial(GetTutorialsFromId(id)); }

bool IsInTutorial(const std::vector<TutorialId>& ids) {
  TutorialSystem* system = TutorialSystem::Instance();
  if (!system) return false;
  auto live = system->GetCurrentTutorialsIds();
  // One shared id is enough; if either list is empty the answer is false.
  return std::any_of(live.begin(), live.end(),
                     [&](TutorialId id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); });
}

bool IsTutorialCompleted(TutorialId id) {
  TutorialSystem* system = TutorialSystem::Instance();
  return system && system->IsTutorialCompleted(id);
}

bool AreTutorialsCompleted(TutorialId id) { return AreTutorialsCompleted(GetTutorialsFromId(id)); }

bool AreTutorialsCompleted(const std::vector<TutorialId>& ids) {
  return std::all_of(ids.begin(), ids.end(), [](TutorialId id) { return IsTutorialCompleted(id); });
}

bool IsTutorialSystemInitialized() {
  TutorialSystem* system = TutorialSystem::Instance();
  return system && system->IsInitialized();
}

}  // namespace TutorialHelpers
