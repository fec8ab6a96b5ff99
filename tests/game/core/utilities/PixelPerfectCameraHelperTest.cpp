/*
 * Checks a component that derives a pixel-perfect camera's reference resolution from the camera's
 * viewport, one frame after it starts. The fixture builds a camera object, wires its components
 * together by hand, and keeps pointers to the newest one. Tests then step through frames and
 * compare the settings with either the computed size or the untouched 320 x 180.
 */
#include "game/core/utilities/PixelPerfectCameraHelper.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using Tallowmere::Utility::PixelPerfectCameraHelper;

class PixelPerfectCameraHelperTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Make({0, 0, 1, 1});
  }
  // May be called again within a test. The fixture's pointers then refer to the new object, so
  // settings must be read through them after the call.
  void Make(engine::Rect viewport) {
    auto* go = GameObject::Create("Camera");
    camera = go->AddComponent<engine::Camera>();
    camera->rect = viewport;
    settings = go->AddComponent<engine::PixelPerfectCamera>();
    helper = go->AddComponent<PixelPerfectCameraHelper>();
    helper->_cam = camera;
    helper->_cameraReference = settings;
  }
  engine::Camera* camera = nullptr;
  engine::PixelPerfectCamera* settings = nullptr;
  PixelPerfectCameraHelper* helper = nullptr;
};

TEST_F(PixelPerfectCameraHelperTest, SetsTheReferenceResolutionForTheViewportOneFrameAfterStart) {
  struct Case {
    engine::Rect viewport;
    int32_t x, y;
  };
  // The base size 1080 x 1920 is divided by the viewport's size on each axis: half the width gives
  // 1080 / 0.5 = 2160, half the height gives 3840. The viewport's position plays no part.
  const Case cases[] = {
      {{0, 0, 1, 1}, 1080, 1920},
      {{0, 0, 0.5f, 1}, 2160, 1920},  // the left half of the screen
      {{0, 0.5f, 1, 0.5f}, 1080, 3840},
      // 1080 / 0.979591787 is 1102.5 in float: the half goes to the even neighbour.
      {{0, 0, 0.979591787f, 1}, 1102, 1920},
  };
  for (const Case& c : cases) {
    Make(c.viewport);
    Frame();  // starts
    // Still the initial value after the starting frame, which proves the one-frame delay.
    EXPECT_EQ(settings->refResolutionX, 320);
    Frame();
    EXPECT_EQ(settings->refResolutionX, c.x);
    EXPECT_EQ(settings->refResolutionY, c.y);
  }
}

TEST_F(PixelPerfectCameraHelperTest, AViewportOfNoSizeLeavesTheResolutionAndWarns) {
  // A zero width alone is enough to refuse the change. There is nothing to divide by, and the
  // height is left alone as well.
  Make({0, 0, 0, 1});
  Frames(2);
  EXPECT_EQ(settings->refResolutionX, 320);
  EXPECT_EQ(settings->refResolutionY, 180);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "viewport has no size"));
}

TEST_F(PixelPerfectCameraHelperTest, WithoutItsCameraOrSettingsNothingHappens) {
  helper->_cam = nullptr;
  Frames(2);
  EXPECT_EQ(settings->refResolutionX, 320);
}

}  // namespace
