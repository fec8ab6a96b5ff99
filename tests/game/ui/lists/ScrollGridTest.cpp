/*
 * Drives the virtualised grid through scrolling, adding, removing, moving and sorting, and checks
 * which indices are shown, on which cells and where. The fixture supplies the scroll view and
 * counts spawned cells, while the fill callback records each index it is handed, so a test can
 * clear that record and see exactly what one operation refilled. Edits are checked twice: right
 * after the call, when indices are already new but cells may still be sliding or hidden, and again
 * once the animation has run out. Shown indices are often sorted before comparison because
 * recycled cells do not keep the list in index order.
 */
#include "game/ui/lists/ScrollGrid.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "ScrollFixture.h"

namespace {

using engine::LogLevel;
using engine::RectTransform;
using engine::Vector2;

// Cells of 100 x 50 in 4 columns, no spacing or padding, so element i sits at
// (50 + 100 * (i % 4), -25 - 50 * (i / 4)).
class ScrollGridTest : public testing_support::ScrollTest {
 protected:
  // Settings are assigned before Initialize, which creates the cells and does the first layout.
  // `pool` is the number of cells made up front, and `toShow` is how many indices to show before
  // and after the centre one.
  ScrollGrid* Make(int32_t elements, int32_t pool, ShowRange toShow, engine::RectOffset padding = {}) {
    grid = view->AddComponent<ScrollGrid>();
    grid->_padding = padding;
    grid->_scrollRect = scroll;
    grid->_content = content;
    grid->_preWarm = pool;
    grid->_toShow = toShow;
    grid->_cellSize = {100, 50};
    grid->_constraint = GridConstraint::FixedColumnCount;
    grid->_constraintCount = 4;
    grid->Initialize(
        elements, [this](engine::Transform& parent) { return &Rect(&SpawnView(parent)->GetGameObject()); },
        [this](RectTransform& cell, int32_t index) {
          // Remembers the last index each cell was filled for. Entries are not removed when a cell
          // is hidden, so they only mean something for cells currently shown.
          shownIn[&cell] = index;
          filled.push_back(index);
        });
    return grid;
  }
  // Works out the expected place independently of the grid's own code. It holds only without
  // padding or spacing.
  static Vector2 At(int32_t i) { return {50.0f + 100.0f * static_cast<float>(i % 4), -25.0f - 50.0f * static_cast<float>(i / 4)}; }

  std::vector<int32_t> ShownIndices() const {
    std::vector<int32_t> out;
    for (const ScrollElement& e : grid->ScrollElements()) out.push_back(e.Index);
    return out;
  }
  static std::vector<int32_t> Range(int32_t first, int32_t last) {
    std::vector<int32_t> out;
    for (int32_t i = first; i <= last; ++i) out.push_back(i);
    return out;
  }
  // Every shown cell is active, filled for its index and placed on it; every
  // pooled one is inactive.
  void ExpectConsistent() {
    for (const ScrollElement& e : grid->ScrollElements()) {
      ASSERT_TRUE(e.Rect);
      EXPECT_TRUE(e.Rect->GetGameObject().ActiveSelf()) << e.Index;
      EXPECT_EQ(shownIn[e.Rect.Get()], e.Index);
      EXPECT_EQ(e.Rect->AnchoredPosition(), grid->GetPosition(e.Index)) << e.Index;
    }
    for (const auto& cell : grid->HiddenCells()) EXPECT_FALSE(cell->GetGameObject().ActiveSelf());
  }

