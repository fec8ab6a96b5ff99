/*
 * Keeps one pointer's state, the back button and the pressed keys in a single shared record that
 * the query functions read. BeginFrame must run before a frame's events are fed in through the
 * other `detail` functions, because it clears the one-frame flags. The held flag and the position
 * carry over between frames.
 */
#include "engine/ui/Input.h"

#include <string>
#include <utility>

#include "engine/loop/Player.h"

namespace engine::Input {
namespace {

struct State {
  bool held = false;
  bool wentDown = false;
  bool wentUp = false;
  bool moved = false;
  bool back = false;
  std::string keys;  // pressed since the last input step
  Vector2 position;
};

State& S() {
  // The first call also registers, once, the hook that puts the record back to its defaults.
  static State state;
  static bool hooked = (AddResetHook([] { state = State{}; }), true);
  (void)hooked;
  return state;
}

}  // namespace

int32_t touchCount() {
  const State& s = S();
  // The release frame still counts as a touch, so a poller gets to see Ended.
  return s.held || s.wentUp ? 1 : 0;
}

Touch GetTouch(int32_t index) {
  const State& s = S();
  Touch touch{s.position, TouchPhase::Stationary};
  if (index != 0 || touchCount() == 0) return touch;
  // Tested first, so a press and release within one frame reads as Began.
  if (s.wentDown)
    touch.phase = TouchPhase::Began;
  else if (s.wentUp)
    touch.phase = TouchPhase::Ended;
  else if (s.moved)
    touch.phase = TouchPhase::Moved;
  return touch;
}

bool GetMouseButton(int32_t button) { return button == 0 && S().held; }
bool GetMouseButtonDown(int32_t button) { return button == 0 && S().wentDown; }
bool GetMouseButtonUp(int32_t button) { return button == 0 && S().wentUp; }
Vector2 mousePosition() { return S().position; }
bool GetBackButtonDown() { return S().back; }
bool TakeBackButton() { return std::exchange(S().back, false); }
bool GetKeyDown(char key) { return S().keys.find(key) != std::string::npos; }

namespace detail {

void BeginFrame() {
  State& s = S();
  s.wentDown = s.wentUp = s.moved = s.back = false;
  s.keys.clear();
}
void Down(Vector2 position) {
  State& s = S();
  s.held = s.wentDown = true;
  s.position = position;
}
void Move(Vector2 position) {
  State& s = S();
  // Stays set once the pointer moved, even if a later move brings it back.
  s.moved = s.moved || position != s.position;
  s.position = position;
}
void Up(Vector2 position) {
  State& s = S();
  s.held = false;
  s.wentUp = true;
  s.position = position;
}

void Back() { S().back = true; }
void Key(char key) { S().keys.push_back(key); }

}  // namespace detail
}  // namespace engine::Input
