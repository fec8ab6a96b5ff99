/*
 * Sizes and places children along one axis at a time, in two steps that must run in order.
 * CalcAlongAxis adds up what the children need and stores the totals in the base class;
 * SetChildrenAlongAxis reads those totals back and divides the rectangle's actual size. Both get
 * each child's sizes from GetChildSizes with the same flags, so the totals match what is handed
 * out. Rows and columns share this code: `axis` and `isVertical` together tell whether a pass runs
 * along the line of children or across it.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
  // An uncontrolled child's current size is both its minimum and preferred size, so a tight group
  // never shrinks its slot.
  if (!controlSize) {
    min = axis == 0 ? child.SizeDelta().x : child.SizeDelta().y;
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Forcing expansion raises a share below 1 to 1; a child that asks for 2 still gets twice as
  // much.
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
  // True across the line: a column's width (true, axis 0) or a row's height (false, axis 1).
  bool alongOtherAxis = isVertical ^ (axis == 1);
  for (RectTransform* child : RectChildren()) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  // The loop added one spacing per child, one more than there are gaps: three children of 50 with
  // spacing 10 sum to 180, and 170 is right.
  if (!alongOtherAxis && !RectChildren().empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  Rect rect = GetRectTransform()->GetRect();
  float size = axis == 0 ? rect.width : rect.height;
  bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float alignment = GetAlignmentOnAxis(axis);
  float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  bool alongOtherAxis = isVertical ^ (axis == 1);

  auto place = [&](RectTransform& child, float pos, float space) {
    if (controlSize) {
      SetChildAlongAxis(child, axis, pos, space);
    } else {
      float own = axis == 0 ? child.SizeDelta().x : child.SizeDelta().y;
      // An own size of 40 in a space of 100, centred (0.5), starts 30 further in.
      SetChildAlongAxis(child, axis, pos + (space - own) * alignment);
    }
  };

  if (alongOtherAxis) {
    float innerSize = size - combinedPadding;
    for (RectTransform* child : RectChildren()) {
      float min, preferred, flexible;
      GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
      // With 200 inside the padding, minimum 50 and preferred 120, a child gets 120, or 200 if
      // flexible. A minimum of 250 stays 250 and overflows. The inner max keeps the upper bound
      // from falling below the lower one, which std::clamp requires.
      float space = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
      place(*child, GetStartOffset(axis, space), space);
    }
    return;
  }

  float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
  float itemFlexibleMultiplier = 0;
  float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0) {
    // With no flexible child to absorb the surplus, the whole block is aligned instead.
    // GetStartOffset adds the padding itself, so it is taken out here.
    if (GetTotalFlexibleSize(axis) == 0) pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - combinedPadding);
    else itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
  }
  float minMaxLerp = 0;
  // Equal totals would divide by zero. Otherwise totals of 100 and 200 in a size of 150 give 0.5,
  // so a child between 20 and 60 gets 40.
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
    minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
  for (RectTransform* child : RectChildren()) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
    // A surplus of 60 over a total flexible of 3 gives 20 per share, so a child with flexible 2
    // gets 40 on top.
    float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
    place(*child, pos, childSize);
    // Advances by the slot, not by the child's own size, which may differ when it is uncontrolled.
    pos += childSize + spacing;
  }
}

}  // namespace engine
