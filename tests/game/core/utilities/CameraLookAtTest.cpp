#include "game/core/utilities/CameraLookAt.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class CameraLookAtTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    camera = go->AddComponent<engine::Camera>();
    target = GameObject::Create("Billboard");
    lookAt = target->AddComponent<CameraLookAt>();
  }
  void Place(Vector3 cameraAt) { camera->GetTransform().SetPosition(cameraAt); }
  Vector3 Euler() const { return target->GetTransform().EulerAngles(); }

  engine::Camera* camera = nullptr;
  GameObject* target = nullptr;
  CameraLookAt* lookAt = nullptr;
};

void ExpectAngles(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(CameraLookAtTest, TurnsToFaceTheCamera) {
  struct Case {
    bool constrainY, flipY;
    Vector3 cameraAt, euler;
  };
  const Case cases[] = {
      // Upright whatever the camera's height: only the heading turns.
      {true, true, {0, 100, -10}, {0, 0, 0}},
      {true, true, {10, 50, 0}, {0, 270, 0}},
      {true, false, {0, 100, -10}, {0, 180, 0}},
      // Free: pitched toward (or, flipped, away from) the camera.
      {false, true, {0, 10, -10}, {45, 0, 0}},
      {false, false, {0, 10, -10}, {315, 180, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "constrainY " << c.constrainY << " flipY " << c.flipY);
    lookAt->constrainY = c.constrainY;
    lookAt->flipY = c.flipY;
    Place(c.cameraAt);
    Frame();
    ExpectAngles(Euler(), c.euler);
  }
}

TEST_F(CameraLookAtTest, ACameraStraightAboveLeavesTheHeadingAsItWas) {
  target->GetTransform().SetEulerAngles({0, 30, 0});
  Place({0, 20, 0});
  Frame();
  ExpectAngles(Euler(), {0, 30, 0});
}

TEST_F(CameraLookAtTest, HardClampCopiesTheCamerasRotation) {
  lookAt->hardCameraClamp = true;
  camera->GetTransform().SetEulerAngles({10, 20, 30});
  Place({0, 100, -10});
  Frame();
  ExpectAngles(Euler(), {10, 20, 30});
}

TEST_F(CameraLookAtTest, ScalesWithTheDistanceBetweenNearAndFar) {
  target->GetTransform().SetLocalScale({2, 2, 2});
  lookAt->scaleWithDistance = true;
  lookAt->scaleRange = {1, 3};
  struct Case {
    bool hardCameraClamp;
    Vector3 cameraAt;
    float scale;
  };
  const Case cases[] = {
      {false, {0, 40, -12.5f}, 4},  // the height does not count when upright: halfway, x2
      {false, {0, 0, -100}, 6},     // beyond distanceScale: far, x3
      {false, {0, 0, 0}, 2},        // on the object: near, x1
      {true, {0, 0, -12.5f}, 4},    // the full distance
      {true, {0, 25, 0}, 6},
  };
  for (const Case& c : cases) {
    lookAt->hardCameraClamp = c.hardCameraClamp;
    Place(c.cameraAt);
    Frame();
    EXPECT_NEAR(target->GetTransform().LocalScale().y, c.scale, 1e-4f);
  }
  lookAt->distanceScale = 0;  // any distance is far, and no distance near
  Frame();
  EXPECT_NEAR(target->GetTransform().LocalScale().y, 6, 1e-4f);
  Place({0, 0, 0});
  lookAt->hardCameraClamp = false;
  Frame();
  EXPECT_NEAR(target->GetTransform().LocalScale().y, 2, 1e-4f);
}

TEST_F(CameraLookAtTest, TakesTheMainCameraAndHandsItToItsCanvas) {
  auto* other = GameObject::Create("Billboard with canvas");
  auto* canvas = other->AddComponent<engine::Canvas>();
  auto* second = other->AddComponent<CameraLookAt>();
  Frame();
  EXPECT_EQ(lookAt->Cam.Get(), camera);
  EXPECT_EQ(second->Cam.Get(), camera);
  EXPECT_EQ(canvas->worldCamera.Get(), camera);
}

TEST_F(CameraLookAtTest, WithoutACameraNothingTurns) {
  engine::Object::Destroy(&camera->GetGameObject());
  Frame();
  target->GetTransform().SetEulerAngles({1, 2, 3});
  Frame();
  ExpectAngles(Euler(), {1, 2, 3});
}

}  // namespace
