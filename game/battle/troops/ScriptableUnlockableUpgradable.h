#pragma once
// Authored content the player unlocks, levels up and evolves. The definition
// itself never changes: its progress lives in the saved UnlockableUpgradables
// record under `ID`, and every operation that changes that entry queues the
// record. The battle reads none of this.
//
// Without the record (no session manager, or the record is not installed) the
// readers answer as for a new, locked entry and the changers refuse; both log
// the error. A saved level below 0 reads as 0.
#include <array>
#include <cstdint>
#include <string>

#include "engine/event/Event.h"

class ScriptableUnlockableUpgradable {
 public:
  // Where an evolution stands: the saved level, the level it needs, and a third
  // figure that is always 0.
  struct EvolutionProgress {
    int32_t level = 0;
    int32_t evolveLevel = 0;
    int32_t extra = 0;
  };

  static constexpr std::array<int32_t, 2> StarValues{10, 20};

  virtual ~ScriptableUnlockableUpgradable() = default;

  // Raised after the saved level rose, after the evolution was saved, after the
  // unlock. The definition is shared, read-only content; these channels are
  // the one part of it that changes, so they stay usable through a const one.
  mutable engine::Event<const ScriptableUnlockableUpgradable*> OnLevelChanged;
  mutable engine::Event<const ScriptableUnlockableUpgradable*> OnEvolved;
  mutable engine::Event<const ScriptableUnlockableUpgradable*> OnUnlocked;

  std::string ID;
  bool UnlockedByDefault = false;
  // The saved level at which the definition counts as at its maximum.
  int32_t EvolveLevel = 5;
  // Authored only: the operations read and write the saved starting level.
  int32_t StartingLevel = 0;

  bool IsUnlocked() const;
  void Unlock() const;
  // The saved level; the flag changes nothing.
  int32_t GetNumberOfUpgrades(bool getCombinedLevelForAllEvolutions = false) const;
  int32_t GetStartingLevel() const;
  void SetStartingLevel(int32_t level) const;
  bool HasEvolved() const;
  // At the evolve level, or as far as the static troop health table reaches.
  bool IsMaxLevel() const;
  // One level more, when not at the maximum; false when refused.
  bool TryIncrementLevelFree() const;
  // Marks the definition evolved once it is at its maximum; false when it
  // already is evolved or is not at its maximum.
  virtual bool TryEvolveFree() const;
  const ScriptableUnlockableUpgradable* GetCurrentUpgradeAfterEvolution() const { return this; }
  int32_t GetNumStars() const { return 0; }
  EvolutionProgress GetEvolutionProgress(bool evolveIfOverLevel = false) const;

 protected:
  struct Saved {
    int32_t Level = 0;
    bool IsUnlocked = false;
    bool Evolved = false;
    int32_t StartingLevel = 0;
  };
  // The saved entry as the operations use it; an empty one without the record.
  Saved ReadSaved() const;
  // Applies `change` to the saved entry and queues the record; false (logged)
  // without the record.
  template <class Change>
  bool WriteSaved(Change change) const;
};
