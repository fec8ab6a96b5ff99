/*
 * Tests two rushing attacks in a live battle scene: a charge that runs at one target and strikes
 * on arrival, and a dash that cuts through the enemies on its way. The scene tests spawn troops,
 * let them settle and switch the game to Store, and only then place them by hand, so that exact
 * distances hold. Conditions, Execute and Cancel are then called directly, and frames are run
 * until the completion callback fires. The dash's goal is plain arithmetic and is tested without a
 * scene.
 */
#include "game/battle/skills/charge/ChargeSkills.h"

#include <limits>
#include <vector>

#include "game/battle/troops/EnemyStructureController.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"
#include "tests/game/battle/skills/UniqueSkillTest.h"

namespace {

class ChargeSkillsTest : public skill_tests::UniqueSkillTest {
 protected:
  // Charges from 2 to 5 units away. Knockback is zero so that the hit itself does not widen the
  // gap measured after arrival.
  MinotaurComponent Bull(float speed = 0.6f) {
    MinotaurComponent c;
    c.KnockbackOnCharge = 0;
    c.ChargeMovementSpeed = speed;
    c.ChargeMinimumDistance = 2;
    c.ChargeMaximumDistance = 5;
    return c;
  }
};

TEST_F(ChargeSkillsTest, AChargeStartsAtExactlyItsMinimumOrMaximumDistanceAndAStructureCountsFromItsOrigin) {
  TroopController* minotaur = Unit("Caveman", true, 0);
  TroopController* post = scene->Target(3);
  Settle();
  // Outside combat the troops start no fight of their own, so what is measured comes from the
  // skill under test.
  scene->state->SetGameState(State::Store);
  minotaur->GetTransform().SetPosition({0, -1, 0});
  SkillCharge charge(*minotaur, Bull());
  auto ready = charge.GetSkillExecution().Condition;
  auto* structure = post->GetComponent<EnemyStructureController>();
  struct Case {
    float x, origin;
    bool charges;
  };
  // The origin offset is taken off the distance before the range check: 7 - 2 = 5 is still in
  // range, while 7.5 - 2 = 5.5 is not. Both limits count as in range.
  for (Case c : {Case{2, 0, true}, Case{5, 0, true}, Case{1.99f, 0, false}, Case{5.01f, 0, false},
                 Case{7, 2, true}, Case{7.5f, 2, false}}) {
    post->GetTransform().SetPosition({c.x, -1, 0});
    structure->originOffsetForDamage = c.origin;
    EXPECT_EQ(ready(minotaur), c.charges) << c.x << " origin " << c.origin;
  }
  // The post stands at 3, well inside 2 to 5, so zero speed is the only thing left that can refuse
  // the charge.
  SkillCharge stuck(*minotaur, Bull(0));
  post->GetTransform().SetPosition({3, -1, 0});
  structure->originOffsetForDamage = 0;
  EXPECT_FALSE(stuck.GetSkillExecution().Condition(minotaur)) << "no speed, no charge";
}

TEST_F(ChargeSkillsTest, AChargeArrivesAndGoresOnceButAStunOnTheWayEndsItWithoutAHit) {
  TroopController* minotaur = Unit("Caveman", true, 0);
  TroopController* post = scene->Target(4, Plenty);
  Settle();
  scene->state->SetGameState(State::Store);
  minotaur->GetTransform().SetPosition({0, -1, 0});
  const double damage = minotaur->StatsModule->GetStatValue(StatNames::DAMAGE);
  SkillCharge charge(*minotaur, Bull());
  bool done = false;
  charge.Execute(*minotaur, [&] { done = true; });
  // Normal combat is off for the length of the charge and must be back, like movement, once the
  // callback has fired.
  EXPECT_FALSE(minotaur->CombatController()->Enabled());
  ASSERT_TRUE(RunUntil([&] { return done; }, 120));
  // The critical chance is left alone here, so the hit may land plain or doubled.
  EXPECT_TRUE(Taken(post) == damage || Taken(post) == 2 * damage) << Taken(post);
  // Arrived once the gap less the target's width is within its width and a tenth.
  EXPECT_NEAR(post->Position().x - minotaur->Position().x, 2 * post->TroopWidth() + 0.1f, 0.2f);
  EXPECT_TRUE(minotaur->CombatController()->Enabled());
  EXPECT_TRUE(minotaur->MovementController()->Enabled());

  minotaur->GetTransform().SetPosition({0, -1, 0});
  // The first charge's damage is still on the post, so the second run is compared with this value
  // instead of zero.
  const double before = Taken(post);
  done = false;
  charge.Execute(*minotaur, [&] { done = true; });
  // A few frames get the charge under way, so the stun interrupts a running charge and not one
  // about to start.
  Frames(5);
  minotaur->StunThis(1);
  // The callback must fire for an interrupted charge too, or whoever waits for the skill to finish
  // would wait forever.
  ASSERT_TRUE(RunUntil([&] { return done; }, 10));
  EXPECT_EQ(Taken(post), before) << "stunned on the way: no hit";
  EXPECT_LT(minotaur->Position().x, 2);
}

TEST_F(ChargeSkillsTest, TheDashGoesHalfAUnitBeyondTheFurthestEnemyButStaysHalfAUnitInsideTheKillLine) {
  struct Case {
    float furthest;
    bool ally;
    float goal;
  };
  // A kill line at 8 for the player's side and at -8 for the enemies'.
  for (Case c : {Case{7, true, 7.5f}, Case{7.8f, true, 7.5f}, Case{3, true, 3.5f}, Case{-2, true, -2.5f},
                 Case{-7, false, -7.5f}, Case{-7.8f, false, -7.5f}, Case{2, false, 2.5f}}) {
    // The dash starts at x 0 and may go either way. An ally with its furthest enemy at 7.8 would
    // reach 8.3, which is cut to 8 - 0.5 = 7.5; one at -2 lies to the left, so the goal is -2.5.
    const float kill = c.ally ? 8 : -8;
    EXPECT_FLOAT_EQ(SkillSamuraiDash::GoalX(0, c.furthest, c.ally, kill), c.goal) << c.furthest << " " << c.ally;
  }
}

TEST_F(ChargeSkillsTest, ADashCutsEveryEnemyOnItsPathOnceAndTheSamuraiCannotBeTargetedMeanwhile) {
  TroopController* samurai = Unit("Samurai", true, -4);
  // All three stand between the start at -4 and the goal at 3 + 0.5 = 3.5, so the dash passes
  // right through them.
  std::vector<TroopController*> passed = {scene->Target(-2, Plenty), scene->Target(0, Plenty), scene->Target(3, Plenty)};
  Settle();
  scene->state->SetGameState(State::Store);
  samurai->GetTransform().SetPosition({-4, -1, 0});
  SamuraiComponent data;
  data.DashTimer = 0.5f;
  data.DashAttackCooldown = 5;
  data.DashAttackCooldownStarting = 0;
  data.DashAttackDistance = 2;
  SkillSamuraiDash dash(*samurai, data, {});
  bool done = false;
  dash.Execute(*samurai, [&] { done = true; });
  EXPECT_FALSE(samurai->IsTargetable);
  // An infinite cooldown keeps the skill from being ready again while the dash runs; the real 5
  // seconds are set when it ends.
  EXPECT_EQ(dash.Cooldown(), std::numeric_limits<float>::infinity());
  ASSERT_TRUE(RunUntil([&] { return done; }, 60));
  EXPECT_NEAR(samurai->Position().x, 3.5f, 1e-4);
  const double cut = samurai->StatsModule->GetStatValue(StatNames::DAMAGE);
  // Exact equality rules out a second cut: an enemy struck on two frames would show twice the
  // damage.
  for (TroopController* t : passed) EXPECT_DOUBLE_EQ(Taken(t), cut) << t->Position().x;
  EXPECT_TRUE(samurai->IsTargetable);
  EXPECT_FLOAT_EQ(dash.Cooldown(), 5);

  // A cancelled dash cools down again instead of never dashing again.
  dash.Execute(*samurai, [] {});
  // Cancelled before a single frame has run, the dash must still leave a finite cooldown, a
  // targetable samurai and unblocked movement.
  dash.Cancel();
  EXPECT_FLOAT_EQ(dash.Cooldown(), 5);
  EXPECT_TRUE(samurai->IsTargetable);
  EXPECT_FALSE(samurai->MovementController()->IsBlocked());
}

TEST_F(ChargeSkillsTest, TheSweepCoversThePathWalkedSoFarInTenthsOfAUnit) {
  TroopController* samurai = Unit("Samurai", true, 5);
  TroopController* post = scene->Target(0);
  Settle();
  scene->state->SetGameState(State::Store);
  samurai->GetTransform().SetPosition({5, -1, 0});
  SkillSamuraiDash dash(*samurai, SamuraiComponent{}, {});
  struct Case {
    float start, postX;
    bool inRange;
  };
  // From `start` to 5 along x; a post within 1 of any tenth-unit point counts.
  for (Case c : {Case{0, -1, true}, Case{0, -1.05f, false}, Case{0, 2.5f, true}, Case{2, 0.95f, false},
                 Case{2, 1, true}, Case{5, 6, true}, Case{5, 6.05f, false}}) {
    // The path ends where the samurai stands, so only its start is set. From 2, a post at 0.95 is
    // 1.05 away and missed. A start at 5 gives a path without length that still covers its one
    // point: 6 counts, 6.05 does not.
    dash.SetPathStart({c.start, -1});
    post->GetTransform().SetPosition({c.postX, -1, 0});
    EXPECT_EQ(dash.IsInRange(*post), c.inRange) << c.start << " " << c.postX;
  }
}

}  // namespace
