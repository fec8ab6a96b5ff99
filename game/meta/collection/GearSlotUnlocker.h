#pragma once
// Observable switches over sets of deck slots, for views that show when
// slots become usable: listeners hear the switch's state when they register
// and at every change. The level-based switch opens at a level counter and
// checks again after every won fight. Which slots a switch controls and from
// which level is designer data.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/event/Event.h"

class GearSlotUnlocker {
 public:
  using Listener = std::function<void(bool unlocked, const std::vector<int32_t>& slotIndexes)>;

  explicit GearSlotUnlocker(std::vector<int32_t> slotIndexes) : SlotIndexes(std::move(slotIndexes)) {}
  virtual ~GearSlotUnlocker() = default;
  virtual void Initialize() {}
  virtual void Dispose() {}

  const std::vector<int32_t> SlotIndexes;

  bool IsUnlocked() const { return _isUnlocked; }
  // A change is announced; the same value is not.
  void SetIsUnlocked(bool value);
  // Hears the current state at once; the subscription ends it.
  [[nodiscard]] engine::Subscription Register(Listener listener);

 private:
  bool _isUnlocked = false;
  engine::Event<bool, const std::vector<int32_t>&> _onSlotsUnlocked;
};

class GearSlotLevelBaseUnlocker final : public GearSlotUnlocker {
 public:
  GearSlotLevelBaseUnlocker(std::vector<int32_t> slotIndexes, int32_t unlockLevel)
      : GearSlotUnlocker(std::move(slotIndexes)), _unlockLevel(unlockLevel) {}

  // Unlocked from the level counter on; while locked, checks again after each won fight.
  void Initialize() override;
  void Dispose() override { _stateChanged.Reset(); }

 private:
  void Check();

  int32_t _unlockLevel;
  engine::Subscription _stateChanged;
};
