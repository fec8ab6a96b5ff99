#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/time/Time.h"
#include "game/battle/skills/BasicMeleeSkill.h"
#include "game/battle/skills/movement/DashSkills.h"
#include "game/battle/skills/throws/ThrowSkills.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/battle/troops/TroopCombatController.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"
#include "tests/game/battle/troops/TroopSceneTest.h"

namespace {

class ThrowAndDashSkillsTest : public troop_tests::TroopSceneTest {
 protected:
  // A player's troop that stands and never strikes back.
  TroopController* Victim(float x, double health = 1e6) {
    TroopController* unit = scene->Spawn("Caveman", true, {x, -1, 0});
    unit->HealthController()->SetHealth(health);
    unit->StunThis(1e6);
    return unit;
  }
  // An enemy walker that stands and never strikes back.
  TroopController* Grunt(float x) {
    TroopController* unit = scene->Spawn("ZombieGrunt", false, {x, -1, 0});
    unit->StunThis(1e6);
    return unit;
  }
  static double Damage(TroopController* troop) { return troop->StatsModule->GetStatValue(StatNames::DAMAGE); }
  static double Lost(TroopController* troop) {
    return troop->HealthController()->MaxHealth - troop->HealthController()->Health;
  }
};

TEST_F(ThrowAndDashSkillsTest, TheWolfHowlsVulnerableThenDashesUndamageableShortOfItsKillLineStrikingEachOnce) {
  TroopController* wolf = scene->Target(-6);  // an enemy that dashes toward -x
  WolfDashComponent figures;
  figures.HealthPercentageThresholds = {66, 33};
  figures.DashDistance = 3;
  figures.DashAoE = 1;
  figures.DashForwardDuration = 0.5f;
  figures.DashBackwardDuration = 0.5f;
  figures.DamageMultiplier = 2;
  figures.HowlingDuration = 2;
  figures.HowlingVulnerabilityMultiplier = 1.25f;
  WolfDashSkill skill(*wolf, figures);
  auto entry = skill.GetSkillExecution();
  TroopController* swept = Victim(-8);
  TroopController* beyond = Victim(-4.9f);  // 1.1 behind its start: outside the band
  EXPECT_FALSE(entry.Condition(wolf));
  wolf->HealthController()->DamageThis(400, 1, nullptr);  // 1000 to 600: past both thresholds, one dash
  ASSERT_TRUE(entry.Condition(wolf));

  bool completed = false;
  skill.Execute(*wolf, [&] { completed = true; });
  EXPECT_FLOAT_EQ(wolf->AnimationController()->Animator()->speed, 0.5f);
  double before = wolf->HealthController()->Health;
  wolf->HealthController()->DamageThis(10, 1, nullptr);
  EXPECT_NEAR(before - wolf->HealthController()->Health, 12.5, 1e-9);  // the howl's vulnerability
  Frames(2 * 60 + 1);
  EXPECT_FLOAT_EQ(wolf->AnimationController()->Animator()->speed, 1);
  before = wolf->HealthController()->Health;
  wolf->HealthController()->DamageThis(10, 1, nullptr);
  EXPECT_DOUBLE_EQ(wolf->HealthController()->Health, before);  // dashing: not damageable
  float furthest = wolf->Position().x;
  for (int i = 0; i < 40; ++i) {
    Frame();
    furthest = std::min(furthest, wolf->Position().x);
  }
  EXPECT_FLOAT_EQ(furthest, scene->camera->GetLeftBound() + 0.1f);  // 0.1 short of its kill line
  EXPECT_NEAR(Lost(swept), 2 * Damage(wolf), 1e-9);  // once, however many frames it stayed in the band
  EXPECT_DOUBLE_EQ(Lost(beyond), 0);
  Frames(30);
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(wolf->Position().x, -6);
  before = wolf->HealthController()->Health;
  wolf->HealthController()->DamageThis(10, 1, nullptr);
  EXPECT_NEAR(before - wolf->HealthController()->Health, 10, 1e-9);
  EXPECT_FALSE(entry.Condition(wolf));
}

TEST_F(ThrowAndDashSkillsTest, SwipesComeInFoursTheLastTwoCriticalAndThrowWhomeverTheyLeaveWeak) {
  TroopController* wolf = Victim(0);  // a player's wolf, its swipes called at their hit frames
  wolf->CombatController()->SkillController().Clear();
  TroopController* target = scene->Target(0.8f, 1e6);
  FurySwipesSkill skill(*wolf, 100, nullptr, 0.1f);
  const double d = Damage(wolf);
  double lost = 0;
  for (double factor : {1, 1, 2, 2, 1}) {
    skill.OnAttackHit();
    const double now = 1e6 - target->HealthController()->Health;
    EXPECT_NEAR(now - lost, factor * d, 1e-6) << "swipe " << skill.SwipeNumber();
    lost = now;
  }

  target->HealthController()->SetHealth(1000);
  target->HealthController()->IncrementHealth(-900 + d);  // one swipe leaves it at 10 %: thrown
  target->KillValue = 7;
  const int32_t coins = scene->battle.coins;
  skill.OnAttackHit();
  EXPECT_TRUE(target->IsDead());
  Frame();
  EXPECT_TRUE(scene->battle.enemies.empty());  // out of its side while its look still flies
  EXPECT_EQ(scene->battle.coins, coins + 7);
  EXPECT_NE(engine::GameObject::Find("Carrier"), nullptr);
  Frames(62);
  EXPECT_EQ(engine::GameObject::Find("Carrier"), nullptr);
  EXPECT_EQ(scene->battle.coins, coins + 7);
}

TEST_F(ThrowAndDashSkillsTest, MrDGrabsOnlyAWeakKnockableOpponentInFrontByItsSideRule) {
  struct Case {
    bool allyMrD;
    float dx;
    bool grabs;
  };
  for (Case c : {Case{true, 1, true}, Case{true, 0, false}, Case{true, -1, false}, Case{false, 0, true},
                 Case{false, -1.5f, true}, Case{false, 1, false}, Case{false, -1.6f, false}}) {
    SCOPED_TRACE(testing::Message() << (c.allyMrD ? "ally" : "enemy") << " MrD, dx " << c.dx);
    TroopController* mrD = scene->Spawn(c.allyMrD ? "Caveman" : "ZombieGrunt", c.allyMrD, {0, -1, 0});
    mrD->StunThis(1e6);
    TroopController* fool = scene->Spawn(c.allyMrD ? "ZombieGrunt" : "Caveman", !c.allyMrD, {c.dx, -1, 0});
    fool->StunThis(1e6);
    fool->HealthController()->IncrementHealth(-fool->HealthController()->MaxHealth * 0.8);
    MrDComponent figures;
    figures.PityTheFoolThreshold = 0.3f;
    figures.PityTheFoolGrabRange = 1.5f;
    PityTheFoolSkill skill(*mrD, figures, nullptr, nullptr);
    Frames(31);  // past the first scan's wait
    EXPECT_EQ(skill.CanExecute(), c.grabs);
    engine::Object::Destroy(&mrD->GetGameObject());
    engine::Object::Destroy(&fool->GetGameObject());
    Frame();
  }
}

TEST_F(ThrowAndDashSkillsTest, AGrabbedOpponentPaysOnceAndLeavesItsSideBeforeItIsThrown) {
  TroopController* mrD = Victim(0);
  mrD->CombatController()->SkillController().Clear();
  TroopController* fool = Grunt(1);
  fool->HealthController()->IncrementHealth(-fool->HealthController()->MaxHealth * 0.8);
  fool->KillValue = 5;
  MrDComponent figures;
  figures.PityTheFoolThreshold = 0.3f;
  figures.PityTheFoolGrabRange = 1.5f;
  figures.PityTheFoolCooldown = 5;
  auto* root = &engine::GameObject::Create("YeetRoot", &mrD->GetTransform())->GetTransform();
  PityTheFoolSkill skill(*mrD, figures, root, nullptr);
  Frames(5 * 60 + 1);  // its timers count from game time 0
  ASSERT_TRUE(skill.CanExecute());
  EXPECT_FALSE(skill.CanExecute());  // scans at most twice a second
  bool completed = false;
  skill.Execute(*mrD, [&] { completed = true; });
  Frame();
  EXPECT_TRUE(scene->battle.enemies.empty());
  EXPECT_EQ(scene->battle.coins, 5);
  mrD->AnimationController()->AttackAnimationHit();       // the throw
  mrD->AnimationController()->AttackAnimationCompleted();  // the clip's end
  EXPECT_TRUE(completed);
  Frames(62);
  EXPECT_EQ(engine::GameObject::Find("Carrier"), nullptr);
  EXPECT_EQ(scene->battle.coins, 5);
}

TEST_F(ThrowAndDashSkillsTest, TheHatredTeleportsBehindTheDeepestOpponentOnlyWhenItsMeleeCannotReach) {
  TroopController* hatred = Victim(-6);
  hatred->CombatController()->SkillController().Clear();
  BasicMeleeSkill melee(*hatred, 100);
  SkillTeleportBehind skill(*hatred, melee, 3, 0.5f, 1, nullptr);
  auto entry = skill.GetSkillExecution();
  TroopController* near = Grunt(-5.5f);
  TroopController* deep = Grunt(4);
  Grunt(8.5f);            // its landing point would be past the kill line
  scene->Target(6);       // a structure is never a teleport target
  hatred->SetTarget(near);
  EXPECT_FALSE(entry.Condition(hatred));  // its melee reaches
  hatred->SetTarget(nullptr);
  ASSERT_TRUE(entry.Condition(hatred));
  EXPECT_EQ(skill.ChooseTarget(), deep);
  bool completed = false;
  skill.Execute(*hatred, [&] { completed = true; });
  Frames(29);
  EXPECT_FALSE(completed);  // half a second of real time
  Frames(2);
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(hatred->Position().x, 5);  // just behind its target as seen from the Hatred
  EXPECT_FALSE(entry.Condition(hatred));    // cooling down
}

TEST_F(ThrowAndDashSkillsTest, ChompyLooksForAVictimTenTimesASecondAndExecutesItAtArrivalEvenThroughAKnockback) {
  TroopController* chompy = Victim(0);
  chompy->CombatController()->SkillController().Clear();
  ChompyComponent figures;
  figures.ChompExecuteThreshold = 0.35f;
  figures.ChompExecuteRange = 3;
  figures.ChompCooldown = 4;
  ChompyBiteSkill skill(*chompy, figures, nullptr);
  auto entry = skill.GetSkillExecution();
  engine::Ref<TroopController> victim = Grunt(2);  // a handle: a troop that dies goes at once
  victim->Data.ExecutionResistance = 0;
  victim->HealthController()->IncrementHealth(-victim->HealthController()->MaxHealth * 0.7);  // at 30 %
  Frames(4 * 60 + 7);  // its cooldown counts from game time 0
  ASSERT_TRUE(entry.Condition(chompy));
  EXPECT_FALSE(entry.Condition(chompy));  // asked again within 0.1 s
  bool completed = false;
  skill.Execute(*chompy, [&] { completed = true; });
  EXPECT_FALSE(chompy->CombatController()->Enabled());
  Frames(3);
  TroopCombatController::ApplyKnockback(chompy, 1, nullptr, false, std::nullopt);  // a hit mid-dash
  Frames(20);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(victim) << "executed";
  EXPECT_TRUE(chompy->CombatController()->Enabled());
  Frames(7);
  EXPECT_FALSE(entry.Condition(chompy));  // cooling down from its arrival
}

// The hopper's own side, whichever it is: the smallest hurt troop below the
// trigger (ties to the lower share) gets the heal, and the opposing troops
// around it within the radius, inclusive, are pushed away from it.
TEST_F(ThrowAndDashSkillsTest, TheHelpfulHopLandsBeforeTheSmallestHurtAllyHealsItAndPushesItsOpponentsAway) {
  TroopController* hopper = Victim(0);
  hopper->CombatController()->SkillController().Clear();
  hopper->HealthController()->IncrementHealth(-9e5);  // itself hurt: never its own target
  const auto hurt = [&](float x, double max, double share) {
    TroopController* t = Victim(x, max);
    t->HealthController()->IncrementHealth(-max * (1 - share));
    return t;
  };
  hurt(-2, 3e5, 0.2);                           // hurt, but larger
  TroopController* chosen = hurt(3, 2e5, 0.3);  // the smaller of the tie, lower share
  hurt(1, 2e5, 0.45);
  hurt(-3, 1e5, 0.6);  // smallest, but above the trigger
  TroopController* enemyHurt = scene->Spawn("ZombieGrunt", false, {6, -1, 0});
  enemyHurt->StunThis(1e6);
  enemyHurt->HealthController()->IncrementHealth(-enemyHurt->HealthController()->MaxHealth * 0.9);  // other side
  TroopController* near = Grunt(4);
  TroopController* edge = Grunt(4.5f);  // exactly at the radius
  TroopController* behind = Grunt(2.5f);
  TroopController* far = Grunt(4.6f);
  SkillHelpfulHop skill(*hopper, 0.5f, 2, 1.5f, 1, {}, 1, 0.5f, 3, nullptr, nullptr);
  auto entry = skill.GetSkillExecution();
  ASSERT_TRUE(entry.Condition(hopper));
  EXPECT_EQ(skill.ChooseAlly(), chosen);

  const double lostBefore = Lost(chosen);
  bool completed = false;
  skill.Execute(*hopper, [&] { completed = true; });
  EXPECT_FALSE(entry.Condition(hopper));  // hopping
  Frames(29);
  EXPECT_FALSE(completed);
  Frames(2);
  ASSERT_TRUE(completed);
  EXPECT_FLOAT_EQ(hopper->Position().x, 3 - (chosen->TroopWidth() + hopper->TroopWidth() + 0.1f));
  EXPECT_NEAR(lostBefore - Lost(chosen), 2 * std::fabs(Damage(hopper)), 1e-6);
  Frames(60);  // the pushes land
  EXPECT_FLOAT_EQ(near->Position().x, 5);
  EXPECT_FLOAT_EQ(edge->Position().x, 5.5f);
  EXPECT_FLOAT_EQ(behind->Position().x, 2.5f);  // not pushed toward the ally
  EXPECT_FLOAT_EQ(far->Position().x, 4.6f);
  EXPECT_FALSE(entry.Condition(hopper));  // cooling down from its landing
  Frames(2 * 60);
  EXPECT_TRUE(entry.Condition(hopper));
}

TEST_F(ThrowAndDashSkillsTest, AnEnemyHopperHelpsItsOwnSideAndAHopWhoseAllyDiedOnTheWayOnlyLands) {
  TroopController* hopper = Grunt(0);
  hopper->CombatController()->SkillController().Clear();
  Victim(-2)->HealthController()->IncrementHealth(-9e5);  // a hurt player's troop: not its side
  TroopController* ally = Grunt(-4);
  ally->HealthController()->IncrementHealth(-ally->HealthController()->MaxHealth * 0.5);
  TroopController* pushed = Victim(-4.5f);
  SkillHelpfulHop skill(*hopper, 0.9f, 2, 1, 1, {}, 1, 0.5f, 3, nullptr, nullptr);
  ASSERT_TRUE(skill.GetSkillExecution().Condition(hopper));
  EXPECT_EQ(skill.ChooseAlly(), ally);
  bool completed = false;
  skill.Execute(*hopper, [&] { completed = true; });
  const float landing = -4 + (ally->TroopWidth() + hopper->TroopWidth() + 0.1f);
  ally->HealthController()->InstantKillThis();
  Frames(31 + 60);
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(hopper->Position().x, landing);
  EXPECT_FLOAT_EQ(pushed->Position().x, -4.5f);  // no heal and no push for a dead ally
}

}  // namespace
