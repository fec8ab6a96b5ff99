/*
 * Computes the grid's geometry from its settings and the element count, holding no scroll state.
 * ValidateLayout has to run first, because the other methods divide by the constraint count. The
 * content rectangle is sized from ContentSize, its size goes into StartOffset, and CellPosition
 * adds that offset to each cell. RowAt and WindowAt turn a scroll position into the range of
 * indices to show.
 */
#include "game/ui/lists/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "game/ui/lists/LayoutChecks.h"

using engine::Vector2;

void GridLayout::ValidateLayout(const std::string& owner) {
  LayoutChecks::Size(_cellSize, "cell size", owner);
  LayoutChecks::Size(_spacing, "spacing", owner);
  if (_constraintCount < 1) {
    engine::Log::Error(owner + ": constraint count " + std::to_string(_constraintCount) +
                       " is below 1; using 1.");
    _constraintCount = 1;
  }
  LayoutChecks::Anchor(_childAlignement, owner);
}

Vector2 GridLayout::ContentSize(int32_t gridSize) const {
  const float n = static_cast<float>(_constraintCount);
  const float horizontalPadding = static_cast<float>(_padding.left + _padding.right);
  const float verticalPadding = static_cast<float>(_padding.top + _padding.bottom);
  if (_constraint == GridConstraint::FixedRowCount) {
    const float cols = static_cast<float>(gridSize / _constraintCount);
    return {_cellSize.x * cols + _spacing.x * std::max(0.0f, cols - 1) + horizontalPadding,
            _cellSize.y * n + _spacing.y * (n - 1) + verticalPadding};
  }
  // Ten elements in 3 columns give rows = 3, so the height covers 4 rows and 3 gaps.
  const float rows = static_cast<float>(Rows(gridSize));
  return {_cellSize.x * n + _spacing.x * (n - 1) + horizontalPadding,
          _cellSize.y * (rows + 1) + _spacing.y * std::max(0.0f, rows) + verticalPadding};
}

Vector2 GridLayout::StartOffset(Vector2 contentSize, int32_t gridSize) const {
  const float n = static_cast<float>(_constraintCount);
  const float rows = static_cast<float>(Rows(gridSize));
  // A block larger than the content gets a negative share: 300 units centred in 200 without
  // padding start at -50.
  return {Alignment::AlignOffset(contentSize.x, static_cast<float>(_padding.left + _padding.right),
                                 _cellSize.x * n + _spacing.x * (n - 1),
                                 Alignment::HorizontalFactor(_childAlignement),
                                 static_cast<float>(_padding.left)),
          Alignment::AlignOffset(contentSize.y, static_cast<float>(_padding.top + _padding.bottom),
                                 _cellSize.y * (rows + 1) + _spacing.y * rows,
                                 Alignment::VerticalFactor(_childAlignement),
                                 static_cast<float>(_padding.top))};
}

Vector2 GridLayout::CellPosition(Vector2 startOffset, int32_t index) const {
  const float column = static_cast<float>(index % _constraintCount);
  const float row = static_cast<float>(index / _constraintCount);
  // With 3 columns, cells of 100 x 50, spacing 10 x 5 and no offset, index 4 is column 1, row 1,
  // centred at (160, -80).
  return {startOffset.x + (_cellSize.x + _spacing.x) * column + _cellSize.x / 2,
          -(startOffset.y + (_cellSize.y + _spacing.y) * row) - _cellSize.y / 2};
}

int32_t GridLayout::RowAt(float verticalNormalizedPosition, int32_t gridSize) const {
  // A NaN position (an empty scroll range) reads as the top.
  const float p = std::isnan(verticalNormalizedPosition)
                      ? 0.0f
                      : std::clamp(1.0f - verticalNormalizedPosition, 0.0f, 1.0f);
  // Runs from 0 to rows inclusive. The NaN case is caught above because clamp would pass NaN on to
  // the integer conversion.
  return engine::Mathf::RoundToInt(p * static_cast<float>(Rows(gridSize)));
}

IndexWindow GridLayout::WindowAt(int32_t row, int32_t gridSize, ShowRange toShow) const {
  // Row 2 of 3 columns centres on index 7; with 4 before and 5 after in a grid of 10, the window
  // is 3 to 9. An empty grid gives a last index below 0, hence an empty window.
  const int32_t centre = row * _constraintCount + _constraintCount / 2;
  return {std::max(0, centre - toShow.x), std::min(centre + toShow.y, gridSize - 1)};
}
