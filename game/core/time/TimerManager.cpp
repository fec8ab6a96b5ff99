/*
 * Runs the countdowns and mirrors the tagged ones in the saved record. New and the load paths go
 * through Start, which puts a timer on the running list; Update ticks that list, and a completion
 * comes back through the manager's own subscription to RemoveTimer and Forget, which take the
 * timer off the list and its tag out of the record. The _running flag follows list membership, so
 * a walk in progress can tell which timers have left.
 */
#include "game/core/time/TimerManager.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/core/time/CheatTimeSource.h"
#include "game/core/time/IndividualTimer.h"
#include "game/core/time/Realtime.h"
#include "game/core/platform/AccessGate.h"

namespace {

bool TesterGateOpen() { return AccessProcess::IsTrusted() && AccessProcess::HasAccess(); }

float RealNow() { return static_cast<float>(engine::Time::realtimeSinceStartup()); }

}  // namespace

TimerManager::TimerManager(ITimerSaveStore& save) : _save(save) {}

TimerManager::~TimerManager() {
  // Callers may still hold these timers, so the flag must not go on saying that a manager runs
  // them.
  for (auto& running : _timers) running.timer->_running = false;
}

engine::Task<> TimerManager::InitializeAsync(IInitializeData*) {
  IsInitialized_ = true;
  LoadTimers();
  co_return;
}

void TimerManager::Start(std::shared_ptr<Timer> timer) {
  // The pointer is taken first because the initialiser below moves the shared pointer away before
  // it reaches the subscription.
  Timer* raw = timer.get();
  timer->_running = true;
  // Subscribed before any caller's callback, so the manager forgets the timer
  // (and its saved entry) before they run.
  _timers.push_back({std::move(timer), raw->onComplete.Subscribe([this](Timer& t) { RemoveTimer(t); })});
}

std::shared_ptr<Timer> TimerManager::New(engine::TimeSpan duration, std::string tag,
                                         std::optional<engine::DateTime> start) {
  int32_t id = ++_ids;
  auto timer = std::make_shared<Timer>(start.value_or(Realtime::UtcNow()), duration, std::move(tag), id);
  Start(timer);
  if (!timer->Tag.empty()) {
    // Entries are keyed by tag alone, so a second running timer with the same tag would overwrite
    // the first one's end time, and whichever ended first would erase the shared entry.
    _save.Data().NewTimers[timer->Tag] = timer->Serialize();
    _save.Save();
  }
  return timer;
}

void TimerManager::Update(float) {
  // Returning before _lastTime is touched means that a timer started after an idle stretch of a
  // second or more is ticked at the very next call.
  if (_timers.empty()) return;
  if (RealNow() - _lastTime < 1.0f) return;
  _lastTime = RealNow();
  const engine::DateTime now = Realtime::UtcNow();
  std::vector<std::shared_ptr<Timer>> walk;
  walk.reserve(_timers.size());
  for (const auto& running : _timers) walk.push_back(running.timer);
  for (auto it = walk.rbegin(); it != walk.rend(); ++it)
    if ((*it)->_running) (*it)->Update(now);
}

// An empty tag matches the first untagged timer.
bool TimerManager::TryGet(const std::string& tag, std::shared_ptr<Timer>& timer) const {
  for (const auto& running : _timers) {
    if (running.timer->Tag == tag) {
      timer = running.timer;
      return true;
    }
  }
  timer = nullptr;
  return false;
}

void TimerManager::Forget(size_t index) {
  // Keep the timer alive while its subscription goes: this may run inside
  // its own completion.
  Running running = std::move(_timers[index]);
  _timers.erase(_timers.begin() + static_cast<std::ptrdiff_t>(index));
  running.timer->_running = false;
  if (!running.timer->Tag.empty()) {
    _save.Data().NewTimers.erase(running.timer->Tag);
    _save.Save();
  }
}

void TimerManager::RemoveTimer(const Timer& timer) {
  for (size_t i = 0; i < _timers.size(); ++i) {
    // Compared by Id and Tag, not by address. The loop must stop after Forget, which shifts the
    // list.
    if (*_timers[i].timer == timer) {
      Forget(i);
      return;
    }
  }
}

