#pragma once
// One step of the menu's entry flow per pending feature locker: unlocks it
// and, when it plays a popup, waits until that popup has closed; then
// announces the lock id. The pending unlocks thus play one after another.
#include "game/core/sequences/SequenceItem.h"
#include "game/meta/menu/locks/FeatureLocker.h"

class FeatureLockerSequenceItem final : public SequenceItem {
 public:
  explicit FeatureLockerSequenceItem(FeatureLocker& locker)
      : SequenceItem("FeatureLocker" + locker.LockId), _locker(&locker), _lockId(locker.LockId) {}

  engine::Task<> StartAsync() override;

 private:
  engine::Ref<FeatureLocker> _locker;
  std::string _lockId;
};
