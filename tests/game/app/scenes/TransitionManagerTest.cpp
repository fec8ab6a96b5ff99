/*
 * Drives the TransitionManager through real scene changes, with a curtain animator, startup images
 * and a publisher SDK whose readiness each test chooses. A request closes the curtain, waits for
 * the SDK, swaps the scene and reports through two callbacks, which the fixture records in order.
 * Tests step frames and compare that record with the curtain, the loaded scenes and the log. Start
 * has to run first in each test, since it builds the scene and sets the manager pointer.
 */
#include "game/app/scenes/TransitionManager.h"

#include <gtest/gtest.h>

#include "engine/platform/PublisherSdk.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/app/boot/BuildList.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class TransitionManagerTest : public testing_support::EngineTest {
 protected:
  // The manager in the first scene; the SDK finishes after `sdkFrames` frames.
  void Start(int32_t sdkFrames) {
    // Configured before StartPlayer, so that the chosen delay already holds when the first scene
    // starts.
    PublisherSdk::Configure({.initFrames = sdkFrames});
    SceneManager::SetBuildList({{"Boot",
                                 [this] {
                                   GameObject* root = GameObject::Create("Transitions");
                                   curtain = GameObject::Create("Curtain", &root->GetTransform())
                                                 ->AddComponent<Animator>();
                                   curtain->SetController(Boot::CurtainController());
                                   startup = GameObject::CreateWith<RectTransform>("Startup", &root->GetTransform());
                                   raycaster = startup->AddComponent<Canvas>();
                                   image = GameObject::Create("Image", &startup->GetTransform())->AddComponent<Image>();
                                   // The fixture keeps its own pointer to this material, so a test
                                   // can tell whether a fade changed the shared one or a copy.
                                   image->SetMaterial(shared);
                                   root->AddComponent<TransitionManager>()->SetLinks(
                                       {curtain, startup, {image}, raycaster});
                                 }},
                                {"MainScene", [] { GameObject::Create("Menu"); }},
                                {"Other", [] { GameObject::Create("Other"); }}});
    StartPlayer();
    manager = TransitionManager::Instance();
  }
  void Request(int32_t sceneId, LoadSceneMode mode = LoadSceneMode::Single, bool canvas = true) {
    manager->TransitionScene(sceneId, 0.0f, mode, [this] { calls.push_back("transition"); }, canvas,
                             [this] { calls.push_back("complete"); });
  }

  std::shared_ptr<Material> shared = std::make_shared<Material>("BurnAway");
  Animator* curtain = nullptr;
  GameObject* startup = nullptr;
  Canvas* raycaster = nullptr;
  Image* image = nullptr;
  TransitionManager* manager = nullptr;
  std::vector<std::string> calls;
};

TEST_F(TransitionManagerTest, ASceneIdBelowOneLoadsTheMainSceneNextToTheFirst) {
  Start(0);
  // Both ids lead to MainScene, and Boot survives although Single is asked for. The second round
  // starts with MainScene already loaded and still ends with two scenes, so the earlier copy was
  // replaced.
  for (int32_t sceneId : {0, -1}) {
    calls.clear();
    Request(sceneId, LoadSceneMode::Single);
    ASSERT_TRUE(RunUntil([&] { return !manager->IsTransitioning(); }, 10)) << sceneId;
    EXPECT_EQ(calls, (std::vector<std::string>{"transition", "complete"}));
    EXPECT_EQ(SceneManager::SceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "MainScene");
    EXPECT_TRUE(SceneManager::GetSceneByName("Boot").IsLoaded());
    EXPECT_FALSE(curtain->GetBool("Active"));
  }
}

TEST_F(TransitionManagerTest, ATransitionReplacesTheSecondSceneAndDropsRequestsWhileItRuns) {
  Start(0);
  Request(1, LoadSceneMode::Additive);
  ASSERT_TRUE(RunUntil([&] { return !manager->IsTransitioning(); }, 10));
  calls.clear();
  // No frame runs between these two requests, so the second one meets a transition still in
  // progress.
  Request(2, LoadSceneMode::Additive);
  Request(1, LoadSceneMode::Additive);  // dropped: no callbacks
  EXPECT_TRUE(curtain->GetBool("Active"));
  ASSERT_TRUE(RunUntil([&] { return !manager->IsTransitioning(); }, 10));
  EXPECT_EQ(calls, (std::vector<std::string>{"transition", "complete"}));
  EXPECT_FALSE(SceneManager::GetSceneByName("MainScene").IsValid());
  EXPECT_TRUE(SceneManager::GetSceneByName("Other").IsLoaded());
}

