/*
 * Turns touch 0 into pressed, moved and released calls on the board input. `held_` remembers from
 * press to release who owns the pointer, so a drag begun on the interface does not become a board
 * drag when it slides off.
 */
#include "game/battle/board/BoardPointer.h"

#include <optional>

#include "engine/render/Camera.h"
#include "engine/ui/Input.h"
#include "game/battle/board/GearInputController.h"
#include "game/battle/flow/scene/WorldPointer.h"

void BoardPointer::Update() {
  GearInputController* input = GearInputController::Instance();
  if (!input || !camera || engine::Input::touchCount() == 0) return;
  const engine::Input::Touch touch = engine::Input::GetTouch(0);
  if (touch.phase == engine::Input::TouchPhase::Began) {
    const std::optional<engine::Vector2> pressed = WorldPointer::OffUi(*camera, touch.position);
    held_ = pressed ? Held::Board : Held::Ui;
    if (pressed) input->PointerPressed(*pressed);
  }
  if (held_ != Held::Board) {
    if (!engine::Input::GetMouseButton(0)) held_ = Held::None;
    return;
  }
  const engine::Vector2 at = WorldPointer::ToWorld(*camera, touch.position);
  input->PointerMoved(at);
  // A press and release in one frame still send all three calls, in order.
  if (!engine::Input::GetMouseButton(0)) {  // up this frame, a quick tap included
    input->PointerReleased(at);
    held_ = Held::None;
  }
}
