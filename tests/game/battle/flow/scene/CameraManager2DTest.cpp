#include "game/battle/flow/scene/CameraManager2D.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

class CameraManager2DTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    camera->SetAspect(1.6f);  // 16 x 10 world units
    manager = engine::GameObject::Create("CameraManager")->AddComponent<CameraManager2D>();
    manager->cam = camera;
  }
  engine::Camera* camera = nullptr;
  CameraManager2D* manager = nullptr;
};

TEST_F(CameraManager2DTest, BoundsWithAndWithoutBufferFollowTheCamera) {
  EXPECT_FLOAT_EQ(manager->GetLeftBound(), -8);
  EXPECT_FLOAT_EQ(manager->GetRightBound(), 8);
  EXPECT_FLOAT_EQ(manager->GetLeftBound(true), -7.5f);
  EXPECT_FLOAT_EQ(manager->GetRightBound(true), 7.5f);
  camera->GetTransform().SetPosition({3, 0, -10});
  EXPECT_FLOAT_EQ(manager->GetLeftBound(), -5);
  EXPECT_FLOAT_EQ(manager->GetRightBound(), 11);
}

TEST_F(CameraManager2DTest, InBoundsIncludesBothEndsOfTheInnerRange) {
  EXPECT_FALSE(manager->IsInBounds({-7.5f, 0, 0}, 1));
  EXPECT_TRUE(manager->IsInBounds({-7, 0, 0}, 1));
  EXPECT_TRUE(manager->IsInBounds({8, 100, 0}));
  EXPECT_FALSE(manager->IsInBounds({8.01f, 0, 0}));
}

TEST_F(CameraManager2DTest, ASecondManagerRemovesItself) {
  engine::GameObject::Create("Second")->AddComponent<CameraManager2D>();
  Frame();
  EXPECT_EQ(CameraManager2D::Instance(), manager);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "New: Second | Existing: CameraManager"));
}

}  // namespace
