/*
 * Runs the earthquake, thunder, trample and grab skills on spawned troops and measures them by
 * health lost, movement blocks and positions. Troops stand just inside and just outside a reach,
 * so a changed comparison or radius fails a case. Frames must pass before SkillOf is used, because
 * they build the skill lists. Tests that start a skill by hand switch to the Store state first
 * where another skill could interfere, then use RunToEnd and read Taken.
 */
#include "game/battle/skills/area/AreaStrikeSkills.h"

#include <vector>

#include "engine/time/Time.h"
#include "game/battle/troops/effects/GroundEffects.h"
#include "game/battle/troops/kinds/TroopKinds.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"
#include "game/items/balancing/EntityDataProvider.h"
#include "tests/game/battle/skills/UniqueSkillTest.h"

namespace {

class AreaStrikeSkillsTest : public skill_tests::UniqueSkillTest {
 protected:
  // A still ally (movement off) with `Plenty` health.
  TroopController* Still(float x) {
    TroopController* t = Unit("Caveman", true, x);
    // Without this the troop could walk across the very boundary its case is about.
    t->MovementController()->SetEnabled(false);
    return t;
  }
  // Read from the troop's stat, so the expected hits follow the authored damage.
  static double Damage(const TroopController* t) { return t->StatsModule->GetStatValue(StatNames::DAMAGE); }
  // Runs `skill` to its end outside combat (no other skill starts meanwhile).
  void RunToEnd(Tallowmere::Gameplay::Skills::Skill& skill, TroopController& troop) {
    bool done = false;
    // The callback is the only sign that the skill has ended. A failed assertion leaves just this
    // helper, and the calling test goes on.
    skill.Execute(troop, [&] { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }, 200));
  }
};

TEST_F(AreaStrikeSkillsTest, FrankensteinWithoutDataUsesTheBuiltInsAndAStoredShockThatCannotTravelIsRefused) {
  TroopController* frankenstein = Unit("Frankenstein", false, 0);
  Settle();
  const EarthquakeSkillData quake = AreaStrikeFigures::Earthquake(*frankenstein);
  EXPECT_EQ((std::vector<float>{quake.ActivationRangeThreshold, quake.Cooldown, quake.DamageMultiplier, quake.Knockback,
                                quake.AoeSize, quake.AoeSpeed, quake.AoeDistance}),
            (std::vector<float>{4, 5, 1, 4, 1, 6, 4}));
  const ThunderSkillData thunder = AreaStrikeFigures::Thunder(*frankenstein);
  EXPECT_EQ(thunder.HealthPercentageThresholds, (std::vector<int32_t>{80, 60, 40, 20}));
  EXPECT_EQ((std::vector<float>{thunder.ActivationRangeThreshold, thunder.Cooldown, thunder.DamageMultiplier,
                                thunder.StunDuration, thunder.AoeSize}),
            (std::vector<float>{5, 5, 1, 2, 9}));

  struct Case {
    const char* speed;
    float expected;  // the AoeSpeed in use
  };
  // Speeds of 0 and -2 would never carry the shock forward, so the built-in 6 replaces them; 3 is
  // usable and stays.
  for (Case c : {Case{"0", 6}, Case{"-2", 6}, Case{"3", 3}}) {
    EntityDataProvider stored;
    stored.Load(std::string(R"({"Datas": [{"Id": "FrankensteinBoss", "Components": [{"$type": )") +
                R"("Tallowmere.Gameplay.EarthquakeSkillData, Brassmoor", "ActivationRangeThreshold": 2, )" +
                R"("Cooldown": 1, "DamageMultiplier": 1, "Knockback": 0, "AoeSize": 1, "AoeSpeed": )" + c.speed +
                R"(, "AoeDistance": 3}]}]})");
    const EntityDataProvider* shipped = frankenstein->Provider;
    frankenstein->Provider = &stored;
    EXPECT_EQ(AreaStrikeFigures::Earthquake(*frankenstein).AoeSpeed, c.expected) << c.speed;
    // The troop holds a plain pointer and `stored` dies at the end of this pass, so the shipped
    // provider must be back by then.
    frankenstein->Provider = shipped;
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "does not travel"));
}

