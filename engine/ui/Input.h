#pragma once
// The pointer as the device's touch and mouse state of this frame, read by
// code that polls input every frame instead of receiving pointer events. It is
// fed by the same queued pointer events the event system delivers, in the
// frame's input step, so a tap injected by a test or made by hand in the
// window reads the same way. There is one pointer: touch 0, mouse button 0.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine::Input {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  Vector2 position;
  // Began whenever the pointer went down this frame, even when it also came
  // up in this frame (a quick tap); else Ended, Moved or Stationary.
  TouchPhase phase = TouchPhase::Stationary;
};

// 1 while the pointer is down and in the frame it comes up; else 0.
int32_t touchCount();
Touch GetTouch(int32_t index);
bool GetMouseButton(int32_t button);
bool GetMouseButtonDown(int32_t button);
bool GetMouseButtonUp(int32_t button);
Vector2 mousePosition();

// The device's back button (a phone's back key, Escape on a desktop), pressed
// since the last input step. One press is meant for one receiver: the first
// that takes it with TakeBackButton gets true, and later askers in the same
// frame get false.
bool GetBackButtonDown();
bool TakeBackButton();

// A keyboard key by its character ('a', '1'), pressed since the last input
// step; desktop test benches read it.
bool GetKeyDown(char key);

namespace detail {
// The input step: what the last frame's events said is over.
void BeginFrame();
void Down(Vector2 position);
void Move(Vector2 position);
void Up(Vector2 position);
void Back();
void Key(char key);
}  // namespace detail

}  // namespace engine::Input
