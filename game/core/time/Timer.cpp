/*
 * Keeps a countdown as a fixed end time; Update derives the time left from the clock reading it is
 * given, so a late or missed tick loses nothing, and hands over to Complete once the end is
 * reached. The static New and TryGet pass on to the context's TimerManager. Saving stores the end
 * time alone, which Decode reads back.
 */
#include "game/core/time/Timer.h"

#include "game/kernel/ContextLookup.h"
#include "game/core/time/Realtime.h"
#include "game/core/time/TimerManager.h"
#include "game/core/platform/AccessGate.h"

namespace {
constexpr int64_t kTicksMask = 0x3FFFFFFFFFFFFFFF;
}

std::optional<engine::DateTime> Timer::Serialized::Decode() const {
  // Clearing the two kind bits also clears the sign, so the ticks are never negative and one upper
  // check is enough.
  int64_t ticks = EndTime & kTicksMask;
  if (ticks > engine::DateTime::MaxTicks) return std::nullopt;
  return engine::DateTime(ticks, engine::DateTimeKind::Utc);
}

// TimeLeft is the full duration even for a start in the past: a one-hour timer started ten minutes
// ago reads 60 minutes until its first Update, then 50.
Timer::Timer(engine::DateTime start, engine::TimeSpan duration, std::string tag, int32_t id)
    : Id(id), Tag(std::move(tag)), TimeLeft(duration), EndTime(start.Add(duration)) {}

Timer::Timer(engine::DateTime endTime, std::string tag, int32_t id)
    : Id(id), Tag(std::move(tag)), TimeLeft(endTime - Realtime::UtcNow()), EndTime(endTime) {}

Timer::Timer(const Serialized& saved, std::string tag, int32_t id)
    : Timer(saved.Decode().value_or(engine::DateTime(0, engine::DateTimeKind::Utc)), std::move(tag), id) {}

std::shared_ptr<Timer> Timer::New(engine::TimeSpan duration, std::string tag) {
  return BaseGameContext::Get<TimerManager>()->New(duration, std::move(tag));
}

std::shared_ptr<Timer> Timer::New(int32_t seconds, std::string tag) {
  return New(engine::TimeSpan::FromSeconds(seconds), std::move(tag));
}

bool Timer::TryGet(const std::string& tag, std::shared_ptr<Timer>& timer) {
  timer = nullptr;
  TimerManager* timers = ContextLookup::Find<TimerManager>();
  return timers && timers->TryGet(tag, timer);
}

Timer& Timer::OnComplete(std::function<void(Timer&)> callback) {
  _ownCallbacks.push_back(onComplete.Subscribe(std::move(callback)));
  return *this;
}

Timer& Timer::OnUpdate(std::function<void(Timer&)> callback) {
  _ownCallbacks.push_back(onUpdate.Subscribe(std::move(callback)));
  return *this;
}

void Timer::Update(engine::DateTime now) {
  TimeLeft = EndTime - now;
  if (now >= EndTime) Complete();
  else onUpdate.Invoke(*this);
}

void Timer::Complete() {
  // The state is set before the events, so listeners already see IsComplete as true.
  TimeLeft = engine::TimeSpan::Zero();
  EndTime = Realtime::UtcNow();
  onUpdate.Invoke(*this);
  onComplete.Invoke(*this);
}

Timer::Serialized Timer::Serialize() const { return {EndTime.ToBinary()}; }

void Timer::CheatMoveEndTime(engine::TimeSpan span) {
  // TimeLeft and the saved entry are left as they were; the next Update works from the moved end.
  if (AccessProcess::IsTrusted() && AccessProcess::HasAccess()) EndTime = EndTime.Add(span);
}
