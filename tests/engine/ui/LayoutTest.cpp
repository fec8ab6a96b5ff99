/*
 * Checks how the layout groups and the content size fitter size and place children, on small trees
 * built with the fixture's Box. A test sets up a group, gives it children, lets a layout pass run
 * and compares the resulting rectangles with figures worked out by hand. The pass comes from
 * ForceRebuildLayoutImmediate where the group's arithmetic is the point, and from Frame() where
 * the frame's own pass has to pick up a change or a fitter takes part. Positions are mostly read
 * through FromTopLeft, so the expected numbers count from the group's upper-left corner and
 * include its padding.
 */
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {

class LayoutTest : public testing_support::UiTest {
 protected:
  // The child's rectangle relative to the group's top-left corner (y grows down).
  static Rect FromTopLeft(RectTransform& group, RectTransform& child) {
    // World y grows upwards, so the distance down from the group's top edge is the difference of
    // the two yMax values; subtracting the y fields would compare the bottom edges.
    Rect g = group.WorldRect(), c = child.WorldRect();
    return {c.x - g.x, g.yMax() - c.yMax(), c.width, c.height};
  }
  // The default weight of -1 gives the element no claim to spare width, which is how c in the
  // horizontal test stays at its preferred 100.
  static LayoutElement* Element(GameObject* go, float preferredWidth, float preferredHeight, float flexible = -1) {
    auto* e = go->AddComponent<LayoutElement>();
    e->preferredWidthValue = preferredWidth;
    e->preferredHeightValue = preferredHeight;
    e->flexibleWidthValue = flexible;
    return e;
  }
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenWithPaddingAndSpacing) {
  GameObject* groupObject = Box("group", &Root(), {}, {300, 500});
  auto* group = groupObject->AddComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom: a child gets 300 - 10 - 20 = 270 of width and the first
  // one starts 5 down.
  group->padding = {10, 20, 5, 0};
  group->spacing = 8;
  group->childForceExpandHeight = false;
  GameObject* a = Box("a", &groupObject->GetTransform(), {}, {});
  GameObject* b = Box("b", &groupObject->GetTransform(), {}, {});
  GameObject* hidden = Box("hidden", &groupObject->GetTransform(), {}, {});
  GameObject* ignored = Box("ignored", &groupObject->GetTransform(), {}, {40, 40});
  Element(a, 100, 50);
  Element(b, 100, 70);
  Element(hidden, 100, 1000);
  // Its 1000 would show at once in the preferred height if an inactive child were counted.
  hidden->SetActive(false);
  ignored->AddComponent<LayoutElement>()->ignoreLayout = true;
  LayoutRebuilder::ForceRebuildLayoutImmediate(&RectOf(groupObject));

  auto& g = RectOf(groupObject);
  EXPECT_EQ(FromTopLeft(g, RectOf(a)), (Rect{10, 5, 270, 50})) << "width forced to fill the padded group";
  // b starts below the top padding, a and one spacing: 5 + 50 + 8 = 63.
  EXPECT_EQ(FromTopLeft(g, RectOf(b)), (Rect{10, 63, 270, 70}));
  EXPECT_EQ(RectOf(ignored).SizeDelta(), (Vector2{40, 40}));
  // Two children count, so one spacing does; the hidden and the ignored child add neither height
  // nor a gap.
  EXPECT_EQ(group->preferredHeight(), 5 + 50 + 8 + 70);
}

TEST_F(LayoutTest, HorizontalGroupSharesTheSurplusByFlexibleWeight) {
  GameObject* groupObject = Box("group", &Root(), {}, {400, 100});
  auto* group = groupObject->AddComponent<HorizontalLayoutGroup>();
  // Leaves the sharing of width to the weights alone. Height expansion keeps its default, so the
  // preferred height of 10 still becomes 100 below.
  group->childForceExpandWidth = false;
  GameObject* a = Box("a", &groupObject->GetTransform(), {}, {});
  GameObject* b = Box("b", &groupObject->GetTransform(), {}, {});
  GameObject* c = Box("c", &groupObject->GetTransform(), {}, {});
  Element(a, 100, 10, 1);
  Element(b, 100, 10, 3);
  Element(c, 100, 10);
  LayoutRebuilder::ForceRebuildLayoutImmediate(&RectOf(groupObject));
  auto& g = RectOf(groupObject);
  // 100 of surplus: a gets a quarter, b three quarters, c none.
  EXPECT_EQ(FromTopLeft(g, RectOf(a)), (Rect{0, 0, 125, 100}));
  // 100 preferred + 3/4 of the surplus = 175, which ends at 300, where c begins.
  EXPECT_EQ(FromTopLeft(g, RectOf(b)), (Rect{125, 0, 175, 100}));
  EXPECT_EQ(FromTopLeft(g, RectOf(c)), (Rect{300, 0, 100, 100}));
}

TEST_F(LayoutTest, UncontrolledChildrenKeepTheirSizeAndFollowTheAlignment) {
  GameObject* groupObject = Box("group", &Root(), {}, {400, 100});
  auto* group = groupObject->AddComponent<HorizontalLayoutGroup>();
  // Without control the group only positions: the sizes given to Box must come through unchanged.
  group->childControlWidth = group->childControlHeight = false;
  group->childForceExpandWidth = group->childForceExpandHeight = false;
  group->childAlignment = TextAnchor::MiddleCenter;
  group->spacing = 10;
  GameObject* a = Box("a", &groupObject->GetTransform(), {}, {50, 20});
  GameObject* b = Box("b", &groupObject->GetTransform(), {}, {90, 40});
  LayoutRebuilder::ForceRebuildLayoutImmediate(&RectOf(groupObject));
  auto& g = RectOf(groupObject);
  // 150 wide in all, centred in 400: starts at 125.
  EXPECT_EQ(FromTopLeft(g, RectOf(a)), (Rect{125, 40, 50, 20}));
  // Across, 125 + 50 + 10 of spacing = 185. Each child is centred in the height on its own: (100 -
  // 40) / 2 = 30 here, 40 for the lower a.
  EXPECT_EQ(FromTopLeft(g, RectOf(b)), (Rect{185, 30, 90, 40}));
}

TEST_F(LayoutTest, AMarkedLayoutIsRebuiltInTheNextFrameAndAFitterSizesTheContent) {
  GameObject* content = Box("content", &Root(), {}, {200, 10});
  auto* group = content->AddComponent<VerticalLayoutGroup>();
  group->childForceExpandHeight = false;
  auto* fitter = content->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 3; ++i) Element(Box("row", &content->GetTransform(), {}, {}), 10, 40);
  Frame();
  EXPECT_EQ(RectOf(content).SizeDelta().y, 120);
  // Adding a row only marks the layout, so the height read next is still the one for three rows.
  Element(Box("row", &content->GetTransform(), {}, {}), 10, 40);
  EXPECT_EQ(RectOf(content).SizeDelta().y, 120) << "not before the frame's layout pass";
  Frame();
  EXPECT_EQ(RectOf(content).SizeDelta().y, 160);
  auto& last = RectOf(&content->GetTransform().GetChild(3)->GetGameObject());
  EXPECT_EQ(FromTopLeft(RectOf(content), last), (Rect{0, 120, 200, 40}));
}

