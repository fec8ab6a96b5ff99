/*
 * Checks where a vertical list places its cells, which indices it shows at a scroll position, and
 * how it handles unusable settings. Most tests build the layout through Make, which applies one
 * fixed geometry, then compare positions, shown indices and the spawn counter with values worked
 * out by hand. The scroll view, the cell callbacks and the log come from the ScrollTest base.
 * Index 0 sits at the top, or at the bottom when the order is reversed.
 */
#include "game/ui/lists/ScrollVerticalLayout.h"

#include <algorithm>
#include <limits>

#include "ScrollFixture.h"

namespace {

using engine::TextAnchor;
using engine::Vector2;
using testing_support::CellView;

class ScrollVerticalLayoutTest : public testing_support::ScrollTest {
 protected:
  // The settings are written before Initialize, which spawns and places cells from them.
  // Neighbouring cells are 100 + 5 = 105 apart, and their centre x is 10 + 380 / 2 = 200.
  ScrollVerticalLayout* Make(int32_t size, bool reverse, TextAnchor anchor = TextAnchor::UpperLeft) {
    layout = view->AddComponent<ScrollVerticalLayout>();
    layout->_scrollRect = scroll;
    layout->_preWarm = 6;
    // Two neighbours on each side of the centre cell, so at most 5 cells show at once and the 6
    // prewarmed ones are enough.
    layout->_toShow = {2, 2};
    layout->_reverseOrder = reverse;
    layout->_padding = {10, 10, 20, 30};
    layout->_spacing = 5;
    layout->_cellSize = {380, 100};
    layout->_childAlignement = anchor;
    layout->Initialize<CellView>(
        size, [this](engine::Transform& parent) { return SpawnView(parent); },
        [this](CellView& cell, int32_t index) { FillView(cell, index); });
    return layout;
  }
  std::vector<int32_t> ShownIndices() const {
    std::vector<int32_t> out;
    for (const ScrollElement& e : layout->ScrollElements()) out.push_back(e.Index);
    // Sorted so that tests compare which cells show, not the order the layout keeps them in.
    std::sort(out.begin(), out.end());
    return out;
  }

