/*
 * Lays children out in equal cells, filling one row before starting the next. constraintCount is
 * the number of columns, taken as at least 1 wherever it is used. The Calculate methods report
 * padding plus cells and gaps as the group's size, and SetCellsAlongAxis places the children on
 * one axis at a time with the same cell size and spacing.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine {

int32_t GridLayoutGroup::CellCount(int axis) const {
  const auto children = static_cast<int32_t>(RectChildren().size());
  const int32_t columns = std::max(1, constraintCount);
  // Rows round up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows. Two children use only 2 of
  // the 3 columns.
  return axis == 0 ? std::min(columns, children) : (children + columns - 1) / columns;
}

float GridLayoutGroup::BlockSize(int axis, int32_t cells) const {
  // Without this an empty group would come out as minus one gap.
  if (cells <= 0) return 0;
  const float cell = axis == 0 ? cellSize.x : cellSize.y;
  const float gap = axis == 0 ? spacing.x : spacing.y;
  // Gaps lie only between cells: 3 cells of 100 with spacing 10 take 320.
  return cell * static_cast<float>(cells) + gap * static_cast<float>(cells - 1);
}

// A full row's width, however few children there are: the group asks for
// the room its rows are laid out for.
void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const float size = static_cast<float>(padding.horizontal()) + BlockSize(0, std::max(1, constraintCount));
  SetLayoutInputForAxis(size, size, 0, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const float size = static_cast<float>(padding.vertical()) + BlockSize(1, CellCount(1));
  SetLayoutInputForAxis(size, size, 0, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const int32_t columns = std::max(1, constraintCount);
  const float cell = axis == 0 ? cellSize.x : cellSize.y;
  const float step = cell + (axis == 0 ? spacing.x : spacing.y);
  // Aligns the columns in use, not constraintCount, so a single short row is placed by its own
  // width.
  const float start = GetStartOffset(axis, BlockSize(axis, CellCount(axis)));
  const std::vector<RectTransform*>& children = RectChildren();
  for (size_t i = 0; i < children.size(); ++i) {
    const auto index = static_cast<int32_t>(i);
    // With 3 columns, child 7 goes to column 1 of row 2, all counted from zero.
    const int32_t place = axis == 0 ? index % columns : index / columns;
    SetChildAlongAxis(*children[i], axis, start + step * static_cast<float>(place), cell);
  }
}

}  // namespace engine
