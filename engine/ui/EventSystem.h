#pragma once
// Pointer input for the UI. Pointer events (from the device, or injected by
// tests) queue up and are delivered in the frame's input step, one after the
// other, by hit-testing the rectangles of the graphics that take pointer hits,
// topmost first: a later root canvas over an earlier one, and inside a canvas a
// later element of the hierarchy over an earlier one.
//
// A press goes to the press handler above the hit object; moving the pointer
// by the drag threshold starts a drag on the drag handler above the pressed
// object. Releasing sends pointer up to the pressed object, then a click when
// the release is over the same click handler and no drag went elsewhere, then
// the end of the drag.
#include <cstdint>
#include <vector>

#include "engine/ui/PointerEvents.h"

namespace engine::EventSystem {

// Queue pointer events for the next input step.
void PointerDown(Vector2 position);
void PointerMove(Vector2 position);
void PointerUp(Vector2 position);
// Down then up at one place: a tap.
void Tap(Vector2 position);
// A scroll (a mouse wheel) over `position`, to the scroll handler above what is
// hit there; `delta` in pixels, positive up and right.
void Scroll(Vector2 position, Vector2 delta);
// The device's back button, in order with the pointer events: it reads as
// `Input::GetBackButtonDown` in the frame that delivers it.
void Back();
// A keyboard key, read as `Input::GetKeyDown` in the frame that delivers it.
void Key(char key);

// The topmost game object whose graphic takes a hit at the point, or null.
GameObject* Raycast(Vector2 position);
// Every hit object at the point, topmost first.
std::vector<GameObject*> RaycastAll(Vector2 position);

// Pixels the pointer moves before a press becomes a drag (10 by default).
int32_t pixelDragThreshold();
void SetPixelDragThreshold(int32_t pixels);
// The pointer held down at the moment, or null.
const PointerEventData* CurrentPointer();

// Delivers the queued events now (the input step calls this).
void ProcessQueued();

}  // namespace engine::EventSystem
