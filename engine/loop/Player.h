#pragma once
// The frame loop. One frame, in this order, each step for a reason:
//   1. scene requests   loads and unloads asked for last frame take effect, so
//                       a new scene's objects wake before anything updates
//   2. input            pointer events reach the UI before game code reads state
//   3. fixed steps      physics and FixedUpdate catch up with game time
//   4. update           Start for newly enabled components, then Update
//   5. async            task continuations, resumed routines, posted work (FIFO)
//   6. late update      follows everything that moved during update
//   7. tweens           animate the state the frame settled on
//   8. end of frame     routines waiting for the end of the frame
//   9. destroy          destroyed objects get OnDisable/OnDestroy and are freed;
//                       last, so pointers taken during the frame stay valid
// Engine modules plug their per-frame work into the steps with AddStepHook.
#include <atomic>
#include <cstdint>
#include <functional>

namespace engine {

enum class FrameStep { Input, FixedStep, Update, LateUpdate, Tweens, EndOfFrame };

class Player {
 public:
  // Work of an engine module run at a step, after the engine's own work there.
  static void AddStepHook(FrameStep step, std::function<void()> hook);
  // Runs once after the first scene has loaded and woken (per Start).
  static void AddAfterFirstSceneHook(std::function<void()> hook);
  // Work of an engine module when the application loses focus (and so before
  // it quits): where buffered output reaches its files.
  static void AddPauseHook(std::function<void()> hook);

  // Loads build scene 0 and runs the after-first-scene hooks.
  void Start();
  // One frame at the clock's current time.
  void RunFrame();
  // Application focus: OnApplicationPause to every running component.
  void Pause(bool paused);
  // Quitting pauses first (so what saves on pause runs), then OnApplicationQuit.
  void Quit();
  bool Quitting() const { return quit_; }

  // Runs frames paced to the target frame rate (60 when unset) on the system
  // clock until `stop` is set or the application asks to quit. Returns the frame count.
  int64_t RunRealtime(const std::atomic<bool>& stop);

 private:
  bool started_ = false;
  bool paused_ = false;
  bool quit_ = false;
};

// Brings every engine module back to its state at process start (tests).
void ResetEngine();
// A module's own reset, run by ResetEngine.
void AddResetHook(std::function<void()> hook);

}  // namespace engine
