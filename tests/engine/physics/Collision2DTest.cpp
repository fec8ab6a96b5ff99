/*
 * Checks how touching colliders are reported to listeners on both of their game objects during
 * fixed physics steps. The fixture matches the frame length to the fixed step, so a count of
 * frames is also a count of steps and of expected reports. ContactRecorder sits on the objects as
 * a component and stores what it hears, and it can also change the world from inside a report.
 */
#include "engine/physics/Collision2D.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/EngineTest.h"

namespace {

using engine::BoxCollider2D;
using engine::Collision2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vector2;

// Records what it is told; optionally takes the other side out of the world
// at once (deactivating frees its contacts in the solver).
class ContactRecorder final : public engine::Behaviour, public engine::ICollisionListener2D {
 public:
  void OnCollisionStay2D(const Collision2D& collision) override {
    seen.push_back(collision);
    // Runs while the step's contacts are still being reported, so the reporting code must cope
    // with contacts that vanish under it.
    if (deactivateOther) collision.collider->GetGameObject().SetActive(false);
  }
  std::vector<Collision2D> seen;
  bool deactivateOther = false;
};

class Collision2DTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Time::SetFixedDeltaTime(0.02f);
    Frame();  // the first frame has no delta
  }
  static BoxCollider2D* Box(Vector2 at, bool dynamic) {
    auto* go = GameObject::Create(dynamic ? "Body" : "Ground");
    go->GetTransform().SetPosition(at);
    auto* box = go->AddComponent<BoxCollider2D>();
    // Without gravity a body stays near where the test put it, so its contact lasts over the
    // counted steps.
    if (dynamic) go->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    return box;
  }
  void Steps(int count) { Frames(count, 0.02); }
};

TEST_F(Collision2DTest, EveryTouchingStepIsToldToBothSidesWithTheOtherSidesBody) {
  BoxCollider2D* ground = Box({0, 0}, false);
  // With 0.9 between the centres, this box touches the ground box from the first step on.
  BoxCollider2D* body = Box({0, 0.9f}, true);
  BoxCollider2D* apart = Box({5, 5}, true);
  auto* groundEar = ground->GetGameObject().AddComponent<ContactRecorder>();
  auto* bodyEar = body->GetGameObject().AddComponent<ContactRecorder>();
  auto* apartEar = apart->GetGameObject().AddComponent<ContactRecorder>();
  Steps(3);
  ASSERT_EQ(groundEar->seen.size(), 3u);
  EXPECT_EQ(groundEar->seen[0].collider, body);
  // Each side sees the report from its own view: collider is the other one, otherCollider is the
  // listener's own.
  EXPECT_EQ(groundEar->seen[0].otherCollider, ground);
  EXPECT_EQ(groundEar->seen[0].rigidbody, body->GetComponent<Rigidbody2D>());
  ASSERT_EQ(bodyEar->seen.size(), 3u);
  EXPECT_EQ(bodyEar->seen[0].collider, ground);
  EXPECT_EQ(bodyEar->seen[0].rigidbody, nullptr);  // the ground is static
  EXPECT_TRUE(apartEar->seen.empty());
  groundEar->SetEnabled(false);
  Steps(1);
  EXPECT_EQ(groundEar->seen.size(), 3u);  // a disabled listener hears nothing
  EXPECT_EQ(bodyEar->seen.size(), 4u);
}

TEST_F(Collision2DTest, AListenerMayTakeTheOtherSideOutOfTheWorldDuringTheReport) {
  BoxCollider2D* ground = Box({0, 0}, false);
  BoxCollider2D* first = Box({0, 0.9f}, true);
  // Touches the ground from below while the first touches it from above, so one contact is removed
  // while the other is still due.
  BoxCollider2D* second = Box({0.2f, -0.9f}, true);
  auto* ear = ground->GetGameObject().AddComponent<ContactRecorder>();
  ear->deactivateOther = true;
  // The second step would add more reports if a removed contact had survived the first.
  Steps(2);
  EXPECT_FALSE(first->GetGameObject().ActiveSelf());
  EXPECT_FALSE(second->GetGameObject().ActiveSelf());
  EXPECT_EQ(ear->seen.size(), 2u);  // each once, then gone
}

}  // namespace