  ScrollGrid* grid = nullptr;
  std::map<RectTransform*, int32_t> shownIn;
};

TEST_F(ScrollGridTest, TenThousandElementsBindOnlyTheWindowAndNeverOutgrowThePool) {
  Make(10000, 25, {10, 13});
  // 2500 full rows plus the one extra row the content always gets.
  EXPECT_EQ(content->GetRect().size(), Vector2(400, 50 * 2501));
  const std::vector<int32_t> first = ShownIndices();
  std::set<int32_t> window(first.begin(), first.end());
  // Down through the whole list and back up part of it, a little at a time
  // and in jumps.
  std::vector<float> positions;
  // One step moves 2500 / 400 = 6.25 rows, or 24 to 28 elements, so the 24-wide window is replaced
  // completely each time. With 25 cells this works only if the old ones are pooled before new ones
  // are taken.
  for (int step = 0; step <= 400; ++step) positions.push_back(1.0f - static_cast<float>(step) / 400);
  for (float p : {0.5f, 0.5001f, 0.25f, 0.9999f, 0.0f, 1.0f}) positions.push_back(p);
  for (float p : positions) {
    filled.clear();
    ScrollTo(p);
    // Read back from the scroll view, because its float position can differ slightly from the
    // requested one and the row has to follow the actual value.
    const float v = std::clamp(scroll->VerticalNormalizedPosition(), 0.0f, 1.0f);
    ASSERT_NEAR(v, std::clamp(p, 0.0f, 1.0f), 1e-4f);
    const int32_t row = engine::Mathf::RoundToInt((1 - v) * 2500.0f);
    const int32_t centre = row * 4 + 2;
    // At the very bottom the row is 2500 and the centre 10002, past the last element. The window
    // is then 9992..9999.
    const std::vector<int32_t> expected = Range(std::max(0, centre - 10), std::min(centre + 13, 9999));
    std::vector<int32_t> shown = ShownIndices();
    std::sort(shown.begin(), shown.end());
    ASSERT_EQ(shown, expected) << p;
    for (int32_t index : filled) {
      // `window` still holds the previous position's indices here; it is replaced only after this
      // check.
      EXPECT_FALSE(window.count(index)) << "only newly visible indices are filled: " << index;
      EXPECT_TRUE(std::binary_search(expected.begin(), expected.end(), index)) << index;
    }
    window = {expected.begin(), expected.end()};
    ExpectConsistent();
  }
  // All the scrolling was served by the 25 cells created up front, and none of them was lost on
  // the way.
  EXPECT_EQ(spawned, 25);
  EXPECT_EQ(grid->ScrollElements().size() + grid->HiddenCells().size(), 25u);
}

TEST_F(ScrollGridTest, EightElementsInFourColumnsEndOnAnEmptyRow) {
  Rect(view).SetSizeDelta({400, 100});  // shorter than the content, so it scrolls
  Make(8, 12, {6, 5});
  EXPECT_EQ(content->GetRect().height, 150) << "3 rows of height, not 2";
  // Row 0 has centre 2, so the window reaches from -4 to 7 and is clipped at 0.
  EXPECT_EQ(ShownIndices(), Range(0, 7));
  ScrollTo(0);
  // Row 2 (the empty one): centre 2 * 4 + 2 = 10, the end clipped to 7.
  EXPECT_EQ(grid->Window(), (IndexWindow{4, 7}));
  std::vector<int32_t> shown = ShownIndices();
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, Range(4, 7));
}

TEST_F(ScrollGridTest, NoElementsShowNoCellInAContentOneCellHigh) {
  Make(0, 6, {2, 2}, {0, 0, 7, 3});
  // One row of 50 plus 7 of top and 3 of bottom padding.
  EXPECT_EQ(content->GetRect().height, 60);
  EXPECT_EQ(grid->Window().last, -1);
  EXPECT_TRUE(grid->ScrollElements().empty());
  EXPECT_TRUE(filled.empty());
}

TEST_F(ScrollGridTest, ScrollingWithinARowChangesNothingAndTheNextRowSwapsOnlyTheDifference) {
  Make(400, 14, {4, 8});  // 100 rows
  ASSERT_EQ(ShownIndices(), Range(0, 10));
  filled.clear();
  ScrollTo(0.996f);  // 0.4 of a row: still row 0
  EXPECT_TRUE(filled.empty());
  // Eleven of the 14 cells are in use, leaving three spare, yet four new indices come in. Cells 0
  // and 1 must be released first or the last index would go without a cell.
  ScrollTo(0.99f);  // row 1: centre 6, window 2..14
  EXPECT_EQ(filled, Range(11, 14));
  std::vector<int32_t> shown = ShownIndices();
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, Range(2, 14));
  ExpectConsistent();
}

TEST_F(ScrollGridTest, RemovingBelowTheWindowRenumbersEveryShownCellAndSlidesIt) {
  Make(400, 14, {4, 8});
  ScrollTo(0.9f);  // row 10: centre 42, window 38..50
  std::map<int32_t, RectTransform*> before;
  for (const ScrollElement& e : grid->ScrollElements()) before[e.Index] = e.Rect.Get();
  filled.clear();

  grid->RemoveElement(3, 0.5f, true);
  EXPECT_EQ(grid->GridSize(), 399);
  // The removed element lies before the window, so the same cells keep their elements and only the
  // numbers drop by one.
  for (auto [index, cell] : before) {
    EXPECT_EQ(grid->IndexOf(cell), index - 1);
    EXPECT_EQ(cell->AnchoredPosition(), At(index)) << "slides from its old place";
  }
  std::vector<int32_t> shown = ShownIndices();
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, Range(37, 49)) << "no cell is added at the end until the next layout";
  Frames(40);
  // 40 frames are about 0.67 s, past the 0.5 s slide. Element 40 becomes 39, for example, and
  // moves from the first column at (50, -525) to the last column of the row above at (350, -475).
  for (auto [index, cell] : before) EXPECT_EQ(cell->AnchoredPosition(), At(index - 1));
}

