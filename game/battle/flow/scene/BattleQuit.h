#pragma once
// The player gives up the running battle (the pause popup's or the settings'
// end-run button): the battle stays stopped while the exit interstitial
// plays, then the quit is announced, which ends the battle's loop, and the
// main scene reloads behind the transition canvas. The run ends once, whether
// the ad calls back, fails before or fails after.
#include <functional>

#include "engine/async/Task.h"

namespace BattleQuit {
// `onCovered` runs when the transition covers the screen (none: nothing).
engine::Task<> EndRunAsync(std::function<void()> onCovered = nullptr);
}  // namespace BattleQuit
