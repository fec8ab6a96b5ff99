#include "game/battle/board/BoardPointer.h"

#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/board/GearInputController.h"

engine::Vector2 BoardPointer::ToWorld(engine::Vector2 screen) const {
  engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  return {world.x, world.y};
}

void BoardPointer::Update() {
  GearInputController* input = GearInputController::Instance();
  const engine::PointerEventData* pointer = engine::EventSystem::CurrentPointer();
  if (!input || !camera) return;
  if (!pointer) {
    if (held_ == Held::Board) input->PointerReleased(last_);
    held_ = Held::None;
    return;
  }
  if (held_ == Held::None) {
    // Where the press went down, even when it has moved since within this frame.
    held_ = pointer->pointerEnter ? Held::Ui : Held::Board;
    if (held_ == Held::Board) input->PointerPressed(ToWorld(pointer->pressPosition));
  }
  if (held_ != Held::Board) return;
  last_ = ToWorld(pointer->position);
  input->PointerMoved(last_);
}
