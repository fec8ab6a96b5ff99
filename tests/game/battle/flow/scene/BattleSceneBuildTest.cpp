/*
 * Builds a whole battle scene from the test troop book and checks what can be reached through it:
 * the managers, the camera's bounds, the board's view of the battle and the pool that serves the
 * shots. Each test runs a frame after Build before it looks at the result. The board is created
 * outside the scene, so it can outlive the link that gives it its view.
 */
#include "game/battle/flow/scene/BattleScene.h"

#include <gtest/gtest.h>

#include "game/battle/board/GearGridController.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/flow/scene/CharacterManager.h"
#include "game/battle/flow/sim/TestTroops.h"
#include "game/core/pools/PoolSystem.h"
#include "support/EngineTest.h"

namespace {

class BattleSceneBuildTest : public testing_support::EngineTest {
 protected:
  TestTroopBook book;
};

TEST_F(BattleSceneBuildTest, TheSceneIsLinkedAndTheBoardGetsItsViewOfTheBattleForAsLongAsTheSceneLives) {
  auto* board = engine::GameObject::Create("Board")->AddComponent<GearGridController>();
  BattleScene scene = BattleScene::Build(book.Resolver());
  Frame();
  EXPECT_EQ(CharacterManagerContainer::Instance()->GetAllyManager(), scene.allies);
  EXPECT_EQ(scene.gameplay->_gameProgressManager.Get(), GameProgressManager::Instance());
  EXPECT_EQ(scene.gameplay->_cameraTracking.Get(), scene.cameraObject);
  ASSERT_NE(CameraManager2D::Instance(), nullptr);
  EXPECT_LT(CameraManager2D::Instance()->GetLeftBound(), CameraManager2D::Instance()->GetRightBound());
  ASSERT_NE(board->BattleContext(), nullptr);
  EXPECT_EQ(board->BattleContext()->AllyCount(), 0);

  // Removing the link ends the board's view while the board itself lives on, so its context must
  // turn null.
  engine::Object::Destroy(engine::Object::FindObjectOfType<BattleBoardLink>());
  Frame();
  EXPECT_EQ(board->BattleContext(), nullptr) << "no view that died with the scene";
}

// The player starts before the scene is built, as in the game and the
// simulator: the scene's pools serve its shots.
TEST_F(BattleSceneBuildTest, AShotGoesBackToTheBattlesPoolAndIsUsedAgain) {
  StartPlayer();
  BattleScene::Build(book.Resolver());
  Frame();
  // The build step adds nothing, since what counts here is which object comes back.
  const engine::Prefab shot{"Shot", [](engine::GameObject&) {}};
  engine::GameObject* first = ObjectPooling::PoolSystem::Spawn(shot);
  ASSERT_NE(first, nullptr);
  ObjectPooling::PoolSystem::Despawn(*first);
  Frame();
  // The same address shows that the despawned object was handed out again.
  EXPECT_EQ(ObjectPooling::PoolSystem::Spawn(shot), first);
}

}  // namespace
