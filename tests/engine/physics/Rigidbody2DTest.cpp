/*
 * Checks how rigid bodies move and how they exchange positions with their transforms. The fixture
 * runs frames exactly as long as the fixed step of 0.02 s, so 50 steps are one second and expected
 * speeds and distances follow from plain mechanics. Dynamic bodies write their transform after
 * stepping, while a static body is moved through its transform. Several tests trace where mass
 * comes from: the colliders give it until SetMass sets it, and from then on the set value holds
 * through changes of collider and body type.
 */
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/physics/Physics2D.h"
#include "support/EngineTest.h"

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::ForceMode2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vector2;

class Rigidbody2DTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Time::SetFixedDeltaTime(0.02f);
    Frame();  // the first frame has no delta
  }
  // Every body made here carries a circle of radius 0.5, so it gets a mass from its shape. Tests
  // of a body without a collider build their own object.
  static Rigidbody2D* Body(Vector2 at, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    auto* go = GameObject::Create("Body");
    go->GetTransform().SetPosition(at);
    go->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    auto* body = go->AddComponent<Rigidbody2D>();
    body->SetBodyType(type);
    return body;
  }
  // Whole fixed steps of 0.02 s.
  void Steps(int count) { Frames(count, 0.02); }
};

TEST_F(Rigidbody2DTest, DynamicBodiesFallInFixedStepsAndWriteTheirTransform) {
  auto* body = Body({0, 10});
  body->GetTransform().SetPosition({0, 10, 3});
  Steps(50);  // one second
  EXPECT_NEAR(body->Velocity().y, -9.81f, 0.05f);
  // One second of free fall covers about 4.9; the bound of 4.5 leaves room for the solver's
  // stepwise integration.
  EXPECT_LT(body->GetTransform().Position().y, 10 - 4.5f);
  EXPECT_EQ(body->GetTransform().Position().z, 3);  // depth is the transform's own
  body->SetGravityScale(0);
  body->SetVelocity({0, 0});
  float y = body->GetTransform().Position().y;
  Steps(10);
  EXPECT_FLOAT_EQ(body->GetTransform().Position().y, y);
}

