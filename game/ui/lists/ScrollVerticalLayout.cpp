#include "game/ui/lists/ScrollVerticalLayout.h"

#include <algorithm>
#include <cmath>

using engine::RectTransform;
using engine::Vector2;

void ScrollVerticalLayout::UpdateContentSize() {
  const float s = static_cast<float>(_size);
  const float width = _cellSize.x + static_cast<float>(_padding.horizontal());
  const float height = _cellSize.y * s + static_cast<float>(_spacing) * std::max(0.0f, s - 1) +
                       static_cast<float>(_padding.vertical());
  _content->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
  _content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
  UpdateStartOffset();
}

// The vertical block counts one cell and one spacing more than the content
// holds, so upper alignment starts at the top padding and lower alignment one
// cell and spacing above it.
void ScrollVerticalLayout::UpdateStartOffset() {
  const float s = static_cast<float>(_size);
  _startOffset = {GetStartOffset(0, _cellSize.x),
                  GetStartOffset(1, _cellSize.y * (s + 1) + static_cast<float>(_spacing) * s)};
}

Vector2 ScrollVerticalLayout::GetPosition(int32_t index) const {
  const int32_t slot = _reverseOrder ? _size - 1 - index : index;
  return {_startOffset.x + _cellSize.x / 2,
          -(_cellSize.y / 2 + _startOffset.y + (_cellSize.y + static_cast<float>(_spacing)) * static_cast<float>(slot))};
}

float ScrollVerticalLayout::GetFillHeightFromBottom(int32_t targetIndex) const {
  const float bottom = GetPosition(_reverseOrder ? 0 : _size - 1).y;
  const int32_t target = targetIndex < 0 ? 0 : std::min(targetIndex, _size - 1);
  return _cellSize.y / 2 + std::fabs(bottom - GetPosition(target).y);
}
