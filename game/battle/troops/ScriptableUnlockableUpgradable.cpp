/*
 * Answers questions about a definition's progress from its saved entry and carries out changes as
 * one read, modify and save. Readers go through ReadSaved and changers through WriteSaved, so both
 * see the same defaults and the same floor of 0. Nothing is cached here, so a change shows at the
 * next read. Events are raised only after a successful save.
 */
#include "game/battle/troops/ScriptableUnlockableUpgradable.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/data/CairnManager.h"
#include "game/data/records/EconomyRecords.h"
#include "game/items/balancing/StaticDataTables.h"

namespace {

UnlockableUpgradables* Record(const std::string& id) {
  UnlockableUpgradables* record = CairnManager::Find<UnlockableUpgradables>();
  if (!record) engine::Log::Error("No saved unlockable record for " + id + ": it reads as new and locked.");
  return record;
}

int32_t NotBelowZero(int32_t value, const std::string& id, const char* what) {
  if (value >= 0) return value;
  engine::Log::Error("Saved " + std::string(what) + " " + std::to_string(value) + " of " + id +
                     " is below 0; it counts as 0.");
  return 0;
}

}  // namespace

ScriptableUnlockableUpgradable::Saved ScriptableUnlockableUpgradable::ReadSaved() const {
  const UnlockableUpgradables* record = Record(ID);
  if (!record) return {};
  // A lookup with find adds nothing to the record, so asking about an untouched definition creates
  // no entry.
  auto it = record->UnlockableUpgradablesData.find(ID);
  if (it == record->UnlockableUpgradablesData.end()) return {};
  const auto& data = it->second;
  return {NotBelowZero(data.Level, ID, "level"), data.IsUnlocked, data.Evolved,
          NotBelowZero(data.StartingLevel, ID, "starting level")};
}

// Defined here and not in the header, so only code in this source file can instantiate it.
template <class Change>
bool ScriptableUnlockableUpgradable::WriteSaved(Change change) const {
  UnlockableUpgradables* record = Record(ID);
  if (!record) return false;
  // The change works on the cleaned copy, and all four fields are written back. A saved level of
  // -2 is therefore stored as 0 by any change, even an unlock.
  Saved saved = ReadSaved();
  change(saved);
  auto& data = record->GetOrCreateUnlockableUpgradableData(ID);
  data.Level = saved.Level;
  data.IsUnlocked = saved.IsUnlocked;
  data.Evolved = saved.Evolved;
  data.StartingLevel = saved.StartingLevel;
  record->Save();
  return true;
}

bool ScriptableUnlockableUpgradable::IsUnlocked() const { return UnlockedByDefault || ReadSaved().IsUnlocked; }

void ScriptableUnlockableUpgradable::Unlock() const {
  // Listeners are told after each successful save, even when the entry was unlocked before.
  if (WriteSaved([](Saved& s) { s.IsUnlocked = true; })) OnUnlocked.Invoke(this);
}

int32_t ScriptableUnlockableUpgradable::GetNumberOfUpgrades(bool /*getCombinedLevelForAllEvolutions*/) const {
  return ReadSaved().Level;
}

int32_t ScriptableUnlockableUpgradable::GetStartingLevel() const { return ReadSaved().StartingLevel; }

void ScriptableUnlockableUpgradable::SetStartingLevel(int32_t level) const {
  WriteSaved([level](Saved& s) { s.StartingLevel = level; });
}

bool ScriptableUnlockableUpgradable::HasEvolved() const { return ReadSaved().Evolved; }

bool ScriptableUnlockableUpgradable::IsMaxLevel() const {
  Saved saved = ReadSaved();
  const auto* health = StaticTroopDataProvider::HealthValues();
  if (!health) engine::Log::Error("The static troop tables are not loaded: " + ID + " counts as at its maximum.");
  const int64_t tableLength = health ? static_cast<int64_t>(health->size()) : 0;
  // 64 bits: two large saved levels must not wrap into a small sum.
  return int64_t{saved.Level} + saved.StartingLevel >= tableLength || saved.Level >= EvolveLevel;
}

bool ScriptableUnlockableUpgradable::TryIncrementLevelFree() const {
  if (IsMaxLevel()) return false;
  // Passing the check above means the level is below EvolveLevel, so the increment cannot
  // overflow.
  if (!WriteSaved([](Saved& s) { ++s.Level; })) return false;
  OnLevelChanged.Invoke(this);
  return true;
}

bool ScriptableUnlockableUpgradable::TryEvolveFree() const {
  // The evolved flag is tested first, so a repeated call saves nothing and raises no second event.
  // The saved level stays as it is.
  if (HasEvolved() || !IsMaxLevel()) return false;
  if (!WriteSaved([](Saved& s) { s.Evolved = true; })) return false;
  OnEvolved.Invoke(this);
  return true;
}

ScriptableUnlockableUpgradable::EvolutionProgress ScriptableUnlockableUpgradable::GetEvolutionProgress(
    bool /*evolveIfOverLevel*/) const {
  return {ReadSaved().Level, EvolveLevel, 0};
}
