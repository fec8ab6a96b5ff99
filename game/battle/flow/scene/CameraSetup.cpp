/*
 * Numbers the set-ups as they are enabled, counting from 1 again after an engine reset.
 */
#include "game/battle/flow/scene/CameraSetup.h"

#include "engine/loop/Player.h"

namespace {
uint64_t& Switches() {
  static uint64_t switches = 0;
  static const bool hooked = (engine::AddResetHook([] { switches = 0; }), true);
  (void)hooked;
  return switches;
}
}  // namespace

void CameraSetup::OnEnable() { enabledOrder_ = ++Switches(); }
