/*
 * Runs the group's children through ClampedWidths in two passes: one reports the group's own width
 * needs, the other solves and places each child in the width the group received. Both use the same
 * child filter and settings, so totals and final widths obey the same limits. The input pass has
 * to come first, because its base call gathers the children.
 */
#include "game/ui/lists/ClampedSizeHorizontalLayout.h"

#include "engine/ui/RectTransform.h"

using engine::RectTransform;

ClampedWidthSettings ClampedSizeHorizontalLayout::Settings() const {
  return {globalMinChildWidth, globalMaxChildWidth, redistributeExtra, childForceExpandWidth};
}

std::vector<RectTransform*> ClampedSizeHorizontalLayout::LiveChildren() const {
  std::vector<RectTransform*> live;
  for (RectTransform* child : RectChildren())
    if (child && !child->IsDestroyed()) live.push_back(child);
  return live;
}

std::vector<ClampedWidths::Child> ClampedSizeHorizontalLayout::Widths(const std::vector<RectTransform*>& children) {
  std::vector<ClampedWidths::Child> widths;
  for (RectTransform* child : children) {
    widths.push_back({engine::LayoutUtility::GetMinSize(*child, 0), engine::LayoutUtility::GetPreferredSize(*child, 0),
                      engine::LayoutUtility::GetFlexibleSize(*child, 0)});
  }
  return widths;
}

void ClampedSizeHorizontalLayout::CalculateLayoutInputHorizontal() {
  HorizontalLayoutGroup::CalculateLayoutInputHorizontal();  // gathers the children; its totals are replaced
  const ClampedWidths::Totals totals = ClampedWidths::Inputs(
      Widths(LiveChildren()), static_cast<float>(padding.horizontal()), spacing, Settings());
  SetLayoutInputForAxis(totals.min, totals.preferred, totals.flexible, 0);
}

void ClampedSizeHorizontalLayout::DoLayoutHorizontal() {
  const std::vector<RectTransform*> children = LiveChildren();
  if (children.empty()) return;
  const float available = GetRectTransform()->GetRect().width - static_cast<float>(padding.horizontal());
  const std::vector<float> widths = ClampedWidths::Solve(Widths(children), available, spacing, Settings());
  // One gap fewer than children; the early return above keeps the unsigned count from wrapping at
  // zero.
  float used = spacing * static_cast<float>(children.size() - 1);
  for (float w : widths) used += w;
  // Capped children can leave width unused, so the start depends on the whole row: widths 100 and
  // 50 with spacing 10 use 160, and the second child starts 110 after the first.
  float x = GetStartOffset(0, used);
  for (size_t i = 0; i < children.size(); ++i) {
    SetChildAlongAxis(*children[i], 0, x, widths[i]);
    x += widths[i] + spacing;
  }
}