bool TimerManager::RemoveTimer(const std::string& tag) {
  for (size_t i = 0; i < _timers.size(); ++i) {
    if (_timers[i].timer->Tag == tag) {
      Forget(i);
      return true;
    }
  }
  return false;
}

void TimerManager::CheatProgressTimer(engine::TimeSpan span) {
  if (!TesterGateOpen()) return;
  // The timers' end times stay put and only the clock moves; without a CheatTimeSource as the
  // current source nothing happens.
  if (auto* cheat = dynamic_cast<CheatTimeSource*>(&Realtime::Source())) cheat->FastForward(span);
}

void TimerManager::CheatClearAllTimers() {
  if (!TesterGateOpen()) return;
  if (auto* cheat = dynamic_cast<CheatTimeSource*>(&Realtime::Source())) cheat->Reset();
  for (auto& running : _timers) running.timer->_running = false;
  _timers.clear();
  _save.Data().NewTimers.clear();
  _save.Save();
}

void TimerManager::LoadTimers() {
  for (auto& running : _timers) running.timer->_running = false;
  _timers.clear();
  // Restarting the interval puts the first tick at least a second after the load.
  _lastTime = RealNow();
  // Conversion goes first: a tag it starts is then found running by LoadNewFormat and is not
  // started twice.
  if (!_save.Data().AllTimers.empty()) ConvertOldFormat();
  // Also after a conversion: saved timers of the new format keep running in
  // the session that converts the old ones.
  LoadNewFormat();
  _save.Save();
}

void TimerManager::LoadNewFormat() {
  const engine::DateTime now = Realtime::UtcNow();
  // Collected here and erased after the loop, since erasing during the walk would invalidate its
  // iterators.
  std::vector<std::string> corrupt;
  for (const auto& [tag, saved] : _save.Data().NewTimers) {
    std::shared_ptr<Timer> ignored;
    if (TryGet(tag, ignored)) continue;  // converted from the old format just now
    if (!saved.Decode()) {
      engine::Log::Error("TimerManager: dropping the saved timer '" + tag + "' with an unreadable end time.");
      corrupt.push_back(tag);
      continue;
    }
    auto timer = std::make_shared<Timer>(saved, tag, ++_ids);
    timer->TimeLeft = timer->EndTime - now;  // the one reading of the load
    // An expired timer is not started; its entry stays until the tag is used again.
    if (!timer->IsComplete()) Start(std::move(timer));
  }
  for (const auto& tag : corrupt) _save.Data().NewTimers.erase(tag);
}

void TimerManager::ConvertOldFormat() {
  std::vector<IndividualTimer> parsed;
  for (const auto& [key, text] : _save.Data().AllTimers) {
    IndividualTimer entry;
    engine::json::ReadOptions options;
    options.log = true;
    options.context = "Old saved timer " + key;
    if (!engine::json::PopulateFromText(text, entry, options) || entry.SaveTag.empty()) {
      engine::Log::Warning("TimerManager: dropping the old saved timer '" + key + "': unreadable or without tag.");
      continue;
    }
    parsed.push_back(std::move(entry));
  }
  const engine::DateTime now = Realtime::UtcNow();
  // Going backwards means that, of two unexpired entries with one tag, the one listed earlier
  // writes its end time last, and that is the one saved.
  for (auto it = parsed.rbegin(); it != parsed.rend(); ++it) {
    if (!it->InitializeAfterLoad()) continue;  // dates that do not parse are dropped
    // The parsed ticks are kept and only labelled as UTC, with no time-zone shift.
    engine::DateTime end(it->TimerEndTime.Ticks(), engine::DateTimeKind::Utc);
    auto timer = std::make_shared<Timer>(end, it->SaveTag, ++_ids);
    timer->TimeLeft = end - now;
    if (timer->IsComplete()) continue;
    // Converted entries keep the unspecified kind of the old texts.
    _save.Data().NewTimers[it->SaveTag] = {engine::DateTime(end.Ticks(), engine::DateTimeKind::Unspecified).ToBinary()};
    Start(std::move(timer));
  }
  // Rejected and expired entries go too, so the conversion is not repeated at the next load.
  _save.Data().AllTimers.clear();
}
