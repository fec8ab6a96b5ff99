#include "game/battle/board/BoardTap.h"

#include "engine/time/Time.h"
#include "game/battle/board/GearInputController.h"

bool BoardTap::Poll(const std::function<bool(engine::Vector2)>& onObject) {
  const GearInputController* input = GearInputController::Instance();
  const bool down = input && input->PointerDown();
  const bool pressed = down && !pointerWasDown, released = !down && pointerWasDown;
  pointerWasDown = down;
  if (!input || (!pressed && !released) || !onObject(input->PointerPosition())) return false;
  const double now = engine::Time::unscaledTime();
  if (pressed) {
    beginTapTime = now;
    return false;
  }
  return now - beginTapTime < TapSeconds;
}
