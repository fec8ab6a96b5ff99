/*
 * Keeps the saved unlock details in a map by key, for lookups that need not search the save. Load
 * fills the map and has to run before TryGetUnlockDetail can find anything; later changes to the
 * save do not show in it.
 */
#include "game/meta/menu/WorldMetaLockManager.h"

#include "game/core/utilities/SceneSingleton.h"
#include "game/data/CairnManager.h"

WorldMetaLockManager* WorldMetaLockManager::Instance() { return SceneSingleton<WorldMetaLockManager>::Instance(); }

void WorldMetaLockManager::Load() {
  // An instance that fails to claim the singleton stops here, before it is kept across scenes or
  // reads the save.
  if (!SceneSingleton<WorldMetaLockManager>::Claim(this)) return;
  engine::Object::DontDestroyOnLoad(&GetGameObject());
  metaLockDetails.clear();
  const MetaSave* save = CairnManager::Find<MetaSave>();
  if (!save) return;
  // Details without a key are skipped, and of two with the same key the later one wins.
  for (const UnlockDetail& detail : save->UnlockDetails)
    if (!detail.Key.empty()) metaLockDetails[detail.Key] = detail;
}

bool WorldMetaLockManager::TryGetUnlockDetail(const std::string& key, UnlockDetail& detail) const {
  auto found = metaLockDetails.find(key);
  // On a miss the caller's detail is left untouched.
  if (found == metaLockDetails.end()) return false;
  detail = found->second;
  return true;
}

void WorldMetaLockManager::OnDestroy() { SceneSingleton<WorldMetaLockManager>::Release(this); }
