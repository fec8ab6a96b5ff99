/*
 * Derives a rectangle's size and placement on demand from its anchors, pivot, size delta and
 * stored local position, asking the parent chain for the sizes above it. Setters that alter the
 * shape run through KeepAnchoredPositions, which records the subtree's anchored positions, applies
 * the change and writes them back as new local positions. Only the world rectangle is cached.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Each axis has its own factor and none is clamped, so a pivot outside 0 to 1 extrapolates past
// the anchors.
Vector2 LerpUnclamped(Vector2 a, Vector2 b, Vector2 t) {
  return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

// Lists a parent before its children. The walk ends at a child that is no RectTransform, so
// rectangles below such a child are not recorded.
void Collect(RectTransform& rect, std::vector<std::pair<RectTransform*, Vector2>>& out) {
  out.emplace_back(&rect, rect.AnchoredPosition());
  for (Transform* child : rect.Children())
    if (auto* r = dynamic_cast<RectTransform*>(child)) Collect(*r, out);
}

}  // namespace

template <class F>
void RectTransform::KeepAnchoredPositions(F&& change) {
  // The positions must be saved before the change: they are derived from the anchors, the pivot
  // and the parent's size, so reading them afterwards would give already shifted values.
  std::vector<std::pair<RectTransform*, Vector2>> saved;
  Collect(*this, saved);
  change();
  Changed();
  // Parents come before their children in the list, so each child is placed
  // in its parent's final rectangle.
  for (auto& [rect, anchored] : saved) rect->SetAnchoredPosition(anchored);
}

Rect RectTransform::ParentRect() const {
  if (auto* parent = dynamic_cast<const RectTransform*>(Parent())) return parent->GetRect();
  return {};
}

// With equal anchors the size is sizeDelta alone. Stretched from 0 to 1 in a parent 400 wide, a
// sizeDelta of -20 gives a width of 380, and a pivot of 0.5 puts the left edge at -190.
Rect RectTransform::GetRect() const {
  Vector2 parentSize = ParentRect().size();
  Vector2 size{parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
               parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
  Rect parent = ParentRect();
  // The pivot picks the point between the anchors: with anchors 0.25 and 0.75 and pivot 0, a
  // parent spanning -200 to 200 gives -100.
  Vector2 anchor = LerpUnclamped(anchorMin_, anchorMax_, pivot_);
  return {parent.x + parent.width * anchor.x, parent.y + parent.height * anchor.y};
}

Vector2 RectTransform::AnchoredPosition() const {
  Vector3 local = LocalPosition();
  return Vector2{local.x, local.y} - AnchorReference();
}

Vector2 RectTransform::OffsetMax() const {
  const Vector2 position = AnchoredPosition();
  return {position.x + sizeDelta_.x * (1 - pivot_.x), position.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  Vector2 at = AnchorReference() + p;
  SetLocalPosition({at.x, at.y, LocalPosition().z});
}

Vector3 RectTransform::AnchoredPosition3D() const {
  Vector2 p = AnchoredPosition();
  return {p.x, p.y, LocalPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 p) {
  Vector2 at = AnchorReference() + Vector2{p.x, p.y};
  SetLocalPosition({at.x, at.y, p.z});
}

void RectTransform::SetAnchorMin(Vector2 v) {
  KeepAnchoredPositions([&] { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(Vector2 v) {
  KeepAnchoredPositions([&] { anchorMax_ = v; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  KeepAnchoredPositions([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void RectTransform::SetPivot(Vector2 v) {
  KeepAnchoredPositions([&] { pivot_ = v; });
}

void RectTransform::SetSizeDelta(Vector2 v) {
  if (v == sizeDelta_) return;
  KeepAnchoredPositions([&] { sizeDelta_ = v; });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Vector2 parentSize = ParentRect().size();
  Vector2 delta = sizeDelta_;
  // Solves GetRect's size formula for sizeDelta: a size of 300 in a parent of 400 with anchors
  // half the parent apart needs 300 - 200 = 100.
  if (axis == Axis::Horizontal) delta.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  else delta.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  Rect r = GetRect();
  return {TransformPoint({r.xMin(), r.yMin(), 0}), TransformPoint({r.xMin(), r.yMax(), 0}),
          TransformPoint({r.xMax(), r.yMax(), 0}), TransformPoint({r.xMax(), r.yMin(), 0})};
}

Rect RectTransform::WorldRect() const {
  // Hit tests ask every element each time; the corners are worked out again
  // only after this element or one of its parents changed.
  if (UnchangedSince(worldRectAt_)) return worldRect_;
  auto corners = GetWorldCorners();
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  // Rotation or negative scale can make any corner the outermost one, so all four are compared.
  for (const Vector3& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  worldRect_ = {minX, minY, maxX - minX, maxY - minY};
  worldRectAt_ = Changes();
  return worldRect_;
}

}  // namespace engine
