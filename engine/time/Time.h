#pragma once
// Frame time: scaled and unscaled deltas, game time, real time since start, the
// frame counter, the time scale and the fixed step. The frame loop advances it;
// everything else reads it.
#include <cstdint>

#include "engine/time/Clock.h"

namespace engine {

namespace Time {

float deltaTime();          // scaled; the fixed step inside fixed updates
float unscaledDeltaTime();
float fixedDeltaTime();
void SetFixedDeltaTime(float seconds);
float timeScale();
void SetTimeScale(float scale);
double time();              // scaled game time since start
double unscaledTime();
double fixedTime();
double realtimeSinceStartup();  // real seconds, read from the clock each frame
int32_t frameCount();
int32_t targetFrameRate();
void SetTargetFrameRate(int32_t fps);
// The longest frame the game time takes in one step (seconds).
float maximumDeltaTime();
bool inFixedTimeStep();

// The device clock behind realtimeSinceStartup and DateTime::UtcNow. The
// engine owns a SystemClock until a test or the game installs another; the
// installed clock must outlive its use.
Clock& GetClock();
void SetClock(Clock* clock);

}  // namespace Time

namespace detail {
// Called by the frame loop only.
struct TimeDriver {
  static void BeginFrame(double realNow);
  static void BeginFixedStep();
  static void EndFixedStep();
  static bool NextFixedStep();  // true while a fixed step is due this frame
  static void Reset();
};
}  // namespace detail

}  // namespace engine