TEST_F(ScrollGridTest, AddingOutsideTheWindowOnlyChangesTheCount) {
  Make(400, 14, {4, 8});
  filled.clear();
  grid->AddElement(200, 0.3f, true);
  EXPECT_EQ(grid->GridSize(), 401);
  // The height does not change: 400 and 401 elements both have 100 full rows, plus the extra one.
  EXPECT_EQ(content->GetRect().height, 50 * 101);
  EXPECT_EQ(ShownIndices(), Range(0, 10));
  EXPECT_TRUE(filled.empty());
  // The last argument decides whether the count goes up; with false it stays at 401.
  grid->AddElement(250, 0.3f, false);
  EXPECT_EQ(grid->GridSize(), 401);
}

TEST_F(ScrollGridTest, AddingInsideTheWindowShiftsTheRestAndShowsTheNewCellAfterTheAnimation) {
  Make(40, 14, {4, 8});
  grid->AddElement(2, 0.5f, true);
  RectTransform* added = nullptr;
  ASSERT_TRUE(grid->TryGet(2, added));
  // The new element already owns a cell at its final place, but that cell stays hidden while the
  // others make room.
  EXPECT_FALSE(added->GetGameObject().ActiveSelf());
  EXPECT_EQ(added->AnchoredPosition(), At(2));
  RectTransform* third = nullptr;
  ASSERT_TRUE(grid->TryGet(3, third));
  EXPECT_EQ(shownIn[third], 3);
  Frames(20);  // 0.33 s
  EXPECT_FALSE(added->GetGameObject().ActiveSelf());
  // 35 frames in total, about 0.58 s, so the 0.5 s animation is over.
  Frames(15);
  EXPECT_TRUE(added->GetGameObject().ActiveSelf());
  EXPECT_EQ(third->AnchoredPosition(), At(3));
}

TEST_F(ScrollGridTest, MovingAnElementToItsOwnIndexBlinksItsCell) {
  Make(40, 14, {4, 8});
  RectTransform* cell = nullptr;
  ASSERT_TRUE(grid->TryGet(5, cell));
  filled.clear();
  // Nothing needs renumbering when source and target are equal, so exactly one fill is expected
  // and the same cell returns afterwards.
  grid->RemoveAndAddElement(5, 5, 0.5f);
  EXPECT_EQ(filled, (std::vector<int32_t>{5}));
  EXPECT_FALSE(cell->GetGameObject().ActiveSelf());
  Frames(35);
  EXPECT_TRUE(cell->GetGameObject().ActiveSelf());
  EXPECT_EQ(ShownIndices(), Range(0, 10));
}

TEST_F(ScrollGridTest, MovingAnElementDownRenumbersBetweenAndRelaysOutAfterTheAnimation) {
  Make(40, 14, {4, 8});
  RectTransform* moved = nullptr;
  RectTransform* fourth = nullptr;
  ASSERT_TRUE(grid->TryGet(1, moved));
  ASSERT_TRUE(grid->TryGet(4, fourth));
  grid->RemoveAndAddElement(1, 5, 0.5f);
  // 2..5 move up one; the element lands on 4 (the index after the removal).
  EXPECT_EQ(grid->IndexOf(fourth), 3);
  RectTransform* landed = nullptr;
  ASSERT_TRUE(grid->TryGet(4, landed));
  EXPECT_FALSE(landed->GetGameObject().ActiveSelf());
  EXPECT_FALSE(moved->GetGameObject().ActiveSelf());
  Frames(35);
  EXPECT_TRUE(landed->GetGameObject().ActiveSelf());
  std::vector<int32_t> shown = ShownIndices();
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, Range(0, 10));
  // Only valid once the animation is done, since until then the landing cell is assigned but
  // inactive.
  ExpectConsistent();
}

