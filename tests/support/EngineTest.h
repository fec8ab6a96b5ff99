#pragma once
// A fixture for tests that drive the engine: a fresh engine, a manual clock, an
// empty data folder of this test process's own (tests run in parallel
// processes), and a player stepped frame by frame at 60 frames per second.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/Player.h"
#include "engine/time/Time.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetEngine();
    engine::Time::SetClock(&clock);
    std::filesystem::remove_all(DataFolder());
    engine::Application::SetPersistentDataPath(DataFolder());
  }
  static std::string DataFolder() {
    return ::testing::TempDir() + "brassmoor-test-" + std::to_string(::getpid());
  }
  void TearDown() override {
    engine::ResetEngine();
    std::filesystem::remove_all(DataFolder());
  }

  // Loads build scene 0 (when there is a build list) without running a frame.
  void StartPlayer() { player.Start(); }
  // Advances the clock by `seconds` and runs one frame.
  void Frame(double seconds = 1.0 / 60.0) {
    clock.Advance(seconds);
    player.RunFrame();
  }
  void Frames(int count, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < count; ++i) Frame(seconds);
  }
  // Runs frames until `done` holds or `maxFrames` have run; true when it held.
  template <class F>
  bool RunUntil(F done, int maxFrames = 600, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frame(seconds);
    }
    return done();
  }

  // Runs frames without moving the clock until `done` holds: for answers that
  // come from other threads (web requests), so it waits for real I/O, at most
  // ten seconds.
  template <class F>
  bool PumpUntil(F done) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      Frame(0);
      std::this_thread::yield();
    }
    return true;
  }

  engine::ManualClock clock;
  engine::Player player;
  engine::LogCapture log;
};

}  // namespace testing_support
