#pragma once
// What features outside the tutorials ask of them: whether the player is
// still inside a tutorial group or has finished it, from the live engine and
// the player's level counter.
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/tutorial/TutorialTypes.h"

// The live tutorial engine as the features below it see it.
class ILiveTutorials {
 public:
  virtual ~ILiveTutorials() = default;
  virtual bool IsInitialized() const = 0;
  virtual std::vector<TutorialId> GetCurrentTutorialsIds() const = 0;
  virtual bool IsTutorialCompleted(TutorialId id) = 0;
  // The funnel of the set in force.
  virtual std::string CurrentFunnelName() const = 0;
};

namespace TutorialHelpers {

inline constexpr int32_t LEVEL_REQUIRED_TO_COMPLETE_MAINTUTORIAL = 4;

// How the live engine is found: the tutorial engine installs its own lookup
// when one wakes, so that a destroyed engine reads as absent at once. Until
// then there is no engine.
using LiveTutorialsLookup = ILiveTutorials* (*)();
void SetLiveTutorialsLookup(LiveTutorialsLookup lookup);
// The live engine, or null.
ILiveTutorials* LiveTutorials();

// The player's level counter (0 without the record).
int32_t LevelCounter();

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
// The live engine's funnel; empty without one.
std::string FunnelName();

}  // namespace TutorialHelpers
