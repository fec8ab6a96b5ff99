/*
 * Checks a component that casts a 2D ray down onto the ground and places another object at the
 * hit, together with the static casts that can be used without a component. The component works
 * once per frame from its origin object, so tests change a setting, step one frame, and read the
 * moved object's position. The moved object starts at a position that no expected hit shares,
 * which makes "nothing moved" easy to tell. Slabs on different layers show which colliders a cast
 * accepts.
 */
#include "game/core/utilities/SimpleGroundCaster.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Tallowmere::Utility::SimpleGroundCaster;

// Hit points come from the solver's ray fraction: equal to float rounding.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  // Depth does not come out of the 2D solver, so it must match exactly.
  EXPECT_EQ(actual.z, expected.z);
}

class SimpleGroundCasterTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    moved = GameObject::Create("Moved");
    moved->GetTransform().SetPosition({5, 5, 2});
    origin = GameObject::Create("Origin");
    caster = GameObject::Create("Caster")->AddComponent<SimpleGroundCaster>();
    caster->transformToMove = &moved->GetTransform();
    caster->raycastOrigin = &origin->GetTransform();
  }
  // A wide slab whose top is at `top`.
  static GameObject* Slab(float top, int32_t layer) {
    auto* go = GameObject::Create("Slab");
    go->SetLayer(layer);
    // The box is one unit high and placed by its centre, so the centre lies half a unit below the
    // top: a top of 4 means a centre of 3.5. Its width of 100 covers x from -50 to 50.
    go->GetTransform().SetPosition({0, top - 0.5f});
    go->AddComponent<engine::BoxCollider2D>()->SetSize({100, 1});
    return go;
  }
  Vector3 MovedTo() const { return moved->GetTransform().Position(); }

  GameObject* moved = nullptr;
  GameObject* origin = nullptr;
  SimpleGroundCaster* caster = nullptr;
};

TEST_F(SimpleGroundCasterTest, OverEmptySpaceNothingMoves) {
  origin->GetTransform().SetPosition({1, 10});
  Frame();
  EXPECT_EQ(MovedTo(), (Vector3{5, 5, 2}));
}

TEST_F(SimpleGroundCasterTest, CastsOnTheGroundLayerOnly) {
  Slab(4, 0);   // nearer, but not ground
  Slab(-2, 3);  // the fourth layer
  Slab(-1, 4);
  origin->GetTransform().SetPosition({1, 10, 7});
  Frame();
  // From y = 10 the slabs at 4 and -1 are both nearer, so landing at -2 shows that layer 3 alone
  // counts. The depth 7 is taken from the origin and replaces the moved object's own 2.
  ExpectNear(MovedTo(), {1, -2, 7});
}

// The raycast offset moves the ray to x = 2, so the hit is (2, 0, 0). A world offset of one up
// gives (2, 1, 0), while in local space up has become (-1, 0, 0), which gives (1, 0, 0). Each
// frame starts again from the hit, so the offsets do not add up.
TEST_F(SimpleGroundCasterTest, PlacesOnTheHitThenShiftsByTheOffset) {
  Slab(0, 3);
  moved->GetTransform().SetEulerAngles({0, 0, 90});
  caster->raycastOffset = {2, 0, 0};
  caster->groundOffset = {0, 1, 0};
  struct Case {
    bool useLocalOffset;
    Vector3 expected;
  };
  // In local space the object's up points left after its quarter turn.
  for (Case c : {Case{false, {2, 1, 0}}, Case{true, {1, 0, 0}}}) {
    caster->useLocalOffset = c.useLocalOffset;
    Frame();
    ExpectNear(MovedTo(), c.expected);
  }
}

TEST_F(SimpleGroundCasterTest, GroundBeyondTheRaycastLengthIsNotHit) {
  Slab(0, 3);
  origin->GetTransform().SetPosition({0, 10});
  // The ground is 10 units below the origin, so 9.5 falls short and 10.5 reaches it.
  caster->raycastLength = 9.5f;
  Frame();
  EXPECT_EQ(MovedTo(), (Vector3{5, 5, 2}));
  caster->raycastLength = 10.5f;
  Frame();
  ExpectNear(MovedTo(), {0, 0, 0});
}

TEST_F(SimpleGroundCasterTest, StaticCastsReportTheHitOrKeepThePosition) {
  Slab(-3, 3);
  Slab(-1, 6);
  const Vector3 above{1, 2, 5};
  Vector3 point{9, 9, 9}, normal{9, 9, 9};
  // Without a mask argument the cast passes the nearer slab on layer 6 and hits the one on layer
  // 3.
  EXPECT_TRUE(SimpleGroundCaster::RayCast(above, point, normal, 100));
  ExpectNear(point, {1, -3, 5});
  ExpectNear(normal, Vector3::up());
  EXPECT_FALSE(SimpleGroundCaster::RayCast({200, 2, 5}, point, normal, 100));
  // A miss still writes both outputs: the point becomes the start position and the normal points
  // up, so nothing is left over from the earlier hit.
  EXPECT_EQ(point, (Vector3{200, 2, 5}));
  EXPECT_EQ(normal, Vector3::up());
  // The slab's top is 2 - (-3) = 5 units below, so a length of 4 misses and 6 hits. The overload
  // without outputs returns the start position on a miss.
  EXPECT_FALSE(SimpleGroundCaster::RayCast(above, point, 4));
  EXPECT_EQ(SimpleGroundCaster::RayCast(above, 4), above);
  ExpectNear(SimpleGroundCaster::RayCast(above, 6), {1, -3, 5});
  // The circle touches first with its bottom: the point is on the surface.
  EXPECT_NEAR(SimpleGroundCaster::RayCast(above, 0.5f, 100).y, -3, 0.02f);
  // In the circle overloads the first number is the radius and the next the length. A mask
  // replaces the default layer, so this cast stops at -1.
  EXPECT_TRUE(SimpleGroundCaster::RayCast(above, 0.5f, point, 100, 1 << 6));
  EXPECT_NEAR(point.y, -1, 0.02f);
  EXPECT_EQ(SimpleGroundCaster::RayCast({200, 2, 5}, 0.5f, 100), (Vector3{200, 2, 5}));
}

}  // namespace