  ScrollVerticalLayout* layout = nullptr;
};

TEST_F(ScrollVerticalLayoutTest, StacksCellsFromTheTopAndSizesTheContent) {
  Make(10, false);
  // 10 cells of 100 with 9 gaps of 5, plus 20 + 30 of padding.
  EXPECT_EQ(content->GetRect().size(), Vector2(400, 1095));
  // Top padding of 20 plus half a cell, 50, gives -70. Index 3 is three steps lower: -70 - 3 * 105
  // = -385.
  EXPECT_EQ(layout->GetPosition(0), Vector2(200, -70));
  EXPECT_EQ(layout->GetPosition(3), Vector2(200, -385));
  EXPECT_EQ(ShownIndices(), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(spawned, 6);
}

TEST_F(ScrollVerticalLayoutTest, AlignmentMovesTheStartByOneCellAndSpacing) {
  // Middle: half a cell and spacing above the top padding; lower: a whole one.
  EXPECT_EQ(Make(10, false, TextAnchor::MiddleCenter)->GetPosition(0), Vector2(200, -70 + 52.5f));
}

TEST_F(ScrollVerticalLayoutTest, ReverseOrderPutsElementZeroAtTheBottomAndTheTopShowsTheHighest) {
  Make(10, true);
  // Reversing mirrors the indices but not the scroll start: the view still opens at the top, where
  // index 9 now lies.
  EXPECT_EQ(layout->GetPosition(0), Vector2(200, -70 - 9 * 105));
  EXPECT_EQ(layout->GetPosition(9), Vector2(200, -70));
  EXPECT_EQ(ShownIndices(), (std::vector<int32_t>{7, 8, 9}));
  ScrollTo(0);
  EXPECT_EQ(ShownIndices(), (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(ScrollVerticalLayoutTest, ScrollingRecyclesTheSameCells) {
  Make(50, false);
  for (float p = 1; p >= 0; p -= 0.05f) {
    ScrollTo(p);
    const int32_t centre = engine::Mathf::RoundToInt((1 - std::clamp(p, 0.0f, 1.0f)) * 49);
    // The window is cut off at the ends of the list: centre 0 shows 0..2, 3 cells, while centre 25
    // shows 23..27, 5 cells.
    ASSERT_EQ(layout->ScrollElements().size(),
              static_cast<size_t>(std::min(centre + 2, 49) - std::max(0, centre - 2) + 1));
    for (const ScrollElement& e : layout->ScrollElements()) {
      // A reused cell has to be refilled and moved, so both its stored index and its position are
      // compared with the element it now stands for.
      EXPECT_EQ(e.Rect->GetComponent<CellView>()->index, e.Index);
      EXPECT_EQ(e.Rect->AnchoredPosition(), layout->GetPosition(e.Index));
    }
  }
  EXPECT_EQ(spawned, 6);
}

TEST_F(ScrollVerticalLayoutTest, AnEmptyLayoutShowsNoCell) {
  Make(0, false);
  EXPECT_TRUE(layout->ScrollElements().empty());
  EXPECT_TRUE(filled.empty());
  // Prewarming doesn't depend on the element count: all 6 cells exist and wait hidden.
  EXPECT_EQ(layout->HiddenCells().size(), 6u);
}

TEST_F(ScrollVerticalLayoutTest, FillHeightFromBottomClampsTheTargetToTheEnds) {
  for (bool reverse : {false, true}) {
    // Removes the layout of the previous pass from the shared view. On the first pass the pointer
    // is still null.
    engine::Object::Destroy(layout);
    Make(10, reverse);
    const int32_t bottom = reverse ? 0 : 9;
    const int32_t top = reverse ? 9 : 0;
    EXPECT_EQ(layout->GetFillHeightFromBottom(bottom), 50) << reverse;
    EXPECT_EQ(layout->GetFillHeightFromBottom(top), 50 + 9 * 105) << reverse;
    // Out-of-range targets clamp by index, not by height, so -4 means element 0 even when that one
    // is at the bottom.
    EXPECT_EQ(layout->GetFillHeightFromBottom(-4), layout->GetFillHeightFromBottom(0)) << reverse;
    EXPECT_EQ(layout->GetFillHeightFromBottom(99), layout->GetFillHeightFromBottom(9)) << reverse;
  }
}

TEST_F(ScrollVerticalLayoutTest, BadInputIsLoggedAndIgnored) {
  Make(-3, false);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "element count -3 is negative"));
  EXPECT_TRUE(layout->ScrollElements().empty());
  layout->SetSize(-1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SetSize element count -1 is negative; ignored."));
  // The rejected counts must leave the layout usable, so a valid count still takes effect
  // afterwards.
  layout->SetSize(4);
  layout->Rebuild();
  EXPECT_EQ(ShownIndices(), (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(ScrollVerticalLayoutTest, SettingsThatCannotBeLaidOutAreLoggedAndReplaced) {
  layout = view->AddComponent<ScrollVerticalLayout>();
  layout->_scrollRect = scroll;
  layout->_preWarm = 4;
  // NaN makes ordered comparisons false, so a plain "below zero" test would let it through.
  layout->_cellSize = {380, std::numeric_limits<float>::quiet_NaN()};
  layout->_spacing = -10;
  layout->_childAlignement = static_cast<TextAnchor>(9);
  layout->Initialize<CellView>(
      3, [this](engine::Transform& parent) { return SpawnView(parent); }, [](CellView&, int32_t) {});
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
  // The valid width survives while the height falls back to 0: three cells of 0 with gaps of 0 add
  // up to 0.
  EXPECT_EQ(content->GetRect().size(), Vector2(380, 0));
  EXPECT_EQ(layout->GetPosition(2), Vector2(190, 0));
}

}  // namespace