TEST_F(TransitionManagerTest, RunningTweensAreCompletedBeforeTheSceneChanges) {
  Start(0);
  float value = 0;
  // One frame of a ten-second tween leaves the value close to 0. The callback must nevertheless
  // see 1, which shows that the tween was completed and not merely stopped.
  Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 10.0f);
  Frame();
  manager->TransitionScene(1, 0.0f, LoadSceneMode::Additive, [&] { calls.push_back(std::to_string(value)); }, false,
                           nullptr);
  ASSERT_TRUE(RunUntil([&] { return !manager->IsTransitioning(); }, 10));
  EXPECT_EQ(calls, (std::vector<std::string>{std::to_string(1.0f)}));
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TransitionManagerTest, ARequestBeforeTheSdkIsReadyClosesTheCurtainAndWaits) {
  Start(10);
  Request(1, LoadSceneMode::Additive);
  EXPECT_TRUE(manager->IsTransitioning());
  EXPECT_TRUE(curtain->GetBool("Active"));
  // Five of the ten SDK frames: the curtain is closed and the request counts as running, but
  // neither callback may have run.
  Frames(5);
  EXPECT_TRUE(calls.empty());
  ASSERT_TRUE(RunUntil([&] { return !manager->IsTransitioning(); }, 20));
  EXPECT_EQ(calls, (std::vector<std::string>{"transition", "complete"}));
}

TEST_F(TransitionManagerTest, AnSdkThatNeverReportsHoldsTransitionsOnlyUntilTheBound) {
  Start(PublisherSdk::kNever);
  Request(1, LoadSceneMode::Additive);
  // Steps of one second: after 14 seconds the request is still held, and after 17 it has finished.
  // The bound therefore has to run out between these two points, and a warning is logged.
  Frames(14, 1.0);
  EXPECT_TRUE(calls.empty());
  Frames(3, 1.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"transition", "complete"}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "publisher SDK has not reported"));
}

TEST_F(TransitionManagerTest, APseudoTransitionOfAtMostTheCloseTimeOpensRightAfterTheCallback) {
  Start(PublisherSdk::kNever);  // the pseudo transition does not wait for the SDK
  bool closed = false;
  manager->PseudoTransition([&] { closed = true; }, 0.5f);
  EXPECT_TRUE(curtain->GetBool("Active"));
  EXPECT_FALSE(manager->IsTransitioning());
  // The requested 0.5 s is shorter than the closing of the curtain, so the closing decides. The
  // callback falls after 38 frames (0.633 s) and no later than 40 (0.667 s).
  Frames(38);  // 0.633 s
  EXPECT_FALSE(closed);
  Frames(2);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(curtain->GetBool("Active"));
}

TEST_F(TransitionManagerTest, TheStartupImagesHoldPointerInputUntilAQuarterDissolved) {
  Start(0);
  manager->FadeAway();
  EXPECT_NE(image->GetMaterial(), shared);  // its own copy
  // The startup object is destroyed at the end of the fade; the Ref turns false then, while the
  // plain pointer would dangle.
  Ref<GameObject> images = startup;
  Frames(61);  // the second after the SDK is ready
  EXPECT_TRUE(raycaster->Enabled());
  std::vector<float> seen;
  // The limit of 200 samples ends the loop should the startup object never be destroyed.
  while (images && seen.size() < 200) {
    Frame(0.05);
    // The frame just run may have destroyed the object and the image with it, so the material must
    // not be read before this check.
    if (!images) break;
    float fade = image->GetMaterial()->GetFloat("_FadeAmount");
    seen.push_back(fade);
    // Input is held strictly below a quarter: at 0.24 the canvas is still enabled, at 0.25 it no
    // longer is.
    EXPECT_EQ(raycaster->Enabled(), fade < 0.25f) << fade;
  }
  EXPECT_FALSE(images);
  EXPECT_EQ(shared->GetFloat("_FadeAmount"), 0.0f);
  // Twenty samples of 0.05 s mean a fade of about a second or more, so it was seen in steps and
  // did not jump to its end.
  EXPECT_GE(seen.size(), 20u);
}

TEST_F(TransitionManagerTest, ASecondManagerIsLoggedAndDestroyed) {
  Start(0);
  GameObject* duplicate = GameObject::Create("Duplicate");
  duplicate->AddComponent<TransitionManager>();
  Ref<GameObject> ref = duplicate;
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Instance of this singleton already exists! New: Duplicate | Existing: "));
  // The error is logged as soon as the component is added, but the object goes only with the next
  // frame.
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(TransitionManager::Instance(), manager);
}

}  // namespace
