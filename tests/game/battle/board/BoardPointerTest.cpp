// The player's pointer reaches the board through the battle camera, unless
// it went down on the UI.
#include "game/battle/board/BoardPointer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/battle/board/GearInputController.h"
#include "support/EngineTest.h"

namespace {

// A 1000 x 2000 screen seen by a camera 10 units high at the origin (100
// pixels a unit), a 200 x 200 UI panel over the screen's middle, and the
// board input's presses and releases recorded.
class BoardPointerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetResolution(1000, 2000);
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 10;
    engine::GameObject* board = engine::GameObject::Create("GearInput");
    auto* input = board->AddComponent<GearInputController>();
    board->AddComponent<BoardPointer>()->camera = camera;
    pressed = input->OnPointerPressed.Subscribe([this](engine::Vector2 at) { presses.push_back(at); });
    released = input->OnPointerReleased.Subscribe([this](engine::Vector2 at) { releases.push_back(at); });
    engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* panel = engine::GameObject::CreateWith<engine::RectTransform>("Panel", &canvas->GetTransform());
    static_cast<engine::RectTransform&>(panel->GetTransform()).SetSizeDelta({200, 200});
    panel->AddComponent<engine::Image>();
    Frame();
  }

  std::vector<engine::Vector2> presses, releases;
  engine::Subscription pressed, released;
};

TEST_F(BoardPointerTest, AQuickTapAndADragReachTheBoardAtTheirWorldPositions) {
  engine::EventSystem::Tap({700, 1300});  // down and up within one frame
  Frame();
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_FLOAT_EQ(presses[0].x, 2);
  EXPECT_FLOAT_EQ(presses[0].y, 3);
  ASSERT_EQ(releases.size(), 1u);

  engine::EventSystem::PointerDown({100, 100});
  Frame();
  engine::EventSystem::PointerMove({300, 400});
  Frame();
  engine::EventSystem::PointerUp({300, 400});
  Frame();
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_FLOAT_EQ(presses[1].x, -4);
  EXPECT_FLOAT_EQ(presses[1].y, -9);
  ASSERT_EQ(releases.size(), 2u);
  EXPECT_FLOAT_EQ(releases[1].x, -2);
  EXPECT_FLOAT_EQ(releases[1].y, -6);
}

TEST_F(BoardPointerTest, APressOnTheUiStaysTheUisUpToItsRelease) {
  engine::EventSystem::PointerDown({500, 1000});
  Frame();
  engine::EventSystem::PointerMove({900, 1900});  // off the panel, still the UI's
  Frame();
  engine::EventSystem::PointerUp({900, 1900});
  Frame();
  EXPECT_TRUE(presses.empty());
  EXPECT_TRUE(releases.empty());
  engine::EventSystem::Tap({900, 1900});
  Frame();
  EXPECT_EQ(presses.size(), 1u);
}

}  // namespace
