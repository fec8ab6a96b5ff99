/*
 * Keeps the lock details in a map for lookups and mirrors each unlock into the MetaSave record.
 * Loading rebuilds the map from that record, lookups read the map alone, and an unlock changes the
 * map, then the saved list, then tells the listeners. Awake subscribes before its first load, so a
 * later records reload runs the same path again.
 */
#include "game/data/WorldMetaLockManager.h"

#include <algorithm>

#include "game/core/utilities/SceneSingleton.h"
#include "game/data/CairnManager.h"
#include "game/data/DataEvents.h"
#include "game/data/records/ProgressRecords.h"

WorldMetaLockManager* WorldMetaLockManager::Instance() { return SceneSingleton<WorldMetaLockManager>::Instance(); }

void WorldMetaLockManager::Load() {
  if (!SceneSingleton<WorldMetaLockManager>::Claim(this)) return;
  engine::Object::DontDestroyOnLoad(&GetGameObject());
  // A reload starts from nothing, so keys of the earlier records do not survive; without a
  // MetaSave the map stays empty.
  metaLockDetails.clear();
  const MetaSave* save = CairnManager::Find<MetaSave>();
  if (!save) return;
  for (const UnlockDetail& detail : save->UnlockDetails)
    if (!detail.Key.empty()) metaLockDetails[detail.Key] = detail;
}

bool WorldMetaLockManager::TryGetUnlockDetail(const std::string& key, UnlockDetail& detail) const {
  auto found = metaLockDetails.find(key);
  if (found == metaLockDetails.end()) return false;
  detail = found->second;
  return true;
}

void WorldMetaLockManager::Unlock(const std::string& key) {
  if (!metaLockDetails.contains(key)) {
    const GameParams* params = CairnManager::Find<GameParams>();
    metaLockDetails[key] = UnlockDetail{.Key = key, .UnlockLevel = params ? params->AnalyticsTracking : 0};
  }
  // An entry a converted save held locked keeps the level it was created at.
  UnlockDetail& detail = metaLockDetails[key];
  if (detail.IsUnlocked) return;
  detail.IsUnlocked = true;
  // Without a MetaSave the lock still opens in memory and is announced, but nothing is stored.
  if (MetaSave* save = CairnManager::Find<MetaSave>()) {
    auto saved = std::find_if(save->UnlockDetails.begin(), save->UnlockDetails.end(),
                              [&](const UnlockDetail& entry) { return entry.Key == key; });
    if (saved == save->UnlockDetails.end()) save->UnlockDetails.push_back(detail);
    else *saved = detail;
    save->Save();
  }
  // The entry is already marked open here, so a listener that unlocks the same key again returns
  // early.
  onUnlocked.Invoke(key);
}

void WorldMetaLockManager::Awake() {
  _recordsReloaded = DataEvents::RecordsReloaded().Subscribe([this] {
    if (Instance() == this) Load();
  });
  Load();
}

void WorldMetaLockManager::OnDestroy() { SceneSingleton<WorldMetaLockManager>::Release(this); }
