#pragma once
// The context's owner of the running timers: gives each an id, ticks them at
// most once per real second on the trusted clock, forgets them when they
// complete, and keeps every tagged timer in the saved record so that cooldowns
// survive restarts and cannot be shortened by moving the device clock.
//
// A tick walks a snapshot of the running list from last to first: a timer
// that completes (or a callback that removes other timers) changes the list,
// not the walk; a timer removed before its turn is skipped, and one created
// during the walk is first ticked at the next tick.
#include <memory>
#include <string>
#include <vector>

#include "game/kernel/Interfaces.h"
#include "game/core/time/Timer.h"
#include "game/core/time/TimerSave.h"

class TimerManager final : public Interfaces::IService, public IUpdate {
 public:
  explicit TimerManager(ITimerSaveStore& save);
  ~TimerManager() override;

  std::string Name() const override { return "TimerManager"; }
  bool IsInitialized() const override { return IsInitialized_; }
  // Loads the saved timers.
  engine::Task<> InitializeAsync(IInitializeData* data) override;
  void Update(float deltaTime) override;

  // A managed timer from `start` (the trusted clock's now when none). A tagged
  // timer is saved; the manager does not replace a running timer of the same
  // tag (callers remove the old one first).
  std::shared_ptr<Timer> New(engine::TimeSpan duration, std::string tag = "",
                             std::optional<engine::DateTime> start = std::nullopt);
  // The first running timer of that tag, in list order.
  bool TryGet(const std::string& tag, std::shared_ptr<Timer>& timer) const;
  // Forgets the timer (and its saved entry) without calling its callbacks.
  void RemoveTimer(const Timer& timer);
  bool RemoveTimer(const std::string& tag);

  // Tester gate only: moves the tester clock forward (every timer then
  // completes accordingly at the next tick).
  void CheatProgressTimer(engine::TimeSpan span);
  // Tester gate only: resets the tester clock and forgets every timer.
  void CheatClearAllTimers();

  size_t RunningCount() const { return _timers.size(); }
  // Forgets the running timers and loads the saved ones again (converting the
  // old format), then saves: after a reload replaced the timers' record.
  void LoadTimers();

 private:
  struct Running {
    std::shared_ptr<Timer> timer;
    engine::Subscription removal;  // the manager's own completion callback, first of all
  };
  void Start(std::shared_ptr<Timer> timer);
  void LoadNewFormat();
  void ConvertOldFormat();
  void Forget(size_t index);

  ITimerSaveStore& _save;
  int32_t _ids = 0;
  float _lastTime = 0;
  std::vector<Running> _timers;
  bool IsInitialized_ = false;
};