TEST_F(AreaStrikeSkillsTest, AShockOfSizeOneTravellingFourHitsEveryEnemyItComesWithinOneOfOnce) {
  TroopController* frankenstein = Unit("Frankenstein", false, 0);
  // Size 1 reaches one unit past both ends of the path, which makes the hit span -5 to 1 with both
  // ends included.
  struct Case {
    float x;
    bool hit;
  };
  // An enemy's shock runs toward -x, from 0 to -4.
  const std::vector<Case> cases = {{1, true}, {1.1f, false}, {-1, true}, {-3, true}, {-5, true}, {-5.1f, false}};
  std::vector<TroopController*> troops;
  for (const Case& c : cases) troops.push_back(Still(c.x));
  Settle();
  scene->state->SetGameState(State::Store);
  // Settling may have shifted the units, and some cases lie only 0.1 past the edge, so the places
  // are set again right before the strike.
  frankenstein->GetTransform().SetPosition({0, -1, 0});
  for (size_t i = 0; i < cases.size(); ++i) troops[i]->GetTransform().SetPosition({cases[i].x, -1, 0});
  // The index is the skill's place in the troop's list. The cast gives null if another kind sits
  // there, and the assertion stops the test before it is used.
  auto* quake = SkillOf<EarthquakeSkill>(frankenstein, 0);
  ASSERT_TRUE(quake);
  RunToEnd(*quake, *frankenstein);
  Frames(60);  // the shock runs on after the clip
  // Exactly one DAMAGE is expected, so a troop that the shock overlaps for several frames must
  // still be hit once.
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_DOUBLE_EQ(Taken(troops[i]), cases[i].hit ? Damage(frankenstein) : 0) << cases[i].x;
  EXPECT_FALSE(frankenstein->MovementController()->IsBlocked());
}

TEST_F(AreaStrikeSkillsTest, FallingToSeventyFivePercentArmsOneThunderThatStunsWithinNine) {
  TroopController* frankenstein = Unit("Frankenstein", false, 0);
  TroopController* near = Still(-4.5f);
  TroopController* edge = Still(-9);
  TroopController* beyond = Still(-9.05f);
  Settle();
  auto* thunder = SkillOf<ThunderSkill>(frankenstein, 1);
  ASSERT_TRUE(thunder);
  TroopHealthController* health = frankenstein->HealthController();
  health->SetHealth(100);
  EXPECT_FALSE(thunder->Armed());
  // A negative amount is damage: 100 to 75 passes the threshold of 80 and arms one strike.
  health->DamageThis(-25, 1, nullptr);
  EXPECT_TRUE(thunder->Armed());
  // Leaving combat keeps the armed strike from going off by itself while the 5 s cooldown runs out
  // below.
  scene->state->SetGameState(State::Store);
  frankenstein->GetTransform().SetPosition({0, -1, 0});
  while (engine::Time::time() < 5) Frame();
  EXPECT_TRUE(thunder->GetSkillExecution().Condition(frankenstein)) << "armed, an enemy within 5, 5 s on";
  RunToEnd(*thunder, *frankenstein);
  EXPECT_FALSE(thunder->Armed()) << "a strike disarms it";
  for (TroopController* t : {near, edge}) {
    EXPECT_DOUBLE_EQ(Taken(t), Damage(frankenstein)) << t->Position().x;
    EXPECT_TRUE(t->MovementController()->IsBlockedBy({"Stun"})) << t->Position().x;
  }
  // 9.05 lies just past the AoeSize of 9, while the troop at exactly 9 was hit.
  EXPECT_EQ(Taken(beyond), 0);
  EXPECT_FALSE(beyond->MovementController()->IsBlockedBy({"Stun"}));
  // At 60 frames a second, 125 frames are a little over the 2 s of the stun.
  Frames(125);
  EXPECT_FALSE(near->MovementController()->IsBlockedBy({"Stun"})) << "stunned for 2 s";
  // 75 to 70 crosses no threshold; 70 to 59 crosses 60.
  health->DamageThis(-5, 1, nullptr);
  EXPECT_FALSE(thunder->Armed());
  health->DamageThis(-11, 1, nullptr);
  EXPECT_TRUE(thunder->Armed());
}

