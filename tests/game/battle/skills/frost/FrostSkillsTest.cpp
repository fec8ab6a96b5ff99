/*
 * Tests a slowing blizzard, a mass freeze and a summoned ice wall, mostly on troops held in place
 * by very long stuns. The blizzard works by itself as frames run, and its slow is checked both as
 * a status and as a speed multiplier tagged with the blizzard. The freeze and the wall act in two
 * steps: Execute starts the attack, and AttackAnimationHit, called by hand, delivers its effect.
 * The tests therefore can move a troop between the condition and the hit.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/time/Time.h"
#include "game/battle/skills/frost/FrostSkills.h"
#include "game/battle/troops/TroopLibrary.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/battle/troops/TroopMovementController.h"
#include "tests/game/battle/troops/TroopSceneTest.h"

namespace {

using State = GameStateManager::GameState;

class FrostSkillsTest : public troop_tests::TroopSceneTest {
 protected:
  // A player's troop that stands and never strikes back.
  TroopController* Victim(float x) {
    TroopController* unit = scene->Spawn("Caveman", true, {x, -1, 0});
    // Far more health than the tests take away: the troop survives, and a value still at exactly
    // 1e6 shows that nothing touched it.
    unit->HealthController()->SetHealth(1e6);
    unit->StunThis(1e6);
    return unit;
  }
  // Finds a slow from whatever source. Which blizzard caused it shows only in the tag on the speed
  // multipliers, so the tests check both.
  static bool Slowed(const TroopController* t) {
    return std::any_of(t->Statuses().begin(), t->Statuses().end(),
                       [](const Status* s) { return s->Type == StatusType::SLOW; });
  }
  // An enemy queen's blizzard of Size 3 at x 0, slowing for `duration` seconds.
  Blizzard* Area(float duration, bool affectAll = false) {
    auto* area = engine::GameObject::Create("Blizzard")->AddComponent<Blizzard>();
    BlizzardComponent figures;
    figures.Duration = duration;
    figures.Size = 3;
    figures.SlowFactor = 0.5f;
    figures.DamagePerSecondMultiplier = 1;
    figures.AffectAll = affectAll;
    // The false puts the blizzard on the enemies' side, so it takes the player's troops, and its
    // own side only with AffectAll.
    area->Initialize(figures, false, 60);
    return area;
  }
};

TEST_F(FrostSkillsTest, ABlizzardSlowsAndHurtsOnlyInsideItsEdgesAndReleasesWhoeverWalksOut) {
  // Size is the full width: 3 around x 0 reaches from -1.5 to 1.5 with the edges included, so a
  // troop at 1.6 is out.
  TroopController* left = Victim(-1.5f);  // exactly at the edges
  TroopController* right = Victim(1.5f);
  TroopController* outside = Victim(1.6f);
  Blizzard* area = Area(10);
  Frames(2);
  for (TroopController* t : {left, right}) {
    EXPECT_TRUE(Slowed(t));
    EXPECT_TRUE(t->MovementController()->SpeedMultipliers().HasTag(area));
    EXPECT_LT(t->HealthController()->Health, 1e6);
  }
  EXPECT_FALSE(Slowed(outside));
  EXPECT_DOUBLE_EQ(outside->HealthController()->Health, 1e6);

  right->GetTransform().SetPosition({3, -1, 0});
  // One frame is enough for the release: both the status and the tagged multiplier must go, or the
  // troop would stay slow outside.
  Frame();
  EXPECT_FALSE(Slowed(right));
  EXPECT_FALSE(right->MovementController()->SpeedMultipliers().HasTag(area));
  // Read after the frame of the release, so that damage dealt before it does not count against the
  // next 30 frames.
  const double outHealth = right->HealthController()->Health;
  Frames(30);
  EXPECT_DOUBLE_EQ(right->HealthController()->Health, outHealth);  // no damage while out
  // Having been released does not exempt a troop: walking back in slows it again.
  right->GetTransform().SetPosition({1, -1, 0});
  Frame();
  EXPECT_TRUE(Slowed(right));
}

TEST_F(FrostSkillsTest, ABlizzardReleasesEveryoneItSlowsWhenItEndsOrTheFightLeavesCombat) {
  TroopController* victim = Victim(0);
  // An enemy like the queen, so it is hurt only because AffectAll is set.
  TroopController* ownSide = scene->Target(0.5f);
  // Taken while it lives: the blizzard is gone when its slow is checked for.
  const ValueMultiplierHelper::Source first = Area(1, true);
  Frames(2);
  EXPECT_TRUE(Slowed(victim));
  EXPECT_LT(ownSide->HealthController()->Health, 1000);  // AffectAll: the queen's own side too
  // With the two frames before, 62 have run, just past the 60 that make up the Duration of one
  // second.
  Frames(60);
  EXPECT_FALSE(Slowed(victim));  // its Duration is over
  EXPECT_FALSE(victim->MovementController()->SpeedMultipliers().HasTag(first));

  // Ten seconds are far from over when the fight stops, so leaving combat is the only reason for
  // this one to end.
  const ValueMultiplierHelper::Source second = Area(10);
  Frames(2);
  ASSERT_TRUE(Slowed(victim));
  scene->state->SetGameState(State::Store);
  Frame();
  EXPECT_EQ(engine::Object::FindObjectOfType<Blizzard>(), nullptr);
  EXPECT_FALSE(Slowed(victim));
  EXPECT_FALSE(victim->MovementController()->SpeedMultipliers().HasTag(second));
}

// The queen's figures: MassFreezeRange 4, MassFreezeCooldown 8.
TEST_F(FrostSkillsTest, TheMassFreezeTakesOpponentsAheadOfTheQueenAndALevelOneOnlyForAnEnemyQueen) {
  struct Case {
    bool allyQueen;
    float dx;  // the opponent's x from the queen's
    // Kept apart because they can differ: for an allied queen an opponent at dx 0 meets the
    // condition but is not frozen by the hit.
    bool condition, frozen;
  };
  // An allied queen faces right and an enemy queen left, so "ahead" changes sign with the side.
  // For the enemy queen -4 is exactly at the range and still taken, while -4.5 is beyond it.
  for (Case c : {Case{true, 0, true, false}, Case{true, 2, true, true}, Case{true, -2, false, false},
                 Case{false, 0, true, true}, Case{false, -4, true, true}, Case{false, -4.5f, false, false}}) {
    SCOPED_TRACE(testing::Message() << (c.allyQueen ? "ally" : "enemy") << " queen, dx " << c.dx);
    TroopController* queen = scene->Spawn(c.allyQueen ? "Caveman" : "ZombieGrunt", c.allyQueen, {0, -1, 0});
    queen->StunThis(1e6);
    TroopController* opponent = scene->Spawn(c.allyQueen ? "ZombieGrunt" : "Caveman", !c.allyQueen, {c.dx, -1, 0});
    opponent->StunThis(1e6);
    FrostQueenComponent figures;
    figures.MassFreezeRange = 4;
    figures.MassFreezeDuration = 2;
    MassFreezeSkill skill(*queen, nullptr, figures);
    EXPECT_EQ(skill.GetSkillExecution().Condition(queen), c.condition);
    // Executed even where the condition is false, so the hit must sort out by itself who is in
    // reach.
    skill.Execute(*queen, [] {});
    queen->AnimationController()->AttackAnimationHit();  // its clip's hit frame
    EXPECT_EQ(opponent->Frozen(), c.frozen);
    engine::Object::Destroy(&queen->GetGameObject());
    engine::Object::Destroy(&opponent->GetGameObject());
    // Lets the destruction go through, so the next pair does not meet this one.
    Frame();
  }
}

TEST_F(FrostSkillsTest, AnIceWallRisesAtTheNearestOpponentInFrontAndIsSkippedWhenItIsGoneByTheHit) {
  TroopController* queen = scene->Spawn("ZombieGrunt", false, {0, -1, 0});  // stands for an enemy queen
  queen->StunThis(1e6);
  IceWallComponent figures;
  figures.Cooldown = 6;
  figures.Range = 5;
  figures.DamageMultiplier = 1;
  figures.AoERange = 1.5f;
  figures.PowerMultiplier = 1;
  IceWallData data(*queen, figures, TroopLibrary::Get("Troops/Definitions/IceWall"));
  IceWallSkill skill(*queen, data);
  auto entry = skill.GetSkillExecution();
  EXPECT_FALSE(entry.Condition(queen));  // no opponent
  // The nearest opponent of all at distance 1, but an enemy queen faces left. The wall must pass
  // it over for the one at -3.
  TroopController* behind = Victim(1);   // behind her, but within reach of the wall
  TroopController* target = Victim(-3);
  // Also in front and within Range 5, but further than -3. It is 1.6 from the wall, just outside
  // the AoERange of 1.5.
  TroopController* away = Victim(-4.6f);
  ASSERT_TRUE(entry.Condition(queen));
  const size_t enemies = scene->battle.enemies.size();
  skill.Execute(*queen, [] {});
  queen->AnimationController()->AttackAnimationHit();
  ASSERT_EQ(scene->battle.enemies.size(), enemies + 1);
  // Held in a Ref because the wall may be gone before the cleanup below, which checks it first.
  engine::Ref<TroopController> wall = scene->battle.enemies.back();
  EXPECT_FLOAT_EQ(wall->Position().x, -3);
  EXPECT_LT(target->HealthController()->Health, 1e6);
  EXPECT_DOUBLE_EQ(behind->HealthController()->Health, 1e6);  // 4 from the wall
  EXPECT_DOUBLE_EQ(away->HealthController()->Health, 1e6);
  EXPECT_FALSE(entry.Condition(queen));  // cooling down
  // The cooldown of 6 seconds at 60 frames each, and two frames to spare. This skill was built by
  // the test, so the test also calls its Update.
  for (int i = 0; i < 6 * 60 + 2; ++i) {
    Frame();
    skill.Update();
  }
  // With these gone, the troop spawned next is the only opponent in front of the queen.
  engine::Object::Destroy(&target->GetGameObject());
  engine::Object::Destroy(&away->GetGameObject());
  if (wall) engine::Object::Destroy(&wall->GetGameObject());
  Frame();
  TroopController* late = Victim(-2);
  ASSERT_TRUE(entry.Condition(queen));
  late->GetTransform().SetPosition({3, -1, 0});  // behind her by the hit: no wall at the marker
  bool completed = false;
  const size_t before = scene->battle.enemies.size();
  // The hit looks for its target again. Finding none, it must still complete the skill, or the
  // queen would be stuck in it.
  skill.Execute(*queen, [&] { completed = true; });
  queen->AnimationController()->AttackAnimationHit();
  EXPECT_TRUE(completed);
  EXPECT_EQ(scene->battle.enemies.size(), before);
  EXPECT_DOUBLE_EQ(late->HealthController()->Health, 1e6);
  EXPECT_DOUBLE_EQ(behind->HealthController()->Health, 1e6);  // nothing struck around x 0 either
  // Back where the condition held a moment ago, so only the cooldown can refuse now.
  late->GetTransform().SetPosition({-2, -1, 0});
  EXPECT_FALSE(entry.Condition(queen));  // the cooldown restarted all the same
}

}  // namespace
