/*
 * Checks the spatial queries of Physics2D: rays, circle casts and point tests against boxes and
 * circles placed through their transforms. Most tests build a small scene by hand and compare the
 * hits with distances worked out from the shapes' edges; one compares the nearest-hit ray with the
 * full list over a seeded random set of rays. Results are ordered by distance and then by instance
 * id, and the tests depend on that order when they compare whole lists. Queries run straight after
 * a change, without a frame in between, so they must see the current transforms, layers and
 * enabled states.
 */
#include "engine/physics/Physics2D.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/random/Random.h"
#include "support/EngineTest.h"

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Vector2;
namespace Physics2D = engine::Physics2D;

class Physics2DTest : public testing_support::EngineTest {
 protected:
  static BoxCollider2D* Box(Vector2 at, Vector2 size = {1, 1}, int32_t layer = 0) {
    auto* go = GameObject::Create("Box");
    go->SetLayer(layer);
    go->GetTransform().SetPosition(at);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    return box;
  }
  static CircleCollider2D* Circle(Vector2 at, float radius, int32_t layer = 0) {
    auto* go = GameObject::Create("Circle");
    go->SetLayer(layer);
    go->GetTransform().SetPosition(at);
    auto* circle = go->AddComponent<CircleCollider2D>();
    circle->SetRadius(radius);
    return circle;
  }
  // Reduces hits to their colliders in the same order, so one comparison checks both membership
  // and order.
  static std::vector<Collider2D*> Colliders(const std::vector<engine::RaycastHit2D>& hits) {
    std::vector<Collider2D*> out;
    for (const auto& h : hits) out.push_back(h.collider);
    return out;
  }
};

TEST_F(Physics2DTest, RaycastHitsNearestFirstWithPointNormalAndDistance) {
  auto* far = Box({0, -10});
  auto* near = Box({0, -4});
  auto hits = Physics2D::RaycastAll({0, 0}, {0, -5}, Physics2D::Infinity);  // direction need not be unit
  ASSERT_EQ(Colliders(hits), (std::vector<Collider2D*>{near, far}));
  // The near box is 1 high and centred at -4, so its top edge is at -3.5. The distance is 3.5 in
  // world units although the direction has length 5, so it isn't a multiple of the direction.
  EXPECT_NEAR(hits[0].distance, 3.5f, 1e-4f);
  EXPECT_NEAR(hits[0].point.y, -3.5f, 1e-4f);
  EXPECT_NEAR(hits[0].normal.y, 1, 1e-4f);
  EXPECT_NEAR(hits[1].distance, 9.5f, 1e-4f);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, -1}).collider, near);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, -1}, 3));  // too short
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}));       // the other way
}

TEST_F(Physics2DTest, EqualDistancesComeInInstanceOrderWhateverTheCreationOrder) {
  // Two boxes side by side with the ray running down their shared edge: both at 2.5.
  auto* second = Box({0.5f, -3});
  auto* first = Box({-0.5f, -3});
  auto hits = Physics2D::RaycastAll({0, 0}, {0, -1});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_FLOAT_EQ(hits[0].distance, hits[1].distance);
  // Picks the expected winner by comparing the ids, so the test does not depend on how ids are
  // handed out. The single ray must settle the tie the same way as the full list.
  Collider2D* lower = second->GetInstanceID() < first->GetInstanceID() ? second : first;
  EXPECT_EQ(hits[0].collider, lower);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, -1}).collider, lower);
}

