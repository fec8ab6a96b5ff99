/*
 * Checks how the pool moves cells between its hidden queue and its shown list as a window of
 * indices changes. Five numbered cells start hidden; showing takes from the front of the queue and
 * hiding appends to the back, so the expected orders follow from the sequence of calls. Callbacks
 * record what was placed and deactivated.
 */
#include "game/ui/lists/CellPool.h"

#include <gtest/gtest.h>

namespace {

// Cells are plain numbers here; the lists use rectangles.
class CellPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int cell = 100; cell < 105; ++cell) pool.AddHidden(cell);
  }
  std::vector<int> HiddenCells() const { return {pool.Hidden().begin(), pool.Hidden().end()}; }
  std::vector<std::pair<int, int32_t>> Shown() const {
    std::vector<std::pair<int, int32_t>> out;
    for (auto& e : pool.Showed()) out.emplace_back(e.Rect, e.Index);
    return out;
  }
  void Show(IndexWindow window) {
    pool.ShowWindow(window, [&](int cell, int32_t index) { placed.emplace_back(cell, index); });
  }

  CellPool<int> pool;
  std::vector<std::pair<int, int32_t>> placed;
  std::vector<int> deactivated;
  std::function<void(int)> deactivate = [&](int cell) { deactivated.push_back(cell); };
};

TEST_F(CellPoolTest, ShowingTakesPooledCellsFromTheFrontAndStopsWhenTheyRunOut) {
  Show({3, 10});
  // The window is inclusive, so 3..10 asks for eight cells. The pool has five, which leaves 8, 9
  // and 10 without one.
  EXPECT_EQ(placed, (std::vector<std::pair<int, int32_t>>{{100, 3}, {101, 4}, {102, 5}, {103, 6}, {104, 7}}));
  EXPECT_TRUE(HiddenCells().empty());
  EXPECT_FALSE(pool.IsShowed(8));
}

TEST_F(CellPoolTest, MovingTheWindowPoolsLeaversAtTheBackAndFillsOnlyNewIndices) {
  Show({0, 2});
  placed.clear();
  // Cell 102 already shows index 2 and stays put. That is why it is missing from both the
  // deactivated list and the later placements.
  pool.HideOutside({2, 4}, deactivate);
  EXPECT_EQ(deactivated, (std::vector<int>{100, 101}));
  EXPECT_EQ(HiddenCells(), (std::vector<int>{103, 104, 100, 101}));
  Show({2, 4});
  EXPECT_EQ(placed, (std::vector<std::pair<int, int32_t>>{{103, 3}, {104, 4}}));
  EXPECT_EQ(Shown(), (std::vector<std::pair<int, int32_t>>{{102, 2}, {103, 3}, {104, 4}}));
}

TEST_F(CellPoolTest, AnEmptyWindowPoolsEverything) {
  Show({0, 3});
  // A last index below the first means an empty window. Cell 104 was never shown, so it stays
  // ahead of the four returning cells.
  pool.HideOutside({0, -1}, deactivate);
  EXPECT_TRUE(pool.Showed().empty());
  EXPECT_EQ(HiddenCells(), (std::vector<int>{104, 100, 101, 102, 103}));
}

TEST_F(CellPoolTest, LookupsAnswerMissingElementsWithFalseAndMinusOne) {
  Show({5, 6});
  int cell = 0;
  EXPECT_TRUE(pool.TryGet(6, cell));
  EXPECT_EQ(cell, 101);
  EXPECT_FALSE(pool.TryGet(7, cell));
  EXPECT_EQ(pool.IndexOf(100), 5);
  EXPECT_EQ(pool.IndexOf(104), -1);
  // The result is a position in the shown list, not a cell: index 6 is the second entry, hence 1.
  EXPECT_EQ(CellPool<int>::GetShowedIndex(pool.Showed(), 6), 1);
  EXPECT_EQ(CellPool<int>::GetShowedIndex(pool.Showed(), 4), -1);
}

TEST_F(CellPoolTest, HideAllPoolsInShownOrder) {
  Show({0, 2});
  pool.HideAll(deactivate);
  EXPECT_EQ(deactivated, (std::vector<int>{100, 101, 102}));
  EXPECT_EQ(HiddenCells(), (std::vector<int>{103, 104, 100, 101, 102}));
}

}  // namespace
