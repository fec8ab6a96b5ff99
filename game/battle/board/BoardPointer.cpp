#include "game/battle/board/BoardPointer.h"

#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "game/battle/board/GearInputController.h"

engine::Vector2 BoardPointer::ToWorld(engine::Vector2 screen) const {
  engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  return {world.x, world.y};
}

void BoardPointer::Update() {
  GearInputController* input = GearInputController::Instance();
  if (!input || !camera || engine::Input::touchCount() == 0) return;
  const engine::Input::Touch touch = engine::Input::GetTouch(0);
  const engine::Vector2 at = ToWorld(touch.position);
  if (touch.phase == engine::Input::TouchPhase::Began) {
    held_ = engine::EventSystem::Raycast(touch.position) ? Held::Ui : Held::Board;
    if (held_ == Held::Board) input->PointerPressed(at);
  }
  if (held_ != Held::Board) {
    if (!engine::Input::GetMouseButton(0)) held_ = Held::None;
    return;
  }
  input->PointerMoved(at);
  if (!engine::Input::GetMouseButton(0)) {  // up this frame, a quick tap included
    input->PointerReleased(at);
    held_ = Held::None;
  }
}