TEST_F(AreaStrikeSkillsTest, TheKnightTramplesOnceAtOncePushingWhatItCrossesAway) {
  TroopController* knight = Unit("DeathKnight", false, 2);
  // One frame is enough to build the skill list and let the trample start by itself; the test
  // never calls Execute on it.
  Frame();
  auto* trample = SkillOf<SkillTrampleSouls>(knight, 0);
  ASSERT_TRUE(trample);
  EXPECT_TRUE(trample->HasTriggered()) << "its first chance";
  EXPECT_FALSE(trample->GetSkillExecution().Condition(knight)) << "once in its life";
  // The strip is inactive until the charge, so the search has to include inactive children. Its
  // active state marks the start and the end of the trample below.
  auto* strip = knight->GetComponentInChildren<GroundAOEEffect>(true);
  ASSERT_TRUE(strip);
  std::vector<float> pushes;
  float from = 0;
  ASSERT_TRUE(RunUntil([&] { return strip->GetGameObject().ActiveSelf(); }, 30));
  from = knight->Position().x;
  // Takes one sample of the push per frame while the strip is on, and ends the wait when it goes
  // off.
  ASSERT_TRUE(RunUntil([&] {
    if (!strip->GetGameObject().ActiveSelf()) return true;
    pushes.push_back(strip->knockbackAmount);
    return false;
  }, 120));
  EXPECT_NEAR(knight->Position().x - from, -3, 0.2) << "3 units toward the player's side";
  // Also keeps front() and back() below from reading an empty list.
  ASSERT_GT(pushes.size(), 5u);
  for (float push : pushes) EXPECT_GE(push, 0) << "the way still to go, never a pull";
  EXPECT_GT(pushes.front(), 2);
  EXPECT_LT(pushes.back(), pushes.front());
  EXPECT_TRUE(knight->CanExecuteSkill());
}

TEST_F(AreaStrikeSkillsTest, AStunnedKnightStopsWhereItIsAndNeverTramplesAgain) {
  TroopController* knight = Unit("DeathKnight", false, 2);
  Settle();
  auto* trample = SkillOf<SkillTrampleSouls>(knight, 0);
  ASSERT_TRUE(RunUntil([&] { return trample->HasTriggered(); }, 10));
  Frames(15);  // under way
  knight->StunThis(1);
  // Read before another frame runs, so travel after the stun would show as a difference.
  const float stopped = knight->Position().x;
  Frames(30);
  EXPECT_FLOAT_EQ(knight->Position().x, stopped);
  // An interrupted trample still counts as the one it gets.
  EXPECT_FALSE(trample->GetSkillExecution().Condition(knight));
}

// The grab reaches GrabDistance inclusive, holds the troop still for one
// attack, hurts nobody (no toss follows it) and cools down from its end.
TEST_F(AreaStrikeSkillsTest, TheGrabTakesTheNearestEnemyWithinReachAndCoolsDownFromItsEnd) {
  TroopController* grabber = Still(0);
  TroopController* enemy = Unit("ZombieGrunt", false, 2);
  enemy->MovementController()->SetEnabled(false);
  Settle();
  TossComponent figures;
  figures.Cooldown = 1;
  // Damage and distance are not zero, so a toss would show below as lost health or a moved enemy.
  figures.Damage = 5;
  figures.Distance = 3;
  struct Case {
    float reach;
    bool found;
  };
  for (Case c : {Case{2, true}, Case{1.99f, false}}) {
    figures.GrabDistance = c.reach;
    EXPECT_EQ(TossSkill(*grabber, figures).FindTarget() == enemy, c.found) << c.reach;
  }
  figures.GrabDistance = 2;
  TossSkill grab(*grabber, figures);
  auto entry = grab.GetSkillExecution();
  EXPECT_FALSE(entry.Condition(grabber));  // its cooldown counts from game time 0
  // Sixty frames add a full second, which covers the cooldown of 1.
  Frames(60);
  ASSERT_TRUE(entry.Condition(grabber));
  bool done = false;
  grab.Execute(*grabber, [&] { done = true; });
  EXPECT_TRUE(grabber->MovementController()->IsBlocked());
  ASSERT_TRUE(RunUntil([&] { return done; }, 200));
  EXPECT_FALSE(grabber->MovementController()->IsBlocked());
  EXPECT_DOUBLE_EQ(Taken(enemy), 0);
  EXPECT_FLOAT_EQ(enemy->Position().x, 2);
  // Counted from the end of the grab, 55 frames are about 0.92 s and still too early; ten more
  // make about 1.08 s. A cooldown counted from the start would already be over at the first check.
  Frames(55);
  EXPECT_FALSE(entry.Condition(grabber));
  Frames(10);
  EXPECT_TRUE(entry.Condition(grabber));
}

}  // namespace
