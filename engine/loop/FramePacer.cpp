/*
 * Moves a deadline on by one frame period per Wait, 16666 microseconds at 60, and restarts it from
 * now once missed.
 */
#include "engine/loop/FramePacer.h"

#include <cstdint>
#include <thread>

#include "engine/time/Time.h"

namespace engine {

void FramePacer::Wait() {
  int32_t fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
  next_ += std::chrono::microseconds(1'000'000 / fps);
  auto now = std::chrono::steady_clock::now();
  if (next_ > now) std::this_thread::sleep_until(next_);
  else next_ = now;
}

}  // namespace engine