TEST_F(ScrollGridTest, SortRunsItsThreePassesAndRelaysOutAfterTheAnimation) {
  Make(40, 14, {4, 8});  // window 0..10
  std::map<int32_t, RectTransform*> cellOf;
  for (const ScrollElement& e : grid->ScrollElements()) cellOf[e.Index] = e.Rect.Get();
  const int32_t cellsBefore = content->GetTransform().ChildCount();
  // Each pair is the old index followed by the new one.
  std::vector<SortElement> sort{
      {2, 9}, {9, 2},      // both stay in the window
      {7, 30}, {30, 7},    // 7 leaves, 30 enters
      {25, 1}, {1, 25},    // 25 enters, 1 leaves
      {35, 36}, {36, 35},  // both outside: ignored and kept
  };
  // Traced through the passes: the leavers fill 25 and 30 on their temporary cells, the stayers
  // fill 2 and 9, and the entrants fill 7 and 1.
  filled.clear();
  grid->Sort(sort, 0.5f);
  // Handled pairs are taken out of the caller's vector, so what remains is what the grid did not
  // show.
  EXPECT_EQ(sort, (std::vector<SortElement>{{35, 36}, {36, 35}}));
  // Leavers (last to first), then the cells that stay (last to first), then the entering (first to last).
  EXPECT_EQ(filled, (std::vector<int32_t>{25, 30, 2, 9, 7, 1}));
  EXPECT_EQ(grid->IndexOf(cellOf[2]), 9);
  EXPECT_EQ(grid->IndexOf(cellOf[9]), 2);
  // 14 cells with 11 shown leave three spare, enough for the two entrants, so the cell just
  // released is not needed again.
  EXPECT_FALSE(cellOf[7]->GetGameObject().ActiveSelf()) << "a leaving cell goes back to the pool";
  EXPECT_EQ(content->GetTransform().ChildCount(), cellsBefore + 2) << "leavers slide out on temporary cells";
  RectTransform* entering = nullptr;
  ASSERT_TRUE(grid->TryGet(1, entering));
  EXPECT_EQ(entering->AnchoredPosition(), At(25)) << "slides in from its old place";
  EXPECT_TRUE(entering->GetGameObject().ActiveSelf());

  Frames(35);
  EXPECT_EQ(cellOf[2]->AnchoredPosition(), At(9));
  EXPECT_EQ(entering->AnchoredPosition(), At(1));
  EXPECT_EQ(content->GetTransform().ChildCount(), cellsBefore) << "the temporary cells are destroyed";
  std::vector<int32_t> shown = ShownIndices();
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, Range(0, 10));
  ExpectConsistent();
}

TEST_F(ScrollGridTest, BadInputIsLoggedAndIgnored) {
  Make(-5, 6, {2, 2});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "element count -5 is negative; using 0"));
  // The grid starts empty after the bad count, so it is given ten valid elements as a baseline
  // that the rejected calls must leave untouched.
  grid->SetSize(10);
  grid->Rebuild();
  const std::vector<int32_t> shown = ShownIndices();
  log.Clear();

  grid->SetSize(-1);
  grid->DecreaseGridSize(11);
  grid->RemoveElement(10, 0.1f, true);
  grid->RemoveElement(-1, 0.1f, true);
  grid->AddElement(12, 0.1f, true);
  grid->RemoveAndAddElement(0, 99, 0.1f);
  std::vector<SortElement> sort{{0, -3}, {50, 1}};
  grid->Sort(sort, 0.1f);
  // One error for each of the six single calls and one for each of the two bad sort pairs.
  EXPECT_EQ(log.Count(LogLevel::Error), 8u);
  EXPECT_EQ(grid->GridSize(), 10);
  EXPECT_EQ(ShownIndices(), shown);
  // Rejected pairs stay in the vector, unlike handled ones.
  EXPECT_EQ(sort.size(), 2u);
  Frames(10);
  ExpectConsistent();
}

TEST_F(ScrollGridTest, NegativeOrNaNSettingsAreLoggedAndReplaced) {
  grid = view->AddComponent<ScrollGrid>();
  grid->_scrollRect = scroll;
  grid->_content = content;
  grid->_preWarm = -4;
  grid->_toShow = {-2, 3};
  grid->_cellSize = {std::numeric_limits<float>::quiet_NaN(), 50};
  grid->_constraintCount = 0;
  grid->Initialize(
      20, [this](engine::Transform& parent) { return &Rect(&SpawnView(parent)->GetGameObject()); },
      [](RectTransform&, int32_t) {});
  // One error each for the pool size, the range to show, the NaN cell width and the column count
  // of zero.
  EXPECT_EQ(log.Count(LogLevel::Error), 4u);
  EXPECT_EQ(spawned, 0);
  EXPECT_EQ(content->GetRect().size(), Vector2(0, 50 * 21)) << "one column of zero width";
  // The window itself is not empty, but the pool size was replaced by 0, so there is no cell to
  // put in it.
  EXPECT_TRUE(grid->ScrollElements().empty());
}

TEST_F(ScrollGridTest, ACallBeforeInitializeIsLoggedAndIgnored) {
  grid = view->AddComponent<ScrollGrid>();
  grid->Rebuild();
  grid->RemoveElement(0, 0, true);
  // Both calls return after logging; neither needs the callbacks that Initialize would have
  // supplied.
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ScrollGrid::Rebuild before Initialize"));
}

}  // namespace
