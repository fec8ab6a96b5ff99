/*
 * Keeps the frame time in one shared state that the Time functions read and TimeDriver advances.
 * BeginFrame turns a real-time reading into a capped, scaled delta and adds it to the running
 * totals. The caller then repeats NextFixedStep, BeginFixedStep and EndFixedStep until fixed time
 * has caught up. Between the last two, deltaTime and time answer with the fixed values. Nothing
 * here locks the state.
 */
#include "engine/time/Time.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace engine {
namespace {

struct TimeState {
  float deltaTime = 0, unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f, timeScale = 1, maximumDeltaTime = 1.0f / 3.0f;
  double time = 0, unscaledTime = 0, fixedTime = 0, realtime = 0, lastReal = -1;
  int32_t frameCount = 0, targetFrameRate = -1;
  bool inFixed = false;
};

TimeState& S() {
  static TimeState state;
  return state;
}

SystemClock& DefaultClock() {
  static SystemClock clock;
  return clock;
}

Clock* installed = nullptr;

}  // namespace

// The first call fixes the origin, so readings count from then and not from process start. A
// steady clock does not jump when the wall clock is changed.
double SystemClock::RealSeconds() const {
  using namespace std::chrono;
  static const auto start = steady_clock::now();
  return duration<double>(steady_clock::now() - start).count();
}

DateTime SystemClock::UtcNow() const {
  using namespace std::chrono;
  auto ticks = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
  return DateTime(DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc);
}

TimeSpan SystemClock::LocalOffset() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff));
}

namespace Time {
float deltaTime() { return S().inFixed ? S().fixedDeltaTime : S().deltaTime; }
float unscaledDeltaTime() { return S().unscaledDeltaTime; }
float fixedDeltaTime() { return S().fixedDeltaTime; }
// The floor keeps the step positive; with a zero step fixedTime would stand still and
// NextFixedStep could stay true forever.
void SetFixedDeltaTime(float seconds) { S().fixedDeltaTime = std::max(seconds, 0.0001f); }
float timeScale() { return S().timeScale; }
void SetTimeScale(float scale) { S().timeScale = std::max(scale, 0.0f); }
double time() { return S().inFixed ? S().fixedTime : S().time; }
double unscaledTime() { return S().unscaledTime; }
double fixedTime() { return S().fixedTime; }
double realtimeSinceStartup() { return S().realtime; }
int32_t frameCount() { return S().frameCount; }
int32_t targetFrameRate() { return S().targetFrameRate; }
void SetTargetFrameRate(int32_t fps) { S().targetFrameRate = fps; }
float maximumDeltaTime() { return S().maximumDeltaTime; }
bool inFixedTimeStep() { return S().inFixed; }
// Installing null brings the default clock back.
Clock& GetClock() { return installed ? *installed : DefaultClock(); }
void SetClock(Clock* clock) { installed = clock; }
}  // namespace Time

namespace detail {

void TimeDriver::BeginFrame(double realNow) {
  TimeState& s = S();
  // lastReal is -1 until the first frame, which therefore gets a zero delta; a reading that runs
  // backwards also counts as zero.
  double elapsed = s.lastReal < 0 ? 0.0 : std::max(0.0, realNow - s.lastReal);
  s.lastReal = realNow;
  s.realtime = realNow;
  // With the default cap, a 2 s stall advances unscaled time by only 1/3 s, and game time by 1/6 s
  // at a scale of 0.5, while realtime takes the full jump.
  s.unscaledDeltaTime = static_cast<float>(std::min<double>(elapsed, s.maximumDeltaTime));
  s.deltaTime = s.unscaledDeltaTime * s.timeScale;
  s.unscaledTime += s.unscaledDeltaTime;
  s.time += s.deltaTime;
  ++s.frameCount;
}

// With a step of 0.02 and game time at 0.05, two steps run and about 0.01 s waits for a later
// frame. The small tolerance keeps rounding from delaying a step that is just due.
bool TimeDriver::NextFixedStep() {
  TimeState& s = S();
  // Game time is at most one fixed step ahead of fixed time.
  return s.fixedTime + s.fixedDeltaTime <= s.time + 1e-9;
}

void TimeDriver::BeginFixedStep() {
  S().fixedTime += S().fixedDeltaTime;
  S().inFixed = true;
}

void TimeDriver::EndFixedStep() { S().inFixed = false; }

// Also restores the default time scale, fixed step and frame rate target, but leaves the installed
// clock in place.
void TimeDriver::Reset() { S() = TimeState{}; }

}  // namespace detail
}  // namespace engine
