/*
 * Tests what healing skills show and send out: a curved beam between two points, the same beam as
 * used by a fairy's link, and a wisp that carries a heal to a troop. The beam and the wisp are
 * first built by hand, with time or motion made linear or frozen so that positions can be worked
 * out. Both remove themselves when their work or their anchor is gone, which is checked through
 * Refs that turn empty on destruction.
 */
#include "game/battle/skills/healers/HealerEffects.h"

#include <numbers>

#include "game/battle/skills/healers/HealingSkills.h"
#include "tests/game/battle/skills/UniqueSkillTest.h"

namespace {

class HealerEffectsTest : public skill_tests::UniqueSkillTest {
 protected:
  // Without movement the troop stays at its x, on which the expected positions rest.
  TroopController* Still(const char* definition, bool ally, float x) {
    TroopController* t = Unit(definition, ally, x);
    t->MovementController()->SetEnabled(false);
    return t;
  }
  static engine::Transform& Point(engine::Vector3 at) {
    engine::Transform& t = engine::GameObject::Create("Point")->GetTransform();
    t.SetPosition(at);
    return t;
  }
};

// From (0, 0) to (4, 0) at z 1: the control point circles 2 around (2, 3),
// so the arc's middle is a quarter of each end and half of the control point.
TEST_F(HealerEffectsTest, TheBeamArcsThroughItsSwayingControlPointJustBehindItsEnd) {
  engine::GameObject* holder = engine::GameObject::Create("Beam");
  auto* beam = holder->AddComponent<BezierLineDrawer>();
  beam->lineRenderer = holder->AddComponent<engine::LineRenderer>();
  beam->startPoint = &Point({0, 0, 0});
  beam->endPoint = &Point({4, 0, 1});
  // Stops the sway from advancing with time, so the phase is timeOffset alone.
  beam->timeMultiplier = 0;
  struct Case {
    float offset;  // the sway's phase
    float midX, midY;
  };
  // At phase 0 the control point is (4, 3), so the middle is x 0.5 * 4 + 0.25 * 4 = 3 and y 0.5 *
  // 3 = 1.5. A quarter turn moves it to (2, 5), which gives 2 and 2.5.
  for (Case c : {Case{0, 3, 1.5f}, Case{std::numbers::pi_v<float> / 2, 2, 2.5f}}) {
    beam->timeOffset = c.offset;
    Frame();
    const engine::LineRenderer& line = *beam->lineRenderer;
    ASSERT_EQ(line.PositionCount(), 21u);
    // With 21 points, index 10 lies exactly half way along the curve.
    const engine::Vector3 first = line.GetPosition(0), middle = line.GetPosition(10), last = line.GetPosition(20);
    EXPECT_NEAR(first.x, 0, 1e-5);
    EXPECT_NEAR(first.y, 0, 1e-5);
    EXPECT_NEAR(middle.x, c.midX, 1e-5) << c.offset;
    EXPECT_NEAR(middle.y, c.midY, 1e-5) << c.offset;
    EXPECT_NEAR(last.x, 4, 1e-5);
    EXPECT_NEAR(last.y, 0, 1e-5);
    // The whole line lies at the end's z of 1 plus 0.01; the start's z of 0 plays no part.
    for (size_t i = 0; i < line.PositionCount(); ++i) EXPECT_FLOAT_EQ(line.GetPosition(i).z, 1.01f) << i;
  }

  engine::Ref<engine::GameObject> held(holder);
  engine::Object::Destroy(&beam->startPoint->GetGameObject());
  Frames(2);
  EXPECT_FALSE(held) << "the beam goes with its start";
}

TEST_F(HealerEffectsTest, TheFairysBeamRunsFromItToItsVisualOnTheLinkedAlly) {
  TroopController* fairy = Still("MechaFairy", false, 6);
  TroopController* hurt = Still("ZombieGrunt", false, 8);
  Settle();
  hurt->HealthController()->Health = Plenty - 1000;
  auto* link = SkillOf<AstralConnectionSkill>(fairy);
  ASSERT_TRUE(RunUntil([&] { return link->Linked() != nullptr; }, 200));
  // Gives the new beam time to draw itself before its points are read.
  Frames(2);
  auto* beam = engine::Object::FindObjectOfType<BezierLineDrawer>();
  ASSERT_TRUE(beam && beam->endPoint);
  const engine::LineRenderer& line = *beam->lineRenderer;
  ASSERT_EQ(line.PositionCount(), 21u);
  EXPECT_FLOAT_EQ(line.GetPosition(0).x, fairy->Position().x);
  EXPECT_FLOAT_EQ(line.GetPosition(20).x, beam->endPoint->Position().x);
  // The beam must end exactly on the visual, but the visual need not sit exactly on the ally,
  // hence the wide tolerance.
  EXPECT_NEAR(beam->endPoint->Position().x, 8, 1) << "the visual rides on the ally";
}

// The wisp picks the targetable troop with the lowest share, leaps to half a
// unit above it and follows it as it moves; it heals on landing and goes.
TEST_F(HealerEffectsTest, TheWispLeapsToTheLowestTargetableTroopFollowsItAndHealsItOnLanding) {
  TroopController* half = Still("Caveman", true, -4);
  TroopController* lowest = Still("Caveman", true, 4);
  TroopController* hidden = Still("Caveman", true, -2);
  Settle();
  half->HealthController()->Health = Plenty * 0.5;
  lowest->HealthController()->Health = Plenty * 0.2;
  hidden->HealthController()->Health = Plenty * 0.1;
  // It has the lowest share of all, so the wisp would choose it if it did not look at
  // IsTargetable.
  hidden->IsTargetable = false;
  engine::Ref<engine::GameObject> holder = engine::GameObject::Create("Wisp");
  holder->GetTransform().SetPosition({0, -1, 0});
  auto* wisp = holder->AddComponent<WhispController>();
  // A straight curve makes half the time half the leap.
  wisp->motionCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  wisp->Initialize(100, true);
  // Moved after Initialize has chosen the target at 4, so the wisp has to follow.
  lowest->GetTransform().SetPosition({5, -1, 0});  // it moves on by one
  Frames(60);  // half way
  // Half of the leap to 4 plus the whole shift of 1 gives 3. Heading straight for the new place
  // would give only 2.5.
  EXPECT_NEAR(holder->GetTransform().Position().x, 0.5f * 4 + 1, 0.05f);
  // 121 frames in all, one more than the full flight, so the wisp has landed, healed and gone.
  Frames(61);
  EXPECT_FALSE(holder);
  EXPECT_DOUBLE_EQ(lowest->HealthController()->Health, Plenty * 0.2 + 100);
  EXPECT_DOUBLE_EQ(half->HealthController()->Health, Plenty * 0.5);
  EXPECT_DOUBLE_EQ(hidden->HealthController()->Health, Plenty * 0.1);

  engine::Ref<engine::GameObject> alone = engine::GameObject::Create("Wisp");
  alone->AddComponent<WhispController>()->Initialize(100, false);  // no enemy to heal
  Frame();
  EXPECT_FALSE(alone);
}

}  // namespace