TEST_F(Rigidbody2DTest, StaticAndKinematicBodiesFollowTheirTransforms) {
  auto* wall = Body({0, 0}, RigidbodyType2D::Static);
  auto* lift = Body({5, 0}, RigidbodyType2D::Kinematic);
  Steps(10);
  EXPECT_EQ(wall->GetTransform().Position(), (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(lift->GetTransform().Position(), (engine::Vector3{5, 0, 0}));
  // Moves a static body by its transform. The point query below must find its collider at the new
  // place, not the old.
  wall->GetTransform().SetPosition({2, 2});
  lift->SetVelocity({0, 1});
  Steps(50);
  EXPECT_EQ(engine::Physics2D::OverlapPoint({2, 2}), wall->GetGameObject().GetComponent<CircleCollider2D>());
  // Speed 1 for 50 steps of 0.02 s moves it up by 1; being kinematic, it is not pulled down by
  // gravity.
  EXPECT_NEAR(lift->GetTransform().Position().y, 1, 1e-3f);
}

TEST_F(Rigidbody2DTest, ImpulsesChangeVelocityAtOnceByMomentum) {
  auto* body = Body({0, 0});
  body->SetGravityScale(0);
  float mass = body->Mass();
  EXPECT_NEAR(mass, engine::Mathf::PI * 0.25f, 1e-4f);  // a circle of radius 0.5 at density 1
  // An impulse changes velocity by impulse / mass, so mass * 12 gives 12, and it can be read
  // before any step has run.
  body->AddForce({mass * 12, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(body->Velocity().x, 12, 1e-4f);
  body->AddTorque(1, ForceMode2D::Impulse);
  EXPECT_GT(body->AngularVelocity(), 0);
  Steps(1);
  EXPECT_GT(body->GetTransform().EulerAngles().z, 0);  // counter-clockwise, in degrees
  // A force acts over the step: 1 N for 0.02 s adds 0.02 / m.
  float vy = body->Velocity().y;
  body->AddForce({0, 1});
  Steps(1);
  // With the mass of about 0.785 this is a change of roughly 0.0255, so the force has acted for
  // one step and no longer.
  EXPECT_NEAR(body->Velocity().y - vy, 0.02f / mass, 1e-4f);
}

// A body with no shape has no mass of its own: it neither falls nor takes
// impulses until its mass is set.
TEST_F(Rigidbody2DTest, ABodyWithoutAColliderFallsOnceItsMassIsSet) {
  auto* body = GameObject::Create("Bare")->AddComponent<Rigidbody2D>();
  EXPECT_EQ(body->Mass(), 0);
  Steps(10);
  EXPECT_EQ(body->GetTransform().Position().y, 0);
  body->SetMass(2);
  // 4 / 2 gives a speed of 2, which shows that the set mass is used although there is no shape.
  body->AddForce({4, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(body->Velocity().x, 2, 1e-5f);
  Steps(50);  // one second
  EXPECT_NEAR(body->Velocity().y, -9.81f, 0.05f);
  EXPECT_LT(body->GetTransform().Position().y, -4.5f);
}

// The set mass outlasts the collider: the body keeps falling and answering
// impulses, and now passes through the floor it would have stood on.
TEST_F(Rigidbody2DTest, ASetMassStaysWhenTheCollidersGo) {
  GameObject::Create("Floor")->AddComponent<BoxCollider2D>()->SetSize({20, 1});
  auto* body = Body({0, 3});
  auto* circle = body->GetGameObject().GetComponent<CircleCollider2D>();
  circle->SetOffset({1, 0});
  // Replaces the 0.785 or so that the circle's area would give.
  body->SetMass(3);
  EXPECT_FLOAT_EQ(body->Mass(), 3);
  EXPECT_NEAR(body->WorldCenterOfMass().x, 1, 1e-5f);  // the collider still places the centre
  // Without the collider the centre of mass falls back to the object's own position, while the
  // mass stays as set.
  circle->SetEnabled(false);
  EXPECT_FLOAT_EQ(body->Mass(), 3);
  EXPECT_NEAR(body->WorldCenterOfMass().x, 0, 1e-5f);
  body->AddForce({6, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(body->Velocity().x, 2, 1e-5f);
  Steps(100);
  // Two seconds of fall cover about 19.6, from 3 down to about -16, well past the floor around y =
  // 0.
  EXPECT_LT(body->GetTransform().Position().y, -10);
  // Enabling the shape again and going through another body type are both moments at which mass
  // could be worked out anew from the shapes; the set 3 must survive them.
  circle->SetEnabled(true);
  body->SetBodyType(RigidbodyType2D::Kinematic);
  body->SetBodyType(RigidbodyType2D::Dynamic);
  EXPECT_FLOAT_EQ(body->Mass(), 3);
  body->SetVelocity({0, 0});
  body->AddForce({0, 3}, ForceMode2D::Impulse);
  EXPECT_NEAR(body->Velocity().y, 1, 1e-5f);
}

TEST_F(Rigidbody2DTest, AMassNotAboveZeroIsRefusedAndLogged) {
  auto* body = Body({0, 0});
  body->SetMass(2);
  for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    // Cleared in each round, so a message from an earlier bad value can't satisfy the check.
    log.Clear();
    body->SetMass(bad);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "mass must be a finite number above 0")) << bad;
    // A refused value leaves the previous mass of 2 in place. NaN needs a test of its own, since
    // it compares false with everything and would slip through a plain "<= 0" check.
    EXPECT_FLOAT_EQ(body->Mass(), 2) << bad;
  }
}

TEST_F(Rigidbody2DTest, BecomingDynamicLetsAStaticBodyFall) {
  auto* body = Body({0, 0}, RigidbodyType2D::Static);
  Steps(10);
  EXPECT_EQ(body->GetTransform().Position().y, 0);
  body->SetBodyType(RigidbodyType2D::Dynamic);
  body->AddForce({0, 0}, ForceMode2D::Impulse);
  Steps(10);
  EXPECT_LT(body->GetTransform().Position().y, 0);
}

TEST_F(Rigidbody2DTest, ContactMasksDecideWhichLayersCollide) {
  auto* floorObject = GameObject::Create("Floor");
  floorObject->SetLayer(3);
  floorObject->AddComponent<BoxCollider2D>()->SetSize({20, 1});
  auto* resting = Body({-3, 2});
  auto* passing = Body({3, 2});
  // Clears the bit of layer 3 alone, so this circle still collides with everything on other
  // layers.
  passing->GetGameObject().GetComponent<CircleCollider2D>()->contactMask = ~(1 << 3);
  Steps(100);
  // The floor's top is at 0.5 and the radius is 0.5, so a resting centre sits at 1.
  EXPECT_NEAR(resting->GetTransform().Position().y, 1, 0.05f);  // on top of the floor
  EXPECT_LT(passing->GetTransform().Position().y, -5);         // through it
}

TEST_F(Rigidbody2DTest, AnInactiveBodyIsOutOfTheWorldAndIgnoresForces) {
  auto* body = Body({0, 0});
  body->GetGameObject().SetActive(false);
  body->AddForce({100, 0}, ForceMode2D::Impulse);
  // The impulse is dropped, not kept for later: the velocity reads zero while the object is
  // inactive.
  EXPECT_EQ(body->Velocity(), (Vector2{0, 0}));
  EXPECT_FALSE(engine::Physics2D::OverlapPoint({0, 0}));
  Steps(10);
  EXPECT_EQ(body->GetTransform().Position().y, 0);
  // Back in the world, the body takes part in the steps again and gravity pulls it down.
  body->GetGameObject().SetActive(true);
  Steps(10);
  EXPECT_LT(body->GetTransform().Position().y, 0);
}

TEST_F(Rigidbody2DTest, CollidersStayInTheWorldWhenTheirBodyGoes) {
  auto* body = Body({0, 0});
  auto* collider = body->GetGameObject().GetComponent<CircleCollider2D>();
  Steps(5);
  // Destroys the Rigidbody2D component alone; the game object and its collider live on.
  engine::Object::Destroy(body);
  Frame(0.02);  // the body is freed at the frame's end
  // Read after the frame that frees the body, so it is the last position the body wrote. From here
  // on nothing should move the collider.
  float y = collider->GetTransform().Position().y;
  Steps(10);
  EXPECT_EQ(collider->GetTransform().Position().y, y);  // standing still now
  EXPECT_EQ(engine::Physics2D::OverlapPoint({0, y}), collider);
  EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
}

}  // namespace
