/*
 * Gathers the children that take part, stores the totals a derived group computes, and turns
 * alignment and offsets into child positions. The horizontal input pass has to come first, because
 * it refills the child list that the later passes use. Totals are kept per axis, index 0 for width
 * and 1 for height.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* LayoutGroup::GetRectTransform() const { return dynamic_cast<RectTransform*>(&GetTransform()); }

void LayoutGroup::SetDirty() {
  if (RectTransform* rect = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  // The list holds plain pointers and stays as it is until the next horizontal pass.
  rectChildren_.clear();
  for (Transform* child : GetTransform().Children()) {
    auto* rect = dynamic_cast<RectTransform*>(child);
    if (!rect || rect->IsDestroyed() || !rect->GetGameObject().ActiveInHierarchy()) continue;
    if (LayoutUtility::IgnoresLayout(*rect)) continue;
    rectChildren_.push_back(rect);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment);
  // The anchors are numbered row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2 gives 1
  // across and 5 / 3 = 1 gives 0.5 down.
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required = requiredSpaceWithoutPadding +
                   static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  float available = axis == 0 ? GetRectTransform()->GetRect().width : GetRectTransform()->GetRect().height;
  // Width 300, content 100 and padding 10 on both sides leave 180; centred, the start is 10 + 90 =
  // 100. Content that is too large makes this negative, and centred or right-aligned content then
  // starts before the padding.
  float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) const {
  float size = axis == 0 ? child.SizeDelta().x : child.SizeDelta().y;
  SetChildAlongAxis(child, axis, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const {
  // Anchored at the top-left corner, so the size delta is the size.
  child.SetAnchors({0, 1}, {0, 1});
  Vector2 sizeDelta = child.SizeDelta();
  Vector2 anchored = child.AnchoredPosition();
  // Only this axis is changed; the other keeps the values its own pass gives it.
  if (axis == 0) {
    sizeDelta.x = size;
    anchored.x = pos + size * child.Pivot().x;
  } else {
    sizeDelta.y = size;
    // Positions count down from the top while y points up: pos 20, size 50 and pivot 0.5 give -45.
    anchored.y = -pos - size * (1 - child.Pivot().y);
  }
  child.SetSizeDelta(sizeDelta);
  child.SetAnchoredPosition(anchored);
}

}  // namespace engine
