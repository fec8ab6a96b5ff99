#include "game/ui/lists/GridLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/log/Log.h"

namespace {

using engine::Vector2;

GridLayout Layout(GridConstraint constraint, int32_t n, int32_t anchor = 0) {
  using engine::TextAnchor;
  GridLayout g;
  g._padding = {2, 4, 6, 8};
  g._cellSize = {100, 50};
  g._spacing = {10, 5};
  g._constraint = constraint;
  g._constraintCount = n;
  g._childAlignement = static_cast<TextAnchor>(anchor);
  return g;
}

struct SizeCase {
  const char* name;
  GridConstraint constraint;
  int32_t n;
  int32_t elements;
  Vector2 content;
};

TEST(GridLayoutTest, ContentSizeHoldsOneRowMoreThanTheFullRows) {
  const SizeCase cases[] = {
      // 8 in 4 columns: 2 full rows, 3 rows of height.
      {"exact multiple", GridConstraint::FixedColumnCount, 4, 8, {436, 174}},
      {"flexible counts as columns", GridConstraint::Flexible, 4, 9, {436, 174}},
      {"no element: one cell high", GridConstraint::Flexible, 4, 0, {436, 64}},
      {"one row short of full", GridConstraint::FixedColumnCount, 4, 3, {436, 64}},
      // 7 in 2 rows: 3 columns of width (the odd element adds none).
      {"fixed rows", GridConstraint::FixedRowCount, 2, 7, {326, 119}},
      {"fixed rows, no column", GridConstraint::FixedRowCount, 2, 1, {6, 119}},
  };
  for (const SizeCase& c : cases) {
    EXPECT_EQ(Layout(c.constraint, c.n).ContentSize(c.elements), c.content) << c.name;
  }
}

TEST(GridLayoutTest, StartOffsetAlignsTheBlockInsideTheContent) {
  // Upper left: the padding alone.
  GridLayout upperLeft = Layout(GridConstraint::Flexible, 4, 0);
  EXPECT_EQ(upperLeft.StartOffset(upperLeft.ContentSize(8), 8), Vector2(2, 6));
  // Lower right in a content 40 wider and 20 taller than the block needs.
  GridLayout lowerRight = Layout(GridConstraint::Flexible, 4, 8);
  EXPECT_EQ(lowerRight.StartOffset(Vector2(476, 194), 8), Vector2(42, 26));
  // Middle centre with fixed rows: the block is measured as n = 2 columns of
  // rows + 1 = 4 rows, narrower than the 3 columns of content and taller than
  // its 2 rows, so it is centred with half the difference on each axis.
  GridLayout middle = Layout(GridConstraint::FixedRowCount, 2, 4);
  EXPECT_EQ(middle.StartOffset(middle.ContentSize(7), 7), Vector2(57, -49));
}

TEST(GridLayoutTest, CellPositionIsTheCellCentreBelowTheTopLeftCorner) {
  GridLayout g = Layout(GridConstraint::FixedColumnCount, 4);
  const Vector2 start{2, 6};
  EXPECT_EQ(g.CellPosition(start, 0), Vector2(52, -31));
  EXPECT_EQ(g.CellPosition(start, 5), Vector2(162, -86));
  EXPECT_EQ(g.CellPosition(start, 11), Vector2(382, -141));
  // Fixed rows still place by n columns.
  EXPECT_EQ(Layout(GridConstraint::FixedRowCount, 2).CellPosition(start, 3), Vector2(162, -86));
}

struct WindowCase {
  const char* name;
  int32_t elements;
  float scroll;  // vertical normalised position, 1 at the top
  int32_t row;
  IndexWindow window;
};

TEST(GridLayoutTest, WindowCentresOnTheRowRoundedHalfToEven) {
  const ShowRange toShow{6, 5};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const WindowCase cases[] = {
      {"top", 100, 1, 0, {0, 7}},
      // 8 in 4 columns scrolled down centres on the empty third row: 2*4+2 = 10.
      {"bottom of 8 clips the end", 8, 0, 2, {4, 7}},
      {"2.5 rounds to 2", 20, 0.5f, 2, {4, 15}},
      {"3.5 rounds to 4", 28, 0.5f, 4, {12, 23}},
      {"above the top clamps", 100, 1.5f, 0, {0, 7}},
      {"below the bottom clamps", 100, -3, 25, {96, 99}},
      {"NaN reads as the top", 100, nan, 0, {0, 7}},
      {"no element: empty", 0, 0, 0, {0, -1}},
  };
  GridLayout g = Layout(GridConstraint::FixedColumnCount, 4);
  for (const WindowCase& c : cases) {
    const int32_t row = g.RowAt(c.scroll, c.elements);
    EXPECT_EQ(row, c.row) << c.name;
    EXPECT_EQ(g.WindowAt(row, c.elements, toShow), c.window) << c.name;
  }
}

TEST(GridLayoutTest, ValidationReplacesSettingsThatCannotBeLaidOut) {
  engine::LogCapture log;
  GridLayout g = Layout(GridConstraint::Flexible, 0, 12);
  g._cellSize = {std::numeric_limits<float>::quiet_NaN(), 50};
  g._spacing = {-3, 5};
  g.ValidateLayout("Grid");
  EXPECT_EQ(g._cellSize, Vector2(0, 50));
  EXPECT_EQ(g._spacing, Vector2(0, 5));
  EXPECT_EQ(g._constraintCount, 1);
  EXPECT_EQ(g._childAlignement, engine::TextAnchor::UpperLeft);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 4u);

  log.Clear();
  GridLayout good = Layout(GridConstraint::Flexible, 4, 8);
  good.ValidateLayout("Grid");
  EXPECT_EQ(log.Entries().size(), 0u);
}

}  // namespace
