#pragma once
// Keeps a real-time loop at the target frame rate (60 when unset) on the wall
// clock: each Wait sleeps until the next frame is due. A frame that ran late
// moves the schedule instead of being caught up with a burst of frames.
#include <chrono>

namespace engine {

class FramePacer {
 public:
  void Wait();

 private:
  std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now();
};

}  // namespace engine
