#pragma once
// The transform of a UI element: a rectangle placed relative to its parent's
// rectangle by anchors (fractions of the parent's size), a pivot (fraction of
// its own size) and an anchored position (the pivot's offset from the anchor
// reference point, in the parent's units).
//
// The local position of the underlying Transform is the single source of
// truth for placement; the anchored position is derived from it, so a tween of
// the local position and one of the anchored position stay consistent. When a
// rectangle changes size, its children keep their anchored positions.
#include <array>

#include "engine/core/Object.h"

namespace engine {

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  Vector2 AnchorMin() const { return anchorMin_; }
  Vector2 AnchorMax() const { return anchorMax_; }
  Vector2 Pivot() const { return pivot_; }
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  // Sets the size along one axis keeping the anchors (sizeDelta absorbs it).
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);
  // The upper-right corner's offset from the upper-right anchor.
  Vector2 OffsetMax() const;
  Vector3 AnchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 p);

  // The rectangle in local space: its origin is the pivot.
  Rect GetRect() const;
  // World-space corners: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  // The axis-aligned world rectangle around the corners.
  Rect WorldRect() const;

  // The parent's rectangle, or an empty one at the origin for a root.
  Rect ParentRect() const;

 private:
  Vector2 AnchorReference() const;
  // Runs `change`, then puts every rectangle of this subtree back at the
  // anchored position it had before.
  template <class F>
  void KeepAnchoredPositions(F&& change);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  mutable Rect worldRect_;
  mutable uint64_t worldRectAt_ = 0;  // the Changes() count worldRect_ was made at (0: never)
};

}  // namespace engine
