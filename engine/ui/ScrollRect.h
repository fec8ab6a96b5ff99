#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging, with
// inertia after release. Movement past the content's edges is free
// (unrestricted), springs back (elastic) or is stopped (clamped). The
// normalised position is 0 at the left or bottom end of the content, 1 at the
// right or top end. The content is expected to be a child of the viewport.
#include "engine/event/Event.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // the scroll view's own rectangle when unset
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;        // seconds to spring back, roughly
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  Event<Vector2> onValueChanged;

  Vector2 Velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool Dragging() const { return dragging_; }

  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float HorizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 0); }
  float VerticalNormalizedPosition() const { return NormalizedOnAxis(1); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 1); }

  RectTransform* ViewRect() const;

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  // A wheel moves the content by its delta times `scrollSensitivity`; a
  // vertical-only view takes a sideways wheel as vertical. Clamped movement
  // stops at the edges; elastic movement springs back from past them.
  void OnScroll(PointerEventData& data) override;
  float scrollSensitivity = 1;

 protected:
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  // How far the content must move to sit inside the viewport after moving by `delta`.
  Vector2 CalculateOffset(Vector2 delta) const;
  float NormalizedOnAxis(int axis) const;
  void SetNormalizedOnAxis(float value, int axis);
  void SetContentAnchoredPosition(Vector2 position);
  Vector2 LocalCursor(Vector2 screen) const;

  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStartLocalCursor_;
  Vector2 contentStartPosition_;
  Vector2 prevPosition_;
  Bounds prevViewBounds_, prevContentBounds_;
};

}  // namespace engine
