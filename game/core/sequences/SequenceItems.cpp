/*
 * Implements the ready-made steps: a callback, a wait on a condition, a timed wait and a control
 * lock. Each sets IsSequenceFinished only after its work, so a step that throws leaves it false
 * and the exception reaches whoever awaits it. The lock step acts through InteractionBlocker, a
 * shared function that is skipped while unset.
 */
#include "game/core/sequences/SequenceItems.h"

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"

namespace {
constexpr int32_t kPollMilliseconds = 16;

const bool resetHooked = [] {
  engine::AddResetHook([] { ControlLockSequenceItem::InteractionBlocker() = nullptr; });
  return true;
}();
}  // namespace

engine::Task<> CallbackSequenceItem::StartAsync() {
  if (_callback) {
    try {
      _callback();
    } catch (const std::exception& e) {
      // The message stands in for the stack trace this runtime does not keep.
      engine::Log::Error(std::string(e.what()) + "\n" + Sequences::FullText(e));
      // Rethrown so that SequenceRunner sees the failure; it logs it under the step's name and
      // goes on to the next step.
      throw;
    }
  }
  IsSequenceFinished = true;
  co_return;
}

engine::Task<> WaitBoolSequenceItem::StartAsync() {
  try {
    while (_conditionToCheck()) co_await engine::Delay(kPollMilliseconds, CancellationTokenSource.Token());
    IsSequenceFinished = true;
  } catch (const std::exception& e) {
    engine::Log::Exception(e);
    throw;
  }
}

engine::Task<> WaitForSecondsSequenceItem::StartAsync() {
  // The cast drops fractions of a millisecond: 1.5 s gives 1500, 0.0004 s gives 0.
  co_await engine::Delay(static_cast<int32_t>(_secondsToWait * 1000.0f), CancellationTokenSource.Token());
  IsSequenceFinished = true;
}

std::function<void(bool)>& ControlLockSequenceItem::InteractionBlocker() {
  static std::function<void(bool)> blocker;
  return blocker;
}

engine::Task<> ControlLockSequenceItem::StartAsync() {
  if (auto& blocker = InteractionBlocker()) blocker(_lock);
  IsSequenceFinished = true;
  co_return;
}

namespace SequenceItemListExtensions {
// The blocker gets false before the steps that `inner` appends and true after them, so two inner
// steps add four items.
void WrapWithControlLock(SequenceItemList& items, const std::function<void(SequenceItemList&)>& inner) {
  items.push_back(std::make_shared<ControlLockSequenceItem>("Enable Controls", false));
  if (inner) inner(items);
  items.push_back(std::make_shared<ControlLockSequenceItem>("Disable Controls", true));
}
}  // namespace SequenceItemListExtensions
