/*
 * Checks the camera's horizontal bounds and the switch between camera set-ups. The first fixture
 * makes a camera of known size and reads the bounds and the range check from the manager. The
 * second adds set-ups for camp, shop and battlefield, changes the battle state and runs a frame
 * before it reads where the camera stands and how far it is zoomed.
 */
#include "game/battle/flow/scene/CameraManager2D.h"

#include <gtest/gtest.h>

#include "game/battle/flow/GameStateManager.h"
#include "support/EngineTest.h"

namespace {

class CameraManager2DTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    // This is half the height, so the width is 2 x 5 x 1.6 = 16 and the edges lie at -8 and 8
    // around the origin.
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
  // The buffer moves each edge inward by half a unit.
  EXPECT_FLOAT_EQ(manager->GetLeftBound(true), -7.5f);
  EXPECT_FLOAT_EQ(manager->GetRightBound(true), 7.5f);
  // Both edges move with the camera: 3 - 8 = -5 and 3 + 8 = 11.
  camera->GetTransform().SetPosition({3, 0, -10});
  EXPECT_FLOAT_EQ(manager->GetLeftBound(), -5);
  EXPECT_FLOAT_EQ(manager->GetRightBound(), 11);
}

TEST_F(CameraManager2DTest, InBoundsIncludesBothEndsOfTheInnerRange) {
  // A margin of 1 moves the left end from -8 to -7: -7.5 is out, while -7 itself still counts.
  EXPECT_FALSE(manager->IsInBounds({-7.5f, 0, 0}, 1));
  EXPECT_TRUE(manager->IsInBounds({-7, 0, 0}, 1));
  // Height plays no part, so a point at y = 100 on the right edge is inside.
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

namespace {

// The camp, the shop and the battlefield set-ups, switched by the battle state.
class CameraSetupTest : public CameraManager2DTest {
 protected:
  CameraSetup* MakeSetup(const char* name, engine::Transform* follow, engine::Vector3 offset, float zoom) {
    auto* setup = engine::GameObject::Create(name)->AddComponent<CameraSetup>();
    setup->follow = follow;
    setup->offset = offset;
    setup->orthographicSize = zoom;
    // Starts switched off, so a set-up found on later was switched on by the state.
    setup->SetEnabled(false);
    return setup;
  }
};

TEST_F(CameraSetupTest, TheCameraTakesTheSetUpOfTheStateAndTheBoundsKeepTheBattlefieldsWidth) {
  StartPlayer();
  auto* states = engine::GameObject::Create("States")->AddComponent<GameStateManager>();
  auto* target = engine::GameObject::Create("Target");
  manager->combatCamera = MakeSetup("Combat", &target->GetTransform(), {0, 0, -10}, 5);
  manager->storeCamera = MakeSetup("Store", &target->GetTransform(), {0, 4.41f, -10}, 6);
  // With nothing to follow, the offset alone places the camera, at x = -20.
  manager->pregameCamera = MakeSetup("Camp", nullptr, {-20, 0, -10}, 4);
  states->SetGameState(GameStateManager::GameState::Pregame);
  Frame();
  EXPECT_FLOAT_EQ(camera->GetTransform().Position().x, -20);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 4);
  // First asked at the camp's zoom: still the battlefield's 16 units.
  EXPECT_FLOAT_EQ(manager->GetRightBound() - manager->GetLeftBound(), 16);

  target->GetTransform().SetPosition({15, 0, 0});
  states->SetGameState(GameStateManager::GameState::Store);
  Frame();
  EXPECT_FLOAT_EQ(camera->GetTransform().Position().y, 4.41f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 6);
  EXPECT_FALSE(manager->pregameCamera->IsActiveAndEnabled());
  states->SetGameState(GameStateManager::GameState::Combat);
  Frame();
  // The target's position plus the combat offset: (15, 0, 0) + (0, 0, -10).
  EXPECT_EQ(camera->GetTransform().Position(), (engine::Vector3{15, 0, -10}));
  // Half of the 16 units to the left of the camera: 15 - 8 = 7.
  EXPECT_FLOAT_EQ(manager->GetLeftBound(), 7);
  // Back to the camp: it is switched on over the battlefield and wins.
  states->SetGameState(GameStateManager::GameState::Pregame);
  Frame();
  EXPECT_FLOAT_EQ(camera->GetTransform().Position().x, -20);
}

}  // namespace
