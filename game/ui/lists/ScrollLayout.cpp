/*
 * Maps a scroll position to a window of element indices, and the alignment settings to a start
 * offset, for lists with one cell per index. The typed Initialize ends in InitializeUntyped, which
 * runs the setting checks before InitializeList, because that call already sizes the content and
 * lays out cells from those settings.
 */
#include "game/ui/lists/ScrollLayout.h"

#include <algorithm>
#include <cmath>

#include "game/ui/lists/LayoutChecks.h"

using engine::RectTransform;

void ScrollLayout::InitializeUntyped(int32_t size, SpawnCell spawn, SetCell set) {
  LayoutChecks::Anchor(_childAlignement, GetName());
  LayoutChecks::Size(_cellSize, "cell size", GetName());
  LayoutChecks::NonNegative(_spacing, "spacing", GetName());
  // Without a scroll view the content is null, which InitializeList logs and rejects.
  RectTransform* content = _scrollRect ? _scrollRect->content.Get() : nullptr;
  InitializeList(content, size, std::move(spawn), std::move(set));
}

float ScrollLayout::GetAlignmentOnAxis(int axis) const {
  return axis == 0 ? Alignment::HorizontalFactor(_childAlignement) : Alignment::VerticalFactor(_childAlignement);
}

float ScrollLayout::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const engine::Rect rect = _content ? _content->GetRect() : engine::Rect{};
  const bool horizontal = axis == 0;
  return Alignment::AlignOffset(horizontal ? rect.width : rect.height,
                                static_cast<float>(horizontal ? _padding.horizontal() : _padding.vertical()),
                                requiredSpaceWithoutPadding, GetAlignmentOnAxis(axis),
                                static_cast<float>(horizontal ? _padding.left : _padding.top));
}

// With 11 elements in normal order, position 0.75 becomes 0.25, and 0.25 * 10 = 2.5 rounds to
// index 2.
int32_t ScrollLayout::CentreAt(float verticalNormalizedPosition) const {
  float p = std::isnan(verticalNormalizedPosition) ? 1.0f : verticalNormalizedPosition;  // NaN: the top
  if (!_reverseOrder) p = 1 - p;
  return engine::Mathf::RoundToInt(std::clamp(p, 0.0f, 1.0f) * static_cast<float>(_size - 1));
}

// Ten elements, centre 8 and _toShow (2, 3) give 6..9, cut at the last index. An empty list gives
// 0..-1, a window without indices.
IndexWindow ScrollLayout::WindowAround(int32_t index) const {
  return {std::max(0, index - _toShow.x), std::min(index + _toShow.y, _size - 1)};
}
