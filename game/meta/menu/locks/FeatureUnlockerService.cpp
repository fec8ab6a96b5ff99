/*
 * Tracks lockers by id and keeps a second, ordered list of those that were due when they
 * registered. Lock state itself lives in UIUnlockSave, which is looked up on every call; without
 * that record nothing is saved and every id counts as locked. Openings reach listeners through
 * onFeatureUnlock, raised when a due locker registers and again by Announce, so one opening can be
 * heard twice.
 */
#include "game/meta/menu/locks/FeatureUnlockerService.h"

#include <algorithm>

#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CollectionRecords.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/chapters/ChaptersProgressionSettings.h"

const engine::Prefab* FeatureUnlockerServiceSO::View(const std::string& name) const {
  auto it = FeatureUnlockerViews.find(name);
  return it == FeatureUnlockerViews.end() ? nullptr : engine::Templates::Find(it->second);
}

void FeatureUnlockerService::Register(FeatureLocker& locker) {
  // The first locker of an id wins; a later one is neither checked nor queued.
  if (!_lockers.emplace(locker.LockId, engine::Ref<FeatureLocker>(&locker)).second) return;
  if (!locker.CheckUnlock()) {
    // Opened in an earlier run whose popup never landed: its tutorial still waits for the announcement.
    const UIUnlockSave* unlocks = CairnManager::Find<UIUnlockSave>();
    if (unlocks && std::ranges::find(unlocks->UnannouncedUnlocks, locker.LockId) != unlocks->UnannouncedUnlocks.end())
      Announce(locker.LockId);
    return;
  }
  _toUnlock.emplace_back(&locker);
  onFeatureUnlock.Invoke(locker.LockId);
}

void FeatureUnlockerService::Unregister(FeatureLocker& locker) {
  // Only this locker's own entry: a second locker of the id must not take the
  // first one's registration with it.
  if (auto it = _lockers.find(locker.LockId); it != _lockers.end() && it->second.Get() == &locker) _lockers.erase(it);
  // Both lists are matched by object, not by id, so a locker that was refused at registration
  // removes nothing here.
  std::erase_if(_toUnlock, [&](const engine::Ref<FeatureLocker>& pending) { return pending.Get() == &locker; });
}

void FeatureUnlockerService::Unlock(const std::string& lockId, FeatureUnlockRequest& request) {
  // Cleared first, so the caller never finds an old popup request when no locker exists or
  // TryUnlock asks for none.
  request = {};
  FeatureLocker* locker = GetFeatureLockerByID(lockId);
  if (!locker) {
    Unlock(lockId);
    return;
  }
  locker->TryUnlock(request);
  // Announced at once, even if the returned request still has a popup to play;
  // FeatureLockerSequenceItem, by contrast, announces after the popup has closed.
  Announce(lockId);
}

void FeatureUnlockerService::Unlock(const std::string& lockId) {
  if (UIUnlockSave* unlocks = CairnManager::Find<UIUnlockSave>()) unlocks->Unlock(lockId);
}

void FeatureUnlockerService::UnlockUnannounced(const std::string& lockId) {
  if (UIUnlockSave* unlocks = CairnManager::Find<UIUnlockSave>()) unlocks->UnlockUnannounced(lockId);
}

void FeatureUnlockerService::Announce(const std::string& lockId) {
  // The mark is taken before the event is raised, so listeners that read the save find this
  // opening no longer waiting. The event is raised even without a save record.
  if (UIUnlockSave* unlocks = CairnManager::Find<UIUnlockSave>()) unlocks->TakeUnannounced(lockId);
  onFeatureUnlock.Invoke(lockId);
}

bool FeatureUnlockerService::IsUnlocked(const std::string& lockId) const {
  const UIUnlockSave* unlocks = CairnManager::Find<UIUnlockSave>();
  return unlocks && unlocks->IsUnlocked(lockId);
}

FeatureLocker* FeatureUnlockerService::GetFeatureLockerByID(const std::string& lockId) const {
  auto it = _lockers.find(lockId);
  return it == _lockers.end() ? nullptr : it->second.Get();
}

void FeatureUnlockerService::RefreshToUnlock() {
  // Goes from the back, so an erase shifts only entries already checked: dropping index 1 of 3
  // moves the old index 2, which was visited first. The remaining order is kept.
  for (size_t i = _toUnlock.size(); i-- > 0;)
    if (!_toUnlock[i] || !_toUnlock[i]->CheckUnlock()) _toUnlock.erase(_toUnlock.begin() + static_cast<std::ptrdiff_t>(i));
}

// Returns raw pointers that own nothing: use them only while the lockers live. Lockers already
// gone are left out.
std::vector<FeatureLocker*> FeatureUnlockerService::ToUnlock() const {
  std::vector<FeatureLocker*> pending;
  for (const auto& locker : _toUnlock)
    if (locker) pending.push_back(locker.Get());
  return pending;
}

std::vector<const engine::Prefab*> FeatureUnlockerService::GetUnlockedFeatureViewsPrefabsAtLevel(int32_t level) const {
  std::vector<const engine::Prefab*> views;
  if (!RemoteConfigOrDefaults<SlotsUnlockConfig>().UnlocksSlotAtLevel(level)) return views;
  if (const engine::Prefab* slot = _settings.View(FeatureUnlockerServiceSO::SlotUnlock)) views.push_back(slot);
  return views;
}

int32_t FeatureUnlockerService::TotalLevels() const {
  const GameParams* params = CairnManager::Find<GameParams>();
  // Without GameParams the level counter is taken as 0.
  return ChaptersProgressionSettings::Current().ChapterLevelCount(params ? params->AnalyticsTracking : 0);
}
