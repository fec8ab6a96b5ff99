#pragma once
// A layout group that places its children in cells of one size, `spacing`
// apart, row after row from the top left, `constraintCount` to a row. The
// block of cells is aligned inside the padded rectangle by `childAlignment`,
// and its size is what the group reports: a content size fitter on a scroll
// view's content makes the content as tall as its rows, so every row scrolls
// into view.
#include <cstdint>

#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
 public:
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  int32_t constraintCount = 1;  // cells to a row; below 1 reads as 1

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

 private:
  // Cells along the axis: the columns of a row (0), the rows (1).
  int32_t CellCount(int axis) const;
  // The block of `cells` cells along the axis, padding excluded.
  float BlockSize(int axis, int32_t cells) const;
  void SetCellsAlongAxis(int axis);
};

}  // namespace engine
