#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {

class RectTransformTest : public testing_support::UiTest {};

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST_F(RectTransformTest, RootCanvasCoversTheScreenCentredOnIt) {
  auto corners = Root().GetWorldCorners();
  ExpectNear(corners[0], {0, 0});
  ExpectNear(corners[1], {0, 2000});
  ExpectNear(corners[2], {1000, 2000});
  ExpectNear(corners[3], {1000, 0});
}

TEST_F(RectTransformTest, AnchorsPivotAndAnchoredPositionPlaceTheRectangle) {
  struct Case {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    Rect world;
    Vector2 offsetMax;  // the upper-right corner from the upper-right anchor
  };
  const Case cases[] = {
      // centred anchor and pivot: the anchored position is the offset from the centre
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {460, 995, 100, 50}, {60, 45}},
      // bottom-left anchor, bottom-left pivot
      {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20, 100, 50}, {110, 70}},
      // top-right anchor, top-right pivot: negative offsets go inwards
      {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {890, 1930, 100, 50}, {-10, -20}},
      // stretched across the width: the size delta shrinks it by 40
      {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-40, 50}, {0, 0}, {20, 975, 960, 50}, {-20, 25}},
  };
  for (const Case& c : cases) {
    GameObject* go = Box("r", &Root(), {}, {});
    auto& rect = RectOf(go);
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetSizeDelta(c.sizeDelta);
    rect.SetAnchoredPosition(c.anchored);
    Rect world = rect.WorldRect();
    EXPECT_NEAR(world.x, c.world.x, 1e-3f);
    EXPECT_NEAR(world.y, c.world.y, 1e-3f);
    EXPECT_NEAR(world.width, c.world.width, 1e-3f);
    EXPECT_NEAR(world.height, c.world.height, 1e-3f);
    EXPECT_NEAR(rect.AnchoredPosition().x, c.anchored.x, 1e-3f);
    EXPECT_NEAR(rect.AnchoredPosition().y, c.anchored.y, 1e-3f);
    EXPECT_NEAR(rect.OffsetMax().x, c.offsetMax.x, 1e-3f);
    EXPECT_NEAR(rect.OffsetMax().y, c.offsetMax.y, 1e-3f);
  }
}

TEST_F(RectTransformTest, ChildrenKeepTheirAnchoredPositionsWhenTheParentResizes) {
  GameObject* panel = Box("panel", &Root(), {}, {400, 400});
  GameObject* child = Box("child", &panel->GetTransform(), {}, {50, 50});
  auto& c = RectOf(child);
  c.SetAnchors({1, 1}, {1, 1});
  c.SetAnchoredPosition({-25, -25});
  RectOf(panel).SetSizeDelta({600, 200});
  EXPECT_EQ(c.AnchoredPosition(), (Vector2{-25, -25}));
  // Top-right corner of the panel is now at (800, 1100): the child sits inside it.
  ExpectNear(c.GetWorldCorners()[2], {800, 1100});
}

TEST_F(RectTransformTest, MovingTheLocalPositionMovesTheAnchoredPosition) {
  auto& rect = RectOf(Box("r", &Root(), {5, 5}, {10, 10}));
  rect.SetLocalPosition(rect.LocalPosition() + Vector3{10, -3, 0});
  EXPECT_EQ(rect.AnchoredPosition(), (Vector2{15, 2}));
}

// A change is seen by the element and everything below it, and by nothing
// else: one moving element keeps every other cached world rectangle.
TEST_F(RectTransformTest, AChangeReachesTheElementAndItsChildrenOnly) {
  GameObject* panel = Box("panel", &Root(), {}, {100, 100});
  GameObject* cell = Box("cell", &panel->GetTransform(), {}, {10, 10});
  GameObject* sibling = Box("sibling", &Root(), {}, {10, 10});
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"local position", [&] { panel->GetTransform().SetLocalPosition({1, 2, 0}); }},
      {"scale", [&] { panel->GetTransform().SetLocalScale({2, 2, 1}); }},
      {"rotation", [&] { panel->GetTransform().SetLocalEulerAngles({0, 0, 10}); }},
      {"size", [&] { RectOf(panel).SetSizeDelta({50, 60}); }},
      {"pivot", [&] { RectOf(panel).SetPivot({0, 0}); }},
      {"parent", [&] { panel->GetTransform().SetParent(&sibling->GetTransform()); }},
  };
  for (const Change& change : changes) {
    uint64_t before = Transform::Changes();
    change.apply();
    EXPECT_FALSE(panel->GetTransform().UnchangedSince(before)) << change.name;
    EXPECT_FALSE(cell->GetTransform().UnchangedSince(before)) << change.name;
    EXPECT_TRUE(Root().UnchangedSince(before)) << change.name;
    EXPECT_TRUE(sibling->GetTransform().UnchangedSince(before)) << change.name;
  }
  // A cached world rectangle follows its parent, and only after a change.
  Rect first = RectOf(cell).WorldRect();
  EXPECT_EQ(RectOf(cell).WorldRect(), first);
  panel->GetTransform().SetLocalPosition(panel->GetTransform().LocalPosition() + Vector3{40, 0, 0});
  EXPECT_FLOAT_EQ(RectOf(cell).WorldRect().x, first.x + 40);
}

TEST_F(RectTransformTest, ScalerMatchesTheReferenceByWidthHeightOrBetween) {
  struct Case {
    float match;
    float factor;
  };
  // Screen 1000 x 2000 against a 500 x 500 reference: width ratio 2, height ratio 4.
  const Case cases[] = {{0, 2}, {1, 4}, {0.5f, 2.828427f}};
  for (const Case& c : cases) {
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {500, 500};
    scaler->matchWidthOrHeight = c.match;
    scaler->Handle();
    EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-4f);
    EXPECT_NEAR(Root().GetRect().width * c.factor, 1000, 1e-2f) << "the canvas still covers the screen";
    Object::Destroy(scaler);
    Frame();
  }
}

}  // namespace