// A child made under a group (a cell instantiated into a row) moves the
// group's children just as one moved in from elsewhere does.
TEST_F(LayoutTest, AChildMadeUnderAGroupOrMovedIntoItIsPlacedInTheNextFrame) {
  GameObject* row = Box("row", &Root(), {}, {400, 100});
  auto* group = row->AddComponent<HorizontalLayoutGroup>();
  group->childControlWidth = group->childControlHeight = false;
  group->childForceExpandWidth = group->childForceExpandHeight = false;
  group->spacing = 10;
  Box("first", &row->GetTransform(), {}, {100, 100});
  GameObject* moved = Box("moved", &Root(), {}, {100, 100});
  // Settles the row with one child, so the placements below must come from the changes that follow
  // and not from the group's first layout.
  Frame();
  GameObject* made = Box("made", &row->GetTransform(), {}, {100, 100});
  Frame();
  EXPECT_EQ(FromTopLeft(RectOf(row), RectOf(made)).x, 110);
  moved->GetTransform().SetParent(&row->GetTransform(), false);
  Frame();
  // Two earlier cells, each with its gap: 2 * (100 + 10) = 220.
  EXPECT_EQ(FromTopLeft(RectOf(row), RectOf(moved)).x, 220);
}

// A grid of 3 to a row: its seven cells fill two rows and start a third, the
// block centred in the padded width, and a fitter makes the content as tall
// as the rows (so a scroll view scrolls to the last of them).
TEST_F(LayoutTest, AGridFillsItsRowsFromTheTopLeftAndAFitterSizesTheContentToTheRows) {
  GameObject* content = Box("content", &Root(), {}, {400, 10});
  auto* grid = content->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 20};
  grid->constraintCount = 3;
  grid->padding = {20, 0, 5, 15};
  grid->childAlignment = TextAnchor::UpperCenter;
  content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  // The 30 x 30 must give way to cellSize.
  for (int i = 0; i < 7; ++i) Box("cell", &content->GetTransform(), {}, {30, 30});
  Frame();
  auto& g = RectOf(content);
  // Seven cells at 3 to a row need 3 rows with 2 gaps between them: 5 + 150 + 40 + 15 = 210.
  EXPECT_EQ(g.SizeDelta().y, 5 + 3 * 50 + 2 * 20 + 15);
  EXPECT_EQ(grid->preferredWidth(), 20 + 3 * 100 + 2 * 10);
  // 320 of cells in the 380 left of the padding: 30 either side.
  const Rect expected[] = {{50, 5, 100, 50},  {160, 5, 100, 50},  {270, 5, 100, 50}, {50, 75, 100, 50},
                           {160, 75, 100, 50}, {270, 75, 100, 50}, {50, 145, 100, 50}};
  // Columns step by 110 and rows by 70. The seventh cell is alone in its row yet stands at x 50,
  // because the alignment centres the whole block and not each row.
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(FromTopLeft(g, RectOf(&content->GetTransform().GetChild(i)->GetGameObject())), expected[i]) << i;
}

}  // namespace
