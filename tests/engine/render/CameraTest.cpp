/*
 * Checks how an orthographic camera maps between world, viewport and screen, and how the main
 * camera is chosen. A point goes from world to viewport, where 0 to 1 spans the view, and then to
 * pixels inside the camera's rect; z carries the distance in front of the camera both ways. The
 * last test covers renderer bounds, which pass through the object's transform in a similar way.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/render/BoundsRenderer.h"
#include "engine/ui/Screen.h"
#include "support/EngineTest.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Vector3;

class CameraTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetResolution(1080, 1920);
  }
  // The component belongs to its game object, so tests never delete the pointer; they remove a
  // camera by destroying the object.
  static Camera* MakeCamera(Vector3 at, std::string tag = "MainCamera") {
    auto* go = GameObject::Create("Camera");
    go->SetTag(std::move(tag));
    go->GetTransform().SetPosition(at);
    return go->AddComponent<Camera>();
  }
};

// Turning and scaling leave small float errors, so components are compared within a tolerance.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(CameraTest, MapsTheWorldToItsViewportAndTheScreen) {
  Camera* camera = MakeCamera({10, 0, -10});
  camera->orthographicSize = 8;  // 16 tall, 9 wide on a 1080 x 1920 screen
  EXPECT_FLOAT_EQ(camera->Aspect(), 0.5625f);
  ExpectNear(camera->WorldToViewportPoint({10, 0, 0}), {0.5f, 0.5f, 10});
  // The view is centred on x = 10 and is 9 wide, so its left edge is 10 - 4.5 = 5.5; its top is 0
  // + 8. That corner is viewport (0, 1).
  ExpectNear(camera->WorldToViewportPoint({5.5f, 8, 0}), {0, 1, 10});
  ExpectNear(camera->ViewportToWorldPoint({1, 0, 10}), {14.5f, -8, 0});
  ExpectNear(camera->WorldToScreenPoint({14.5f, 8, 0}), {1080, 1920, 10});
  ExpectNear(camera->ScreenToWorldPoint({540, 0, 10}), {10, -8, 0});
}

TEST_F(CameraTest, AViewportRectNarrowsTheViewAndItsPixels) {
  Camera* camera = MakeCamera({0, 0, -10});
  camera->rect = {0.5f, 0, 0.5f, 1};  // the right half of the screen
  EXPECT_EQ(camera->PixelRect(), (engine::Rect{540, 0, 540, 1920}));
  // The aspect follows the camera's own pixels, not the whole screen: 540 / 1920 = 0.28125.
  EXPECT_FLOAT_EQ(camera->Aspect(), 0.28125f);
  // The middle of the right half is 540 + 270 = 810.
  ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {810, 960, 10});
  camera->SetAspect(2);
  EXPECT_FLOAT_EQ(camera->Aspect(), 2);
  // With the size left at its default the half height is 5, so the right edge lies at 5 * 2 = 10.
  // A depth of 0 gives a point in the camera's own plane, z = -10.
  ExpectNear(camera->ViewportToWorldPoint({1, 0.5f, 0}), {10, 0, -10});
  camera->ResetAspect();
  EXPECT_FLOAT_EQ(camera->Aspect(), 0.28125f);
}

TEST_F(CameraTest, ATurnedCameraTurnsItsView) {
  Camera* camera = MakeCamera({0, 0, -10});
  camera->SetAspect(1);
  camera->GetTransform().SetEulerAngles({0, 0, 90});
  // The view's right now points up the world.
  ExpectNear(camera->ViewportToWorldPoint({1, 0.5f, 10}), {0, 5, 0});
  ExpectNear(camera->WorldToViewportPoint({0, 5, 0}), {1, 0.5f, 10});
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  MakeCamera({}, "Untagged");
  Camera* first = MakeCamera({});
  Camera* second = MakeCamera({});
  EXPECT_EQ(Camera::main(), first);
  // Disabling the component and deactivating its object each take a camera out of the choice.
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  second->GetGameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, MainSkipsADestroyedCameraAndAResetLeavesNone) {
  Camera* first = MakeCamera({});
  Camera* second = MakeCamera({});
  engine::Object::Destroy(&first->GetGameObject());
  EXPECT_EQ(Camera::main(), second) << "destroyed at once, though freed only at the frame's end";
  // This frame frees the destroyed object, so the first pointer must not be used from here on.
  Frame();
  EXPECT_EQ(Camera::main(), second);
  Camera* parked = MakeCamera({}, "Untagged");
  parked->GetGameObject().SetTag("MainCamera");  // tagged after it was made
  engine::Object::Destroy(&second->GetGameObject());
  EXPECT_EQ(Camera::main(), parked);
  engine::ResetEngine();
  EXPECT_EQ(Camera::main(), nullptr);
}

using BoundsRendererTest = testing_support::EngineTest;

TEST_F(BoundsRendererTest, WorldBoundsHoldTheTurnedScaledBoxAndResetRestoresTheMesh) {
  auto* go = GameObject::Create("Model");
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  renderer->meshBounds = {{1, 0, 0}, {2, 1, 4}};
  renderer->ResetBounds();
  go->GetTransform().SetPosition({10, 0, 0});
  go->GetTransform().SetLocalScale({2, 2, 2});
  go->GetTransform().SetLocalEulerAngles({0, 0, 90});
  engine::Bounds world = renderer->WorldBounds();
  // The centre (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and moved to (10, 2, 0). The
  // size is scaled to (4, 2, 8), and the quarter turn swaps x and y.
  ExpectNear(world.center, {10, 2, 0});
  ExpectNear(world.size, {2, 4, 8});
  // World bounds are worked out from localBounds at each call; meshBounds only serves as the
  // source for a reset.
  renderer->localBounds = {};
  ExpectNear(renderer->WorldBounds().size, {0, 0, 0});
  renderer->ResetBounds();
  EXPECT_EQ(renderer->localBounds, renderer->meshBounds);
}

}  // namespace
