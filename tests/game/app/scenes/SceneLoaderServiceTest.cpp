/*
 * Runs the scene loader against a build list of two scenes and checks when its tasks complete and
 * its callbacks run. A load or unload is started, frames are stepped until its task completes, and
 * the result is read from SceneManager.
 */
#include "game/app/scenes/SceneLoaderService.h"

#include <gtest/gtest.h>

#include "game/kernel/BaseGameContext.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class SceneLoaderServiceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::SetBuildList({{"Boot", [] { GameObject::Create("Context")->AddComponent<BaseGameContext>(); }},
                                {"MainScene", [] { GameObject::Create("Menu"); }}});
    StartPlayer();
  }
  SceneLoaderService loader;
};

TEST_F(SceneLoaderServiceTest, LoadMakesTheSceneActiveBeforeTheCallback) {
  std::string seen;
  Task<> load = loader.LoadSceneAsync(
      "MainScene", [&](Scene scene, AsyncOperation op) { seen = scene.Name() + (op.IsDone() ? " done" : ""); },
      LoadSceneMode::Additive);
  // Loading needs frames to pass, so the task must still be open right after the call.
  EXPECT_FALSE(load.IsCompleted());
  ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 5));
  EXPECT_EQ(seen, "MainScene done");
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "MainScene");
  // Boot stays loaded next to MainScene because the load was additive; the unload below brings the
  // count back to 1.
  EXPECT_EQ(SceneManager::SceneCount(), 2);

  bool unloaded = false;
  Task<> unload = loader.UnloadSceneAsync("MainScene", [&] { unloaded = true; });
  ASSERT_TRUE(RunUntil([&] { return unload.IsCompleted(); }, 5));
  EXPECT_TRUE(unloaded);
  EXPECT_EQ(SceneManager::SceneCount(), 1);
}

TEST_F(SceneLoaderServiceTest, ASceneOutsideTheBuildListIsLoggedAndNoCallbackRuns) {
  bool called = false;
  Task<> load = loader.LoadSceneAsync("Nowhere", [&](Scene, AsyncOperation) { called = true; });
  Task<> unload = loader.UnloadSceneAsync("Nowhere", [&] { called = true; });
  // A scene that cannot be found ends the task at once and without an exception, so no frame has
  // to run before these checks.
  EXPECT_TRUE(load.IsCompletedSuccessfully());
  EXPECT_TRUE(unload.IsCompletedSuccessfully());
  EXPECT_FALSE(called);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[SceneLoaderService] Scene async operation is null"));
  EXPECT_EQ(SceneManager::SceneCount(), 1);
}

}  // namespace
