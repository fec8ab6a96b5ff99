/*
 * Drives a vertical scroll view by dragging, wheel, velocity and normalised position, and reads
 * the result from the content's anchored y. That y is 0 with the content's top at the view's top
 * and grows to 1200 - 400 = 800 at the bottom. Input goes through EventSystem at screen points
 * around the view's centre, and the tests run frames after it so that the scroll view can clamp,
 * spring back or coast before they look.
 */
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {

// A 400 x 400 vertical scroll view over 1200 units of content, scrolled to the top.
class ScrollRectTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GameObject* view = ImageAt("view", &Root(), {}, {400, 400});
    scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* c = Box("content", &view->GetTransform(), {}, {400, 1200});
    content = &RectOf(c);
    // Anchored to the parent's top edge with a top pivot, so that the anchored y is the distance
    // scrolled.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    // With the anchors stretched across the view, x is added to its width: the 400 given to Box
    // would now make the content 800 wide.
    content->SetSizeDelta({0, 1200});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
  }
  // Press, one move and release without a frame between them; a positive dy pushes the content up,
  // towards its end.
  void Drag(float dy) {
    EventSystem::PointerDown(Screen(0, 0));
    EventSystem::PointerMove(Screen(0, dy));
    EventSystem::PointerUp(Screen(0, dy));
  }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, NormalisedPositionRunsFromTopOneToBottomZero) {
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-5f);
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(content->AnchoredPosition().y, 800, 1e-3f);
  // The position counts from the bottom, so 0.25 leaves three quarters of the range scrolled: 0.75
  // * 800 = 600.
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(content->AnchoredPosition().y, 600, 1e-3f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 1e-5f);
}

TEST_F(ScrollRectTest, ClampedMovementStopsAtTheEdges) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  Drag(-150);  // pull the top of the content down into the view
  Frame();
  EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3f);
  Drag(2000);
  Frames(2);
  EXPECT_NEAR(content->AnchoredPosition().y, 800, 1e-3f);
}

TEST_F(ScrollRectTest, ElasticMovementOverstretchesWithResistanceAndSpringsBack) {
  // With inertia off, what moves the content after the release is the spring and not leftover
  // speed.
  scroll->inertia = false;
  EventSystem::PointerDown(Screen(0, 0));
  EventSystem::PointerMove(Screen(0, -200));
  // Read while the pointer is still down, before the spring can pull the content back.
  Frame();
  float stretched = content->AnchoredPosition().y;
  EXPECT_LT(stretched, 0);
  EXPECT_GT(stretched, -200) << "resistance past the edge";
  EventSystem::PointerUp(Screen(0, -200));
  ASSERT_TRUE(RunUntil([&] { return std::fabs(content->AnchoredPosition().y) < 0.5f; }, 120));
}

TEST_F(ScrollRectTest, InertiaCarriesTheContentOnAndDecays) {
  Frame();  // the first frame has no elapsed time
  scroll->SetVerticalNormalizedPosition(0.5f);
  scroll->SetVelocity({0, 500});
  Frame();
  float first = content->AnchoredPosition().y;
  // Position 0.5 is y = 400, so anything above it was covered by the velocity.
  EXPECT_GT(first, 400);
  // Compared with exact zero: the velocity has to be cut off at the end, not just keep shrinking,
  // and the content must then stand still.
  ASSERT_TRUE(RunUntil([&] { return scroll->Velocity() == Vector2{}; }, 1200));
  float stopped = content->AnchoredPosition().y;
  Frames(3);
  EXPECT_EQ(content->AnchoredPosition().y, stopped);
}

TEST_F(ScrollRectTest, AWheelOverTheViewScrollsItsContentUpToTheEdgesWhenClamped) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  EventSystem::Scroll(Screen(0, 0), {0, -120});  // the wheel down: what lies below comes up
  Frame();
  EXPECT_NEAR(content->AnchoredPosition().y, 120, 1e-3f);
  EventSystem::Scroll(Screen(0, 0), {-50, 0});  // sideways, on a view that only scrolls up and down
  Frame();
  // The sideways delta is applied to the vertical axis with its sign kept: 120 - 50 = 70.
  EXPECT_NEAR(content->AnchoredPosition().y, 70, 1e-3f);
  EventSystem::Scroll(Screen(0, 0), {0, -5000});
  Frame();
  EXPECT_NEAR(content->AnchoredPosition().y, 800, 1e-3f);
  // The view reaches 200 either side of the centre, so 300 misses it; a hit would have sent the
  // content back to 0.
  EventSystem::Scroll(Screen(300, 0), {0, 5000});  // beside the view: nothing
  Frame();
  EXPECT_NEAR(content->AnchoredPosition().y, 800, 1e-3f);
}

TEST_F(ScrollRectTest, ValueChangedReportsTheNewNormalisedPosition) {
  std::vector<float> seen;
  Subscription s = scroll->onValueChanged.Subscribe([&](Vector2 p) { seen.push_back(p.y); });
  Frame();
  // Drops whatever the first frame reported, so the count below belongs to the one change.
  seen.clear();
  scroll->SetVerticalNormalizedPosition(0.5f);
  Frame();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NEAR(seen[0], 0.5f, 1e-5f);
}

}  // namespace
