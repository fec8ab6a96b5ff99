/*
 * Checks pointer and scrolling helpers on a live UI: clicks versus drags, the press animation of a
 * button, and scrolling a ScrollRect to a target row. The first fixture feeds raw pointer events
 * to the EventSystem and advances frames to let their effects play out. The second builds a tall
 * list whose rows have round positions, so that expected scroll positions follow by simple
 * division. Its completion counter shows whether a callback ran at once or after the animation.
 */
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFixture.h"
#include "game/ui/screens/ButtonAnimation.h"
#include "game/ui/screens/ScrollRectExtensions.h"

using namespace engine;

namespace {

class PointerUtilitiesTest : public testing_support::UiTest {
 protected:
  void Drag(Vector2 from, Vector2 to) {
    EventSystem::PointerDown(from);
    EventSystem::PointerMove(to);
    EventSystem::PointerUp(to);
    Frame();
  }
};

TEST_F(PointerUtilitiesTest, AClickableIgnoresTheClickThatEndsADrag) {
  GameObject* go = ImageAt("clickable", &Root(), {}, {300, 300});
  auto* clickable = go->AddComponent<Clickable>();
  auto* listener = go->AddComponent<UIDragListener>();
  int clicks = 0, drags = 0;
  Subscription c = clickable->onClick.Subscribe([&] { ++clicks; });
  Subscription d = listener->OnDragEvent.Subscribe([&](PointerEventData&) { ++drags; });
  // The drag ends 80 from the centre, still inside the 300-wide image, so the click is dropped
  // because of the drag and not because the pointer left the object.
  Drag(Screen(0, 0), Screen(80, 0));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(drags, 1);
  EventSystem::Tap(Screen(0, 0));
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerUtilitiesTest, AButtonAnimationOnlyMovesWhileTheButtonIsInteractable) {
  GameObject* go = ImageAt("button", &Root(), {}, {200, 200});
  auto* button = go->AddComponent<Button>();
  auto* animation = go->AddComponent<ButtonAnimation>();
  animation->_button = button;
  GameObject* extra = Box("extra", &Root(), {300, 0}, {10, 10});
  // The null entry checks that a gap in the list does not stop the other objects from being
  // animated.
  animation->_additionalObjects = {extra, nullptr};
  button->SetInteractable(false);
  EventSystem::PointerDown(Screen(0, 0));
  Frames(10);
  EXPECT_EQ(go->GetTransform().LocalScale(), Vector3::one());
  button->SetInteractable(true);
  // Ends the press begun while the button was disabled, so that the next PointerDown is a new
  // press.
  EventSystem::PointerUp(Screen(0, 0));
  EventSystem::PointerDown(Screen(0, 0));
  Frames(10);
  EXPECT_NEAR(go->GetTransform().LocalScale().x, 0.9f, 1e-5f);
  EXPECT_NEAR(extra->GetTransform().LocalScale().x, 0.9f, 1e-5f);
  EventSystem::PointerUp(Screen(0, 0));
  Frames(10);
  EXPECT_NEAR(go->GetTransform().LocalScale().x, 1, 1e-5f);
}

// A 400-high viewport over 1200 of content, rows of 100 from the top.
class ScrollToTargetTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GameObject* view = ImageAt("view", &Root(), {}, {400, 400});
    scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    content = &RectOf(Box("content", &view->GetTransform(), {}, {400, 1200}));
    content->SetAnchors({0, 1}, {1, 1});
    // With the pivot and anchors on the top edge, an anchored y of 0 shows the start of the
    // content, and row i sits at -100 * i.
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1200});
    content->SetAnchoredPosition({});
    scroll->content = content;
    for (int i = 0; i < 12; ++i) {
      auto& row = RectOf(Box("row", &content->GetTransform(), {}, {400, 100}));
      row.SetAnchors({0.5f, 1}, {0.5f, 1});
      row.SetPivot({0.5f, 1});
      row.SetAnchoredPosition({0, -100.0f * static_cast<float>(i)});
      rows.push_back(&row);
    }
    Frame();
  }
  bool Scroll(int row, bool center, float offset = 0) {
    // The callback captures the fixture and may run frames later, when the scroll animation ends.
    return ScrollRectExtensions::TryScrollToTarget(*scroll, RectOf(&scroll->GetGameObject()), rows[row],
                                                   [this] { ++completed; }, offset, center);
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  std::vector<RectTransform*> rows;
  int completed = 0;
};

TEST_F(ScrollToTargetTest, AVisibleTargetCompletesAtOnceUnlessCentringIsAsked) {
  // False means that no scroll was started. Rows 0 to 3 are in view at the top, so the callback
  // has already run when the call returns.
  EXPECT_FALSE(Scroll(1, false));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Elastic);
  EXPECT_TRUE(Scroll(1, true));
  // The movement type is switched for the duration of the scroll and must be put back afterwards.
  EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Clamped);
  Frames(20);
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Elastic);
}

TEST_F(ScrollToTargetTest, TheRowPositionMapsToTheNormalisedPosition) {
  // Rows at anchored y 0 .. -1100; the range is 800: y = -800 is the bottom.
  EXPECT_TRUE(Scroll(8, false));
  Frames(20);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4f);
  // Centring row 0 would put the view's top edge 150 above the content, so the position stops at
  // 1.
  EXPECT_TRUE(Scroll(0, true));
  Frames(20);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f);
  // A null target also returns false but does not run the callback, so the counter stays at 2.
  EXPECT_FALSE(ScrollRectExtensions::TryScrollToTarget(*scroll, *content, nullptr, [this] { ++completed; }, 0));
  EXPECT_EQ(completed, 2);
}

TEST_F(ScrollToTargetTest, ContentNoTallerThanTheViewCompletesAtOnce) {
  content->SetSizeDelta({0, 300});
  // Content of 300 in a view of 400 leaves no range to scroll. The result is true here, yet the
  // callback runs without a frame passing.
  EXPECT_TRUE(Scroll(6, false));
  EXPECT_EQ(completed, 1);
}

}  // namespace