// The nearest-hit query stops early, but answers what the full one puts first.
TEST_F(Physics2DTest, TheNearestHitIsTheFirstOfAllHits) {
  // Lays 300 shapes in a grid of 20 columns and 15 rows, 1.5 apart. Every third is a circle, box
  // heights run from 1 to 1.3, and odd numbers go on layer 3, even ones on layer 10.
  for (int i = 0; i < 300; ++i) {
    Vector2 at{static_cast<float>(i % 20) * 1.5f, static_cast<float>(i / 20) * 1.5f};
    if (i % 3) Box(at, {1, 1 + 0.1f * static_cast<float>(i % 4)}, i % 2 ? 3 : 10);
    else Circle(at, 0.6f, i % 2 ? 3 : 10);
  }
  // A fixed seed repeats the same rays on every run, so a ray number in a failure message can be
  // traced again.
  engine::SeededRandom random(11);
  for (int i = 0; i < 500; ++i) {
    Vector2 origin{random.Range(-2.0f, 32.0f), random.Range(-2.0f, 24.0f)};
    Vector2 direction{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
    // Every fifth ray is just 3 long and every second one sees layer 3 alone, so the set covers
    // cut-off rays and skipped shapes too.
    float distance = i % 5 ? 40.0f : 3.0f;
    int32_t mask = i % 2 ? Physics2D::AllLayers : 1 << 3;
    auto all = Physics2D::RaycastAll(origin, direction, distance, mask);
    engine::RaycastHit2D nearest = Physics2D::Raycast(origin, direction, distance, mask);
    ASSERT_EQ(nearest.collider, all.empty() ? nullptr : all[0].collider) << "ray " << i;
    if (all.empty()) continue;
    // Compared exactly, without a tolerance: both queries must reach the same numbers, not merely
    // close ones.
    EXPECT_EQ(nearest.distance, all[0].distance) << "ray " << i;
    EXPECT_EQ(nearest.point, all[0].point) << "ray " << i;
    EXPECT_EQ(nearest.normal, all[0].normal) << "ray " << i;
  }
}

TEST_F(Physics2DTest, LayerMasksSelectByTheGameObjectsCurrentLayer) {
  auto* ground = Box({0, -2}, {1, 1}, 3);
  auto* board = Box({0, -4}, {1, 1}, 10);
  // Masks are bit sets over layers: 8 is 1 << 3 and 1024 is 1 << 10. The board lies behind the
  // ground, so the next check also shows that a masked-out collider does not block the ray.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, -1}, Physics2D::Infinity, 8).collider, ground);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, -1}, Physics2D::Infinity, 1024).collider, board);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, -1}, Physics2D::Infinity, 1 << 5));
  ground->GetGameObject().SetLayer(5);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, -1}, Physics2D::Infinity, 1 << 5).collider, ground);
  EXPECT_TRUE(Physics2D::OverlapPointAll({0, -4}, 8).empty());
}

TEST_F(Physics2DTest, RayStartingInsideHitsAtZeroAndZeroDirectionIsAPointTest) {
  auto* holder = Circle({0, 0}, 1);
  auto* beyond = Box({0, 5});
  auto hits = Physics2D::RaycastAll({0, 0.5f}, {0, 1});
  ASSERT_EQ(Colliders(hits), (std::vector<Collider2D*>{holder, beyond}));
  EXPECT_EQ(hits[0].distance, 0);
  EXPECT_EQ(hits[0].point, (Vector2{0, 0.5f}));
  // There is no surface to take a normal from when the ray starts inside, so the normal is the
  // reverse of the ray direction and the point is the origin.
  EXPECT_EQ(hits[0].normal, (Vector2{0, -1}));
  // A zero direction leaves nothing to travel along: the circle holding the point is found, while
  // the box further up is not.
  EXPECT_EQ(Colliders(Physics2D::RaycastAll({0, 0.5f}, {0, 0})), (std::vector<Collider2D*>{holder}));
  EXPECT_TRUE(Physics2D::RaycastAll({3, 0}, {0, 0}).empty());
}

