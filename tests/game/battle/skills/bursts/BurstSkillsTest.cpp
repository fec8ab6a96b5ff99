/*
 * Tests the jetpack's rocket burst, the Flubber's blast, the Valkyrie's soul strike and Vulcan's
 * hammer. Some skills are built by hand with chosen figures and a local rocket prefab, others are
 * taken from the troop's own list; both are driven through Condition and Execute and measured by
 * Taken. Tests often switch to the Store state so that only the skill under test acts. The soul
 * test has to return to Combat, since deaths count only there.
 */
#include "game/battle/skills/bursts/BurstSkills.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/time/Time.h"
#include "game/battle/skills/BasicMeleeSkill.h"
#include "game/battle/troops/ProjectileController.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"
#include "tests/game/battle/skills/UniqueSkillTest.h"

namespace {

class BurstSkillsTest : public skill_tests::UniqueSkillTest {
 protected:
  // A bare projectile with a motion time of 0.2 s, so no authored prefab is needed. Skills keep a
  // pointer to it, and as a fixture member it outlives the ones built inside a test.
  engine::Prefab rocket{"Rocket", [](engine::GameObject& root) {
                          auto* p = root.AddComponent<ProjectileController>();
                          p->thisMovementType = ProjectileController::MovementType::Move;
                          p->tweenMotionTime = 0.2f;
                        }};
};

TEST_F(BurstSkillsTest, AJetpackBuiltAtTenWithCooldownEightAndStartThreeIsReadyAtThirteen) {
  TroopController* jetpack = Unit("JetpackMercenary", false, 3);
  TroopController* target = Unit("Caveman", true, 0);
  Settle();
  scene->state->SetGameState(State::Store);
  while (engine::Time::time() < 10) Frame();
  JetpackOverheatSkill skill(*jetpack, 100, &rocket, nullptr);
  auto ready = skill.GetSkillExecution().Condition;
  jetpack->SetTarget(nullptr);
  // 180 frames are the 3 s of the start delay. The target is set afterwards with no frame in
  // between, so the change to ready shows that the time was already up and only the target was
  // lacking.
  Frames(180);
  EXPECT_FALSE(ready(jetpack)) << "ready, yet without a target";
  jetpack->SetTarget(target);
  EXPECT_TRUE(ready(jetpack)) << engine::Time::time();
  JetpackOverheatSkill rebuilt(*jetpack, 100, &rocket, nullptr);
  auto again = rebuilt.GetSkillExecution().Condition;
  // The rebuilt skill starts a wait of its own when it is constructed: 178 frames are about 2.97
  // s, and two more complete the 3 s.
  Frames(178);
  EXPECT_FALSE(again(jetpack)) << engine::Time::time();
  Frames(2);
  EXPECT_TRUE(again(jetpack)) << engine::Time::time();
}

TEST_F(BurstSkillsTest, FiveRocketsLeaveATenthOfARealSecondApartAndTheLastOneFreesTheJetpack) {
  TroopController* jetpack = Unit("JetpackMercenary", false, 3);
  TroopController* a = Unit("Caveman", true, 0);
  TroopController* b = Unit("Caveman", true, -1);
  Settle();
  scene->state->SetGameState(State::Store);
  JetpackOverheatSkill skill(*jetpack, 100, &rocket, nullptr);
  jetpack->SetTarget(a);
  // At half speed the burst keeps its real-time spacing.
  engine::Time::SetTimeScale(0.5f);
  const double start = engine::Time::unscaledTime();
  double completed = -1;
  skill.Execute(*jetpack, [&] { completed = engine::Time::unscaledTime(); });
  ASSERT_TRUE(RunUntil([&] { return completed >= 0; }, 60));
  // Five rockets have four gaps, 4 * 0.1 = 0.4 s, give or take one frame. Spacing in game time
  // would take 0.8 s at half speed. Completion comes with the last launch, not with its hit.
  EXPECT_NEAR(completed - start, 0.4, 1.0 / 60 + 1e-9);
  // Back to full speed, so that the 60 frames below are a whole second and the rockets still in
  // flight can land.
  engine::Time::SetTimeScale(1);
  Frames(60);
  // Each rocket hits for the burst's share, doubled on a critical: the five land whole, on either troop.
  const double rockets = (Taken(a) + Taken(b)) / skill.DamagePerHit();
  // Criticals are not fixed here, so the sum may lie anywhere from five plain hits to five doubled
  // ones, but it must be a whole number.
  EXPECT_GE(rockets, 5 - 1e-9);
  EXPECT_LE(rockets, 10 + 1e-9);
  EXPECT_NEAR(rockets, std::round(rockets), 1e-9);
}

TEST_F(BurstSkillsTest, AFlubBlastTakesTheLeftEndOfItsAreaAndLeavesTheRightOne) {
  TroopController* flubber = Unit("Flubber", false, 0, -0.5f);
  // The area includes its left end and excludes its right one: -1.5 is hit and 1.5 is not. A plain
  // distance check would treat both alike.
  struct Case {
    float x;
    bool hit;
  };
  // FlubBlastRadius 1.5 around x 0.
  const std::vector<Case> cases = {{-1.5f, true}, {-1.51f, false}, {1.49f, true}, {1.5f, false}, {0, true}};
  std::vector<TroopController*> troops;
  for (const Case& c : cases) troops.push_back(Unit("Caveman", true, c.x));
  Settle();
  scene->state->SetGameState(State::Store);
  // The settling frames may have moved the units, and one case lies only 0.01 from the edge.
  flubber->GetTransform().SetPosition({0, -0.5f, 0});
  for (size_t i = 0; i < cases.size(); ++i) troops[i]->GetTransform().SetPosition({cases[i].x, -1, 0});
  auto* blast = SkillOf<SkillFlubBlast>(flubber, 1);
  ASSERT_TRUE(blast);
  const double damage = flubber->StatsModule->GetStatValue(StatNames::DAMAGE);  // FlubBlastDamagePercentOfBaseDamage 1
  bool done = false;
  blast->Execute(*flubber, [&] { done = true; });
  ASSERT_TRUE(RunUntil([&] { return done; }, 120));
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_DOUBLE_EQ(Taken(troops[i]), cases[i].hit ? damage : 0) << cases[i].x;
  EXPECT_FALSE(flubber->MovementController()->IsBlocked()) << "the blast releases its troop";
}

// Gives each test a settled Valkyrie with her soul strike first and her melee second in the skill
// list. The strike's damage is set to 100 to keep the sums round. If either skill is not found,
// the assertion in SetUp fails and the test body is not run.
class ValkyrieTest : public BurstSkillsTest {
 protected:
  void SetUp() override {
    BurstSkillsTest::SetUp();
    valkyrie = Unit("Valkyrie", false, 0);
    Settle();
    souls = SkillOf<ValkyrieSaviorOfTheSlainAndToValhallaSkill>(valkyrie);
    melee = SkillOf<BasicMeleeSkill>(valkyrie, 1);
    ASSERT_TRUE(souls && melee);
    souls->SetDamage(100);
  }
  void Kill(TroopController* t) {
    t->HealthController()->KillThis();
    // Gives the death a few frames to be handled before a test reads the soul count.
    Frames(12);
  }
  TroopController* valkyrie = nullptr;
  ValkyrieSaviorOfTheSlainAndToValhallaSkill* souls = nullptr;
  BasicMeleeSkill* melee = nullptr;
};

TEST_F(ValkyrieTest, ThreeSoulsFromEitherSideGrowOnlyHerStrikeTo133Point1AndItHits199Point65) {
  const double meleeDamage = melee->GetDamagePerHit();
  auto still = [this](const char* definition, bool ally, float x) {
    TroopController* t = Unit(definition, ally, x);
    t->MovementController()->SetEnabled(false);
    return t;
  };
  valkyrie->MovementController()->SetEnabled(false);
  // Far off, so they fight nobody.
  TroopController* ally = still("Caveman", true, -8);
  TroopController* enemy = still("ZombieGrunt", false, 8);
  TroopController* offstage = still("Caveman", true, -8);
  Frames(2);  // their first frames in combat: they stay when it ends
  scene->state->SetGameState(State::Store);
  // Dies while the state is still Store, so no soul may be counted for it.
  Kill(offstage);
  EXPECT_EQ(souls->SoulsCollected(), 0) << "a death outside combat";
  scene->state->SetGameState(State::Combat);
  Kill(ally);
  Kill(enemy);
  EXPECT_EQ(souls->SoulsCollected(), 2);
  // Each soul multiplies the damage by 1.1: 100 to 110 to 121.
  EXPECT_NEAR(souls->BaseDamage(), 121, 1e-5);  // the scaler is a float figure
  // She stands at 0 and strikes 2 units around her: 1.9 and exactly -2 are hit, 2.05 is not.
  const std::vector<TroopController*> near = {still("Caveman", true, 1.9f), still("Caveman", true, -2)};
  TroopController* far = still("Caveman", true, 2.05f);
  // The third soul: she strikes at once, by herself.
  Kill(still("Caveman", true, -8));
  // The strike spends the souls, but the damage they added stays: 121 * 1.1 = 133.1. Each hit then
  // deals 1.5 times that, 199.65.
  EXPECT_EQ(souls->SoulsCollected(), 0);
  EXPECT_NEAR(souls->BaseDamage(), 133.1, 1e-5);
  EXPECT_DOUBLE_EQ(melee->GetDamagePerHit(), meleeDamage) << "her melee takes no soul";
  for (TroopController* t : near) EXPECT_NEAR(Taken(t), 199.65, 1e-5);
  EXPECT_EQ(Taken(far), 0);
  EXPECT_FALSE(valkyrie->CombatController()->Enabled()) << "in the air";
  // Her combat is switched off during the leap, so its return marks the landing, one unit inside
  // the right bound.
  ASSERT_TRUE(RunUntil([&] { return valkyrie->CombatController()->Enabled(); }, 40));
  EXPECT_NEAR(valkyrie->Position().x, scene->camera->GetRightBound() - 1, 1e-4) << "her own edge";
  EXPECT_TRUE(valkyrie->CombatController()->Enabled());
  EXPECT_TRUE(valkyrie->MovementController()->Enabled());
  EXPECT_TRUE(valkyrie->CanExecuteSkill());
}

TEST_F(ValkyrieTest, HerStrikeSaturatesInsteadOfOverflowingAndRefusesABadScale) {
  souls->SetDamage(std::numeric_limits<double>::max() / 2);
  // Half the largest double times 3 would overflow to infinity. The first call must stop at the
  // maximum, and the second must stay there.
  souls->ScaleDamage(3);
  souls->ScaleDamage(3);
  EXPECT_EQ(souls->BaseDamage(), std::numeric_limits<double>::max());
  souls->SetDamage(100);
  // Zero, negative, NaN and infinite factors leave the damage at 100; one accepted value would
  // spoil every later strike.
  for (double bad : {0.0, -2.0, std::nan(""), std::numeric_limits<double>::infinity()}) souls->ScaleDamage(bad);
  EXPECT_EQ(souls->BaseDamage(), 100);
}

TEST_F(BurstSkillsTest, AHammerWaitsItsStartAndNeedsOneTargetableEnemyButMayFlyAtAnyOther) {
  TroopController* vulcan = Unit("Vulcan", false, 3);
  TroopController* hidden = Unit("Caveman", true, 0);
  TroopController* shown = Unit("Caveman", true, -3);
  Settle();
  scene->state->SetGameState(State::Store);
  hidden->IsTargetable = false;
  shown->IsTargetable = false;
  const double built = engine::Time::time();
  VulcanComponent figures;
  figures.ActiveCooldownStart = 2;
  figures.ActiveCooldown = 6;
  figures.ActiveAbilityDamageMultiplier = 1.5f;
  SkillHammerThrow hammer(*vulcan, figures, &rocket);
  auto ready = hammer.GetSkillExecution().Condition;
  // 200 frames are over 3 s, longer than the start wait of 2, so it is the lack of a targetable
  // enemy that keeps the hammer back.
  EXPECT_FALSE(RunUntil([&] { return ready(vulcan); }, 200)) << "nobody to aim at";
  shown->IsTargetable = true;
  ASSERT_TRUE(RunUntil([&] { return ready(vulcan); }, 20));
  EXPECT_GE(engine::Time::time() - built, 2);
  bool done = false;
  hammer.Execute(*vulcan, [&] { done = true; });
  // The callback has already run when Execute returns, with no frame in between.
  EXPECT_TRUE(done) << "a throw holds nobody";
  // Only 1 s of the 6 s cooldown has passed after these frames.
  Frames(60);
  EXPECT_FALSE(ready(vulcan)) << "6 s until the next";
}

}  // namespace
