/*
 * Runs small scene components through simulated frames and checks what they do to their objects:
 * turning, moving, reporting activation, and destroying after a delay. Time advances only through
 * the frame calls, so the number of frames and their lengths decide the expected values. A last
 * test, which needs no scene, checks deep copies of nested containers.
 */
#include "game/core/utilities/SceneComponents.h"

#include <gtest/gtest.h>

#include "game/core/utilities/ObjectExtensions.h"
#include "support/EngineTest.h"

namespace {

using namespace Tallowmere::Utility;

class SceneComponentsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Frame();  // the first frame has no delta
  }
};

TEST_F(SceneComponentsTest, SpinnersAndMoversFollowGameTime) {
  auto* go = engine::GameObject::Create("Spinner");
  go->AddComponent<Rotator>()->_rotation = {0, 0, 90};
  auto* mover = go->AddComponent<SimpleMoveController>();
  mover->movementVector = {2, 0, 0};
  mover->isActive = true;
  Frame(0.25);  // starts the components, no movement yet in their first update
  Frame(0.25);
  // Both results are the rate times the 0.5 seconds of the two frames: 90 * 0.5 = 45 degrees and 2
  // * 0.5 = 1 unit.
  EXPECT_FLOAT_EQ(go->GetTransform().LocalEulerAngles().z, 45);
  EXPECT_FLOAT_EQ(go->GetTransform().Position().x, 1);
}

TEST_F(SceneComponentsTest, ActivationTrackingRaisesItsEvents) {
  auto* go = engine::GameObject::Create("Tracked");
  auto* tracker = go->AddComponent<SimpleActivationTrackingController>();
  tracker->GUID = "g-1";
  std::vector<bool> states;
  std::string destroyed;
  auto s1 = tracker->OnActivationStatusChanged.Subscribe([&](bool active) { states.push_back(active); });
  auto s2 = tracker->OnDestroyed.Subscribe([&](const std::string& id) { destroyed = id; });
  go->SetActive(false);
  auto* parent = engine::GameObject::Create("Parent");
  tracker->AttachToObject(parent->GetTransform());
  go->SetActive(true);
  engine::Object::Destroy(go);
  Frame();
  // The list has four entries although SetActive is called twice: a repeated false arrives before
  // the reactivation, and the last false comes with the destruction.
  EXPECT_EQ(states, (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(destroyed, "g-1");
}

TEST_F(SceneComponentsTest, DestroyHooks) {
  struct Hook : IOnDestroyHelper {
    int calls = 0;
    void OnDestroy() override { ++calls; }
  } hook;
  auto* go = engine::GameObject::Create("Helper");
  // The component keeps a plain pointer to a local variable, so the object has to be gone before
  // the test ends. The delayed destruction sees to that.
  go->AddComponent<DestroyHelper>()->AttachedObject = &hook;
  go->AddComponent<DestroyAfterDelay>()->delay = 0.5f;
  // The reference turns false once its object is destroyed, so it can be tested at a point where
  // the raw pointer must no longer be used.
  engine::Ref<engine::GameObject> ref = go;
  // Two frames make 0.4 seconds, short of the 0.5 delay, and four make 0.8, which is past it.
  Frames(2, 0.2);
  EXPECT_TRUE(ref);
  Frames(2, 0.2);
  EXPECT_FALSE(ref);
  // One more frame shows that the hook ran exactly once and is not called again.
  Frame();
  EXPECT_EQ(hook.calls, 1);
}

TEST_F(SceneComponentsTest, GroupActivationAndModelRotation) {
  // The null in the middle must be skipped without stopping the loop, so that the entry after it
  // is still switched off.
  std::vector<engine::GameObject*> group{engine::GameObject::Create("a"), nullptr, engine::GameObject::Create("b")};
  SceneObjectExtension::SetActive(group, false);
  EXPECT_FALSE(group[0]->ActiveSelf());
  EXPECT_FALSE(group[2]->ActiveSelf());
  auto* model = group[0]->AddComponent<ItemRescaleRotationController>();
  model->rotation = {10, 20, 30};
  model->DoRotate();
  EXPECT_EQ(group[0]->GetTransform().LocalEulerAngles(), engine::Vector3(10, 20, 30));
}

TEST(ObjectExtension, DeepCopyGivesObjectsOfTheirOwn) {
  using Orvane::Utils::ObjectExtension::DeepCopy;
  std::vector<std::string> texts{"a", "b"};
  EXPECT_EQ(DeepCopy(texts), texts);
  EXPECT_EQ(DeepCopy(42), 42);
  auto shared = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
  std::map<std::string, std::shared_ptr<std::vector<int>>> byName{{"x", shared}, {"empty", nullptr}};
  auto copy = DeepCopy(byName);
  // Shared pointers are followed, not shared: the copy points to a new vector with equal contents.
  // A null pointer stays null.
  EXPECT_NE(copy["x"], shared);
  EXPECT_EQ(*copy["x"], *shared);
  EXPECT_EQ(copy["empty"], nullptr);
}

}  // namespace