TEST_F(Physics2DTest, QueriesSeeTransformsMovedThisFrameAndScaledShapes) {
  auto* box = Box({0, 0});
  box->GetTransform().SetPosition({10, 0});
  EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
  EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), box);
  // Four times as wide, the box now spans x from 8 to 12, so 11.5 is inside.
  box->GetTransform().SetLocalScale({4, 1, 1});
  EXPECT_EQ(Physics2D::OverlapPoint({11.5f, 0}), box);
  box->GetTransform().SetLocalEulerAngles({0, 0, 90});  // now 1 wide, 4 tall
  EXPECT_FALSE(Physics2D::OverlapPoint({11.5f, 0}));
  EXPECT_EQ(Physics2D::OverlapPoint({10, 1.5f}), box);
  // The quarter turn carries the offset (0, 10) to (-10, 0), which moves the box's centre from
  // (10, 0) to the origin.
  box->SetOffset({0, 10});  // in the object's own frame: after the quarter turn it points left
  EXPECT_FALSE(Physics2D::OverlapPoint({10, 1.5f}));
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
}

TEST_F(Physics2DTest, DisabledInactiveAndDestroyedCollidersAreNotFound) {
  auto* disabled = Box({0, 0});
  auto* inactive = Box({0, 0});
  auto* destroyed = Box({0, 0});
  auto* kept = Box({0, 0});
  ASSERT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 4u);
  disabled->SetEnabled(false);
  inactive->GetGameObject().SetActive(false);
  engine::Object::Destroy(&destroyed->GetGameObject());  // gone at once, freed at frame end
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<Collider2D*>{kept}));
  Frame();
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<Collider2D*>{kept}));
  // Brings back this one alone: the inactive object's collider stays out, which gives 2 and not 3.
  disabled->SetEnabled(true);
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 2u);
}

TEST_F(Physics2DTest, PointTestsComeInInstanceOrder) {
  std::vector<Collider2D*> made;
  for (int i = 0; i < 5; ++i) made.push_back(Box({0.1f * static_cast<float>(i), 0}, {2, 2}));
  // The boxes are 2 wide with centres from 0 to 0.4, so x = 0.2 lies in all five, and they must
  // come back in the order they were made.
  EXPECT_EQ(Physics2D::OverlapPointAll({0.2f, 0}), made);
  // This box spans -0.8 to 1.2 and contains 1.1; the first one ends at 1.0. The collider's own
  // test ignores the others.
  EXPECT_EQ(made[2]->OverlapPoint({1.1f, 0}), true);
  EXPECT_EQ(made[0]->OverlapPoint({1.1f, 0}), false);
}

TEST_F(Physics2DTest, CircleCastTouchesWhereTheCircleFirstMeetsTheShape) {
  auto* ground = Box({0, -5}, {10, 1});
  auto hit = Physics2D::CircleCast({0, 0}, 0.5f, {0, -1});
  ASSERT_EQ(hit.collider, ground);
  // Distance is measured along the path of the centre: it stops at y = -4, one radius above the
  // top edge at -4.5.
  EXPECT_NEAR(hit.distance, 4.0f, 0.02f);  // the circle's bottom meets the top at y = -4.5
  EXPECT_NEAR(hit.point.y, -4.5f, 0.02f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
  // Overlapping at the start: distance 0 at the origin.
  auto start = Physics2D::CircleCast({0, -4.2f}, 0.5f, {0, -1});
  // At -4.2 the circle already reaches down to -4.7, past the top edge.
  EXPECT_EQ(start.collider, ground);
  EXPECT_EQ(start.distance, 0);
  EXPECT_FALSE(Physics2D::CircleCast({20, 0}, 0.5f, {0, -1}));
  EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.5f, {0, -1}, Physics2D::Infinity, 8));
}

TEST_F(Physics2DTest, ResetLeavesAnEmptyWorldWithEarthGravity) {
  Box({0, 0});
  // Changed on purpose, so that the gravity check after the reset can't pass on an untouched
  // value.
  Physics2D::SetGravity({0, 0});
  engine::ResetEngine();
  EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
  EXPECT_NEAR(Physics2D::gravity().y, -9.81f, 1e-6f);
}

}  // namespace
