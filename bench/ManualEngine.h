#pragma once
// The engine of a benchmark: reset before and after, on a manual clock, with
// the console quiet and no sound device, and its player started before any
// scene is built (the engine forgets the pools of the scene that is there
// when the player starts). Frames are 1/60 s of game time.
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace bench {

struct ManualEngine {
  engine::ManualClock clock;
  engine::Player player;
  // `before` runs between the reset and the player's start: what the first
  // scene needs (a build list, a data folder).
  template <class Before>
  explicit ManualEngine(Before before) {
    engine::ResetEngine();
    engine::Log::SetConsoleEnabled(false);
    engine::Time::SetClock(&clock);
    engine::AudioSource::SetOutputEnabled(false);
    before();
    player.Start();
  }
  ManualEngine() : ManualEngine([] {}) {}
  ~ManualEngine() { engine::ResetEngine(); }
  void Frame() {
    clock.Advance(1.0 / 60.0);
    player.RunFrame();
  }
};

}  // namespace bench
