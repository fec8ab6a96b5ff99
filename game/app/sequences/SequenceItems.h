#pragma once
// The generic steps every sequence can use, and the helper that runs a group
// of steps with the controls enabled inside a list that has locked them.
#include <functional>

#include "game/core/sequences/SequenceItem.h"

// Calls the action once; completes at once.
class CallbackSequenceItem final : public SequenceItem {
 public:
  CallbackSequenceItem(std::string name, std::function<void()> callback)
      : SequenceItem(std::move(name)), _callback(std::move(callback)) {}
  engine::Task<> StartAsync() override;

 private:
  std::function<void()> _callback;
};

// Waits while the condition holds, checking every 16 ms of real time.
class WaitBoolSequenceItem final : public SequenceItem {
 public:
  WaitBoolSequenceItem(std::string name, std::function<bool()> conditionToCheck)
      : SequenceItem(std::move(name)), _conditionToCheck(std::move(conditionToCheck)) {}
  engine::Task<> StartAsync() override;

 private:
  std::function<bool()> _conditionToCheck;
};

// Waits this many seconds of real time (whole milliseconds, truncated).
class WaitForSecondsSequenceItem final : public SequenceItem {
 public:
  WaitForSecondsSequenceItem(std::string name, float secondsToWait)
      : SequenceItem(std::move(name)), _secondsToWait(secondsToWait) {}
  engine::Task<> StartAsync() override;

 private:
  float _secondsToWait;
};

// Shows (true) or hides (false) the full-screen interaction blocker; completes at once.
class ControlLockSequenceItem final : public SequenceItem {
 public:
  ControlLockSequenceItem(std::string name, bool lock) : SequenceItem(std::move(name)), _lock(lock) {}
  engine::Task<> StartAsync() override;
  bool Lock() const { return _lock; }

  // The blocker the steps toggle: the tutorial overlay's, set by the tutorial
  // system while it exists. Without one the steps only finish.
  static std::function<void(bool)>& InteractionBlocker();

 private:
  bool _lock;
};

namespace SequenceItemListExtensions {
// Appends "Enable Controls", whatever `inner` appends, then "Disable Controls".
void WrapWithControlLock(SequenceItemList& items, const std::function<void(SequenceItemList&)>& inner);
}  // namespace SequenceItemListExtensions
