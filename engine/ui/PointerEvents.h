#pragma once
// Pointer events and the handler interfaces that receive them. A component
// implements a handler to receive that event for its object; an event aimed at
// an object goes to the nearest object up its parents that has a handler of
// that kind, and to every enabled handler on that object.
#include "engine/core/Object.h"

namespace engine {

struct PointerEventData {
  Vector2 position;       // screen pixels, origin bottom-left
  Vector2 pressPosition;  // where the pointer went down
  Vector2 delta;          // movement since the last event
  GameObject* pointerEnter = nullptr;  // the object hit under the pointer
  GameObject* pointerPress = nullptr;  // the object that took the press
  GameObject* pointerDrag = nullptr;   // the object that takes the drag
  bool dragging = false;
  // Cleared when a drag goes to another object than the one pressed: the
  // release is then no click.
  bool eligibleForClick = false;
  int32_t clickCount = 0;
  Vector2 scrollDelta;  // a scroll's movement, in pixels (a mouse wheel's notch is a line of them)
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
struct IScrollHandler {
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& data) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace engine
