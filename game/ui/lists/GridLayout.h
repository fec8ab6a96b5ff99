#pragma once
// The geometry of the virtualised scroll grid: content size, the first cell's
// offset, each element's cell centre, and the window of element indices shown
// for a scroll position. Positions are relative to the content's top-left
// corner in layout units; y grows downwards as negative values.
//
// rows = elements div columns; the content always holds rows + 1 rows, so a
// count that is an exact multiple of the column count ends on an empty row.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "game/ui/lists/Alignment.h"

enum class GridConstraint : int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

// Element indices, both ends inclusive; empty when last < first.
struct IndexWindow {
  int32_t first = 0;
  int32_t last = -1;
  bool Contains(int32_t index) const { return index >= first && index <= last; }
  bool operator==(const IndexWindow&) const = default;
};

// Indices shown before (x) and after (y) the centre of the window.
struct ShowRange {
  int32_t x = 0, y = 0;
};

class GridLayout {
 public:
  // Settings, authored with the screen.
  engine::RectOffset _padding;
  engine::TextAnchor _childAlignement = engine::TextAnchor::UpperLeft;
  engine::Vector2 _cellSize;
  engine::Vector2 _spacing;
  GridConstraint _constraint = GridConstraint::Flexible;
  // Columns (rows for FixedRowCount), called n; at least 1.
  int32_t _constraintCount = 1;

  // Replaces settings that cannot be laid out (NaN or negative sizes, a count
  // below 1, an unknown anchor) by safe values, logging each under `owner`.
  void ValidateLayout(const std::string& owner);

  int32_t Rows(int32_t gridSize) const { return gridSize / _constraintCount; }
  engine::Vector2 ContentSize(int32_t gridSize) const;
  engine::Vector2 StartOffset(engine::Vector2 contentSize, int32_t gridSize) const;
  // The centre of element `index`'s cell, always with n columns.
  engine::Vector2 CellPosition(engine::Vector2 startOffset, int32_t index) const;
  // The row the window centres on for a vertical normalised scroll position
  // (1 at the top): round half to even of (1 - position) x rows.
  int32_t RowAt(float verticalNormalizedPosition, int32_t gridSize) const;
  IndexWindow WindowAt(int32_t row, int32_t gridSize, ShowRange toShow) const;
};
