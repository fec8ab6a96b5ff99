#pragma once
// Board input: a press of the primary pointer picks up the gear under it,
// only in the shop phase, while time runs and no token blocks the board.
// Presses also reach the tap spawners, which launch in a fight. It also
// keeps where the primary pointer is and whether it is down, which a held
// gear follows every frame until the pointer is released.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/kernel/TokenHandler.h"

class GearInputController final : public engine::Behaviour {
 public:
  // Adds a blocking token; true when it was new. An empty token is refused.
  bool BlockInput(const std::string& token);
  // Removes a token; true when it was held.
  bool UnblockInput(const std::string& token);
  bool IsBlocked() const { return !_tokenHandler.IsTokenFree(); }

  // The board input of the running battle scene, or null.
  static GearInputController* Instance();

  // Every press and release of the primary pointer, at its world position,
  // whatever the state and tokens (board pieces that take taps decide).
  engine::Event<engine::Vector2> OnPointerPressed;
  engine::Event<engine::Vector2> OnPointerReleased;

  // The primary pointer went down this frame at a world position.
  void PointerPressed(engine::Vector2 worldPosition);
  void PointerMoved(engine::Vector2 worldPosition) { pointerPosition = worldPosition; }
  void PointerReleased(engine::Vector2 worldPosition);
  bool PointerDown() const { return pointerDown; }
  engine::Vector2 PointerPosition() const { return pointerPosition; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Vector2 pointerPosition;
  bool pointerDown = false;
  TokenHandler _tokenHandler{"GearInputController"};
};
