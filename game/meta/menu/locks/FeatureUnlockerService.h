#pragma once
// Knows every feature locker on screen, collects those that became
// unlockable when they registered (the menu's entry flow plays their unlocks
// in that order), and answers whether a lock id is unlocked: an id is
// unlocked exactly when the player's UIUnlockSave holds it.
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/event/Event.h"
#include "game/items/views/IFeatureViews.h"
#include "game/kernel/Interfaces.h"
#include "game/meta/menu/locks/FeatureLocker.h"

// The reward views that announce features, by name, as template paths. The
// code names only "SlotUnlock", the view of a new deck slot.
struct FeatureUnlockerServiceSO {
  static constexpr const char* SlotUnlock = "SlotUnlock";
  static constexpr const char* SlotUnlockViewPath = "Views/FeatureUnlock/SlotUnlock";
  std::map<std::string, std::string> FeatureUnlockerViews{{SlotUnlock, SlotUnlockViewPath}};

  // Null for a name it lacks or a path nothing registered.
  const engine::Prefab* View(const std::string& name) const;
};

class FeatureUnlockerService final : public Interfaces::IService, public IFeatureLocks, public IFeatureViews {
 public:
  explicit FeatureUnlockerService(FeatureUnlockerServiceSO settings = {}) : _settings(std::move(settings)) {}

  std::string Name() const override { return "FeatureUnlockerService"; }
  bool IsInitialized() const override { return _isInitialized; }
  engine::Task<> InitializeAsync(IInitializeData*) override {
    _isInitialized = true;
    co_return;
  }

  // A second locker with a registered id is ignored.
  void Register(FeatureLocker& locker);
  void Unregister(FeatureLocker& locker);
  // Unlocks through the id's locker (its popup request handed back) and then
  // announces the id; without a locker only saves it, announcing nothing.
  void Unlock(const std::string& lockId, FeatureUnlockRequest& request);
  // Saves the unlock only: no locker, popup or event.
  void Unlock(const std::string& lockId);
  // A locker's own unlock: saved as unlocked and not yet announced.
  void UnlockUnannounced(const std::string& lockId);
  // Raises onFeatureUnlock for an opening, which then no longer waits to be announced.
  void Announce(const std::string& lockId);
  bool IsUnlocked(const std::string& lockId) const override;
  FeatureLocker* GetFeatureLockerByID(const std::string& lockId) const;
  // Drops the pending lockers that are no longer due.
  void RefreshToUnlock();
  std::vector<FeatureLocker*> ToUnlock() const;
  // The views announcing what unlocks at a level counter: the new deck
  // slot's when one opens exactly there; else none.
  std::vector<const engine::Prefab*> GetUnlockedFeatureViewsPrefabsAtLevel(int32_t level) const override;
  // The level count of the current chapter (the previews place the level counter in it).
  int32_t TotalLevels() const override;

  engine::Event<const std::string&> onFeatureUnlock;

 private:
  bool _isInitialized = false;
  FeatureUnlockerServiceSO _settings;
  // Looked up by id only, never walked: its order is not observable.
  std::unordered_map<std::string, engine::Ref<FeatureLocker>> _lockers;
  std::vector<engine::Ref<FeatureLocker>> _toUnlock;
};
