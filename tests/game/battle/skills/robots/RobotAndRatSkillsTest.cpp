#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/battle/skills/robots/RobotBossSkills.h"
#include "game/battle/skills/summoners/RatKingSkills.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/battle/troops/TroopCombatController.h"
#include "game/battle/troops/effects/GroundEffects.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"
#include "tests/game/battle/troops/TroopSceneTest.h"

namespace {

class RobotAndRatSkillsTest : public troop_tests::TroopSceneTest {
 protected:
  // A player's troop that stands, takes hits and never strikes back.
  TroopController* Dummy(float x, double health = 1e6) {
    TroopController* unit = scene->Spawn("Caveman", true, {x, -1, 0});
    unit->HealthController()->SetHealth(health);
    unit->MovementController()->CanKnockback = false;
    unit->StunThis(1e6);
    return unit;
  }
  // A boss of the definition with its skill list built and no crits.
  TroopController* Boss(const std::string& definition, float x) {
    TroopController* boss = scene->Spawn(definition, false, {x, -1, 0});
    Frames(2);
    boss->CombatController()->SkillController().SetCritChance01(0);
    return boss;
  }
  static double Damage(TroopController* troop) { return troop->StatsModule->GetStatValue(StatNames::DAMAGE); }
  static void Arm(TroopController* boss, double fraction) {
    boss->HealthController()->DamageThis(boss->HealthController()->MaxHealth * fraction, 1, nullptr);
  }
  // Seconds until the troop's health next changes (at most `limit`), and the change.
  std::pair<double, double> NextHit(TroopController* troop, double limit = 10) {
    const double before = troop->HealthController()->Health;
    const double start = engine::Time::time();
    RunUntil([&] { return troop->HealthController()->Health != before; }, static_cast<int>(limit * 60));
    return {engine::Time::time() - start, before - troop->HealthController()->Health};
  }
};

TEST_F(RobotAndRatSkillsTest, TheStompHitsForItsMultiplierThenPausesExhaustedAndLaterSwingsArePlain) {
  TroopController* robot = Boss("RobotBossTwo", 2);
  TroopController* victim = Dummy(1);
  const double damage = Damage(robot);
  auto [first, plain] = NextHit(victim);
  EXPECT_NEAR(plain, damage, 1e-6);  // unarmed: its melee

  Arm(robot, 0.3);
  auto [wait, stomp] = NextHit(victim);
  if (stomp == plain) std::tie(wait, stomp) = NextHit(victim);  // a swing that had started lands first
  EXPECT_NEAR(stomp, 2 * damage, 1e-6);
  // Exhausted for 2 s after the stomp's clip ends (0.5 s after its hit): no swing, no walk.
  const double at = robot->Position().x;
  auto [pause, next] = NextHit(victim);
  EXPECT_GE(pause, 0.5 + 2 - 1.0 / 60);
  EXPECT_NEAR(next, damage, 1e-6);
  EXPECT_FLOAT_EQ(robot->Position().x, at);
}

TEST_F(RobotAndRatSkillsTest, TheForceFieldGrowsToItsSizeAndStrikesEachOpponentItReachesOnce) {
  TroopController* robot = scene->Spawn("Caveman", true, {0, -1, 0});  // a caster that stands still
  robot->StunThis(1e6);
  Frames(2);
  auto* anchor = &engine::GameObject::Create("Anchor", &robot->GetTransform())->GetTransform();
  ForceFieldComponent figures;
  figures.HealthPercentageThresholds = {75};
  figures.ExpandDuration = 0.6f;
  figures.Size = 10;
  figures.DamageMultiplier = 1;
  ForceFieldSkill skill(*robot, figures, anchor);
  TroopController* near = scene->Target(4);
  TroopController* edge = scene->Target(10);  // exactly at the full radius
  TroopController* beyond = scene->Target(10.5f);
  TroopController* late = scene->Target(12);
  auto entry = skill.GetSkillExecution();
  EXPECT_FALSE(entry.Condition(robot));
  Arm(robot, 0.3);
  ASSERT_TRUE(entry.Condition(robot));

  bool completed = false;
  skill.Execute(*robot, [&] { completed = true; });
  EXPECT_FALSE(entry.Condition(robot));
  EXPECT_FLOAT_EQ(anchor->LocalScale().x, 2);
  EXPECT_FLOAT_EQ(robot->AnimationController()->Animator()->speed, 0.5f);
  Frames(18);  // 0.3 s: the radius passed 4 but not 10
  EXPECT_LT(near->HealthController()->Health, 1000);
  EXPECT_DOUBLE_EQ(edge->HealthController()->Health, 1000);
  Frames(30);
  late->GetTransform().SetPosition({2, -1, 0});  // walks in once the field has grown
  Frames(2);
  EXPECT_LT(edge->HealthController()->Health, 1000);
  EXPECT_DOUBLE_EQ(beyond->HealthController()->Health, 1000);
  EXPECT_DOUBLE_EQ(late->HealthController()->Health, 1000);
  const double once = 1000 - near->HealthController()->Health;
  EXPECT_NEAR(once, Damage(robot), 1e-9);
  EXPECT_FALSE(completed);  // the caster's clip would end it; it has none of that name
}

TEST_F(RobotAndRatSkillsTest, AFieldOfNoDurationAppliesWholeInItsFirstFrameAtTheNormalPace) {
  TroopController* robot = scene->Spawn("Caveman", true, {0, -1, 0});
  robot->StunThis(1e6);
  ForceFieldComponent figures;
  figures.Size = 3;
  figures.DamageMultiplier = 1;
  ForceFieldSkill skill(*robot, figures, nullptr);
  TroopController* victim = scene->Target(3);
  skill.Execute(*robot, [] {});
  EXPECT_LT(victim->HealthController()->Health, 1000);
  EXPECT_FLOAT_EQ(robot->AnimationController()->Animator()->speed, 1);
}

TEST_F(RobotAndRatSkillsTest, TheKingRatSummonsItsRatsAfterItsClipThenDashesAndAThresholdPassedMeanwhileIsLost) {
  TroopController* king = Boss("KingRat", 5);
  king->MovementController()->AddMovementBlocker(this);  // it would walk off toward the player
  const size_t before = scene->battle.enemies.size();
  Arm(king, 0.25);  // past 80: armed
  const double start = engine::Time::time();
  Frame();
  Arm(king, 0.2);  // past 60 while the summoning runs: lost when it completes
  ASSERT_TRUE(RunUntil([&] { return scene->battle.enemies.size() > before; }));
  EXPECT_NEAR(engine::Time::time() - start, 4.0 / 3, 2.0 / 60);  // its clip, then the first rat
  Frames(60);  // 4 rats 0.25 s apart, then the dash
  EXPECT_EQ(scene->battle.enemies.size(), before + 4);
  Frames(120);
  EXPECT_EQ(scene->battle.enemies.size(), before + 4);
}

TEST_F(RobotAndRatSkillsTest, AnAcidBlobLandsTwoAlongXAndStrikesThriceOrFinishesItselfWithoutItsClip) {
  TroopController* king = scene->Spawn("Caveman", true, {0, -1, 0});
  king->StunThis(1e6);
  TroopController* victim = scene->Target(2.5f);
  TroopController* spared = scene->Target(5);
  RatKingComponent figures;
  figures.DelayPerAcidBlob = 2;
  engine::Prefab blob{"Blob", [](engine::GameObject& root) {
                        auto* ground = root.AddComponent<GroundAOEEffect>();
                        ground->doesTick = false;
                        ground->aliveTimer = GroundAOEEffect::Forever;
                        ground->halfWidth = 1;
                        root.AddComponent<AcidBlobController>()->_groundAOEEffect = ground;
                      }};
  SkillAcidBlob skill(*king, &blob, figures);
  auto entry = skill.GetSkillExecution();
  Frames(118);
  EXPECT_FALSE(entry.Condition(king));
  Frames(3);
  ASSERT_TRUE(entry.Condition(king));
  engine::LogCapture log;
  skill.Execute(*king, [] {});
  auto* thrown = engine::Object::FindObjectOfType<AcidBlobController>();
  ASSERT_NE(thrown, nullptr);
  EXPECT_FLOAT_EQ(thrown->GetTransform().Position().x, 2);
  thrown->OnHit();
  thrown->OnHit();
  const double twice = 1000 - victim->HealthController()->Health;
  EXPECT_NEAR(twice, 2 * Damage(king), 1e-9);
  Frames(60 + 62);  // its clip's second and the grace: it finishes with a last strike
  EXPECT_EQ(engine::Object::FindObjectOfType<AcidBlobController>(), nullptr);
  EXPECT_NEAR(1000 - victim->HealthController()->Health, 3 * Damage(king), 1e-9);
  EXPECT_DOUBLE_EQ(spared->HealthController()->Health, 1000);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

}  // namespace
