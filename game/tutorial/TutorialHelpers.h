#pragma once
// What features outside the tutorials ask of them: whether the player is
// still inside a tutorial group or has finished it, from the live engine and
// the player's level counter.
#include <cstdint>
#include <vector>

#include "game/tutorial/TutorialTypes.h"

namespace TutorialHelpers {

inline constexpr int32_t LEVEL_REQUIRED_TO_COMPLETE_MAINTUTORIAL = 4;

bool AreMainTutorialsCompleted();
// The group a feature's tutorial stands for: Summon (with Deck unless the
// first-time experience's A/B flag is on), Deck with LevelUp, or the id alone.
std::vector<TutorialId> GetTutorialsFromId(TutorialId id);
std::vector<TutorialId> GetSummonTutorials();
// Some tutorial of the group is instantiated and not yet completed or dropped;
// false without an engine.
bool IsInTutorial(TutorialId id);
bool IsInTutorial(const std::vector<TutorialId>& ids);
// False without an engine.
bool IsTutorialCompleted(TutorialId id);
bool AreTutorialsCompleted(TutorialId id);
// Every id of the list, in order; an empty list is completed.
bool AreTutorialsCompleted(const std::vector<TutorialId>& ids);
bool IsTutorialSystemInitialized();

}  // namespace TutorialHelpers
