#pragma once
// The game's clock for everything that must not follow the device clock:
// timers, cooldowns, daily resets, offers. The source is created on first use:
// a RealTimeSource, wrapped in a CheatTimeSource when the tester gate is open
// (debug builds only). The choice is made once per process.
#include <functional>

#include "game/core/time/RealTimeSource.h"

namespace Realtime {

engine::DateTime UtcNow();
bool IsInitialized();
void SubscribeOnInitFinishedEvent(std::function<void()> callback);
// The source in use, created on first use.
ITimeSource& Source();
// The settings of the source created next (an engine reset restores the
// defaults and drops the source).
void Configure(RealTimeSource::Settings settings);

}  // namespace Realtime
