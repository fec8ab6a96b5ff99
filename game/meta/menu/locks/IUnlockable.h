#pragma once
// Something that can be locked in the menu and that a side tab watches: a
// feature locker or a level-locked button.
#include "engine/event/Event.h"

class IUnlockable {
 public:
  virtual ~IUnlockable() = default;
  virtual bool IsUnlock() const = 0;
  // Shown: unlocked, or due to be foreshadowed.
  virtual bool IsForshadowing() const = 0;
  // Raised with true when the element opens (possibly more than once for one
  // opening: listeners treat a repeat as no change), false when it is locked.
  virtual engine::Event<bool>& OnUnlock() = 0;
};
