#pragma once
// The steady tick of a hit effect (a damage over time, a strip of burning
// ground, a rolling stone's test), kept so that the frame rate changes
// nothing: a frame longer than the period yields every tick it covers, and a
// frame that runs past the effect's end yields no tick after that end.
#include <cstdint>

namespace Ticks {

// Ticks falling this close after an effect's end still count: its age and its
// tick timer add up the same frame times apart, and may part by rounding.
inline constexpr float EndTolerance = 1e-3f;

// Adds the frame time `dt` to `tickTimer` and calls `tick(secondsAgo)` for
// each whole `period` it holds, oldest first, keeping the remainder;
// `secondsAgo` is how long before the end of the frame the tick fell. The
// last `overrun` seconds of the frame lie past the effect's end: ticks there
// do not come.
template <class OnTick>
void Advance(float& tickTimer, float period, float dt, float overrun, OnTick&& tick) {
  tickTimer += dt;
  if (period <= 0) return;
  int32_t due = 0;
  while (tickTimer >= period) {
    tickTimer -= period;
    ++due;
  }
  for (int32_t k = due - 1; k >= 0; --k) {
    float secondsAgo = tickTimer + static_cast<float>(k) * period;
    if (secondsAgo + EndTolerance < overrun) return;  // this and every later tick fall after the end
    tick(secondsAgo);
  }
}

}  // namespace Ticks
