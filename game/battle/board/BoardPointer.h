#pragma once
// Carries the player's pointer to the board: a press that lands on no UI
// element goes to the board input at its world position (through the battle
// camera), the held pointer moves with it, and the release lets go there. A
// press on a UI element stays the UI's, up to its release. It reads the
// frame's pointer (engine::Input), which the window's mouse and touches feed
// as tests' taps do, so the board takes a drag, and a quick tap, by hand as by test.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

class BoardPointer final : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> camera;

 protected:
  void Update() override;

 private:
  enum class Held { None, Board, Ui };

  Held held_ = Held::None;
};
