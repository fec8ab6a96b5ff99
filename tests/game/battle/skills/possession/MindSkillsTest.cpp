#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "game/battle/skills/possession/MindSkills.h"
#include "game/battle/skillsystem/TroopStatsModule.h"
#include "tests/game/battle/troops/TroopSceneTest.h"

namespace {

using State = GameStateManager::GameState;

class MindSkillsTest : public troop_tests::TroopSceneTest {
 protected:
  TroopController* Standing(const char* definition, bool ally, float x) {
    TroopController* unit = scene->Spawn(definition, ally, {x, -1, 0});
    unit->HealthController()->SetHealth(1e5);
    unit->StunThis(1e6);
    return unit;
  }
  static void SetFraction(TroopController* t, double fraction) {
    t->HealthController()->IncrementHealth(t->HealthController()->MaxHealth * fraction - t->HealthController()->Health);
  }
  static double Lost(TroopController* t, double from) { return from - t->HealthController()->Health; }
};

TEST_F(MindSkillsTest, AMindLockDrainsTheWeakestForTheFightTimeSinceItsLastTickAndShowsItsBrainOnIt) {
  TroopController* caster = Standing("Caveman", true, 0);
  auto* display = engine::GameObject::Create("Brain")->AddComponent<MindLockDisplayController>();
  CthulhuMindLockSkill skill(*caster, display);
  skill.SetCritChance01(0);
  TroopController* strong = Standing("ZombieGrunt", false, 1);
  TroopController* alsoStrong = Standing("ZombieGrunt", false, 2);
  TroopController* weak = Standing("ZombieGrunt", false, 3);
  for (TroopController* t : {strong, alsoStrong}) SetFraction(t, 0.4);
  SetFraction(weak, 0.1);
  const double dps = caster->StatsModule->GetStatValue(StatNames::DAMAGE);
  const double weakBefore = weak->HealthController()->Health, strongBefore = strong->HealthController()->Health;
  auto entry = skill.GetSkillExecution();
  Frames(59);
  EXPECT_FALSE(entry.Condition(caster));  // not yet a second
  Frames(91);                             // 2.5 s since it was set up
  ASSERT_TRUE(entry.Condition(caster));
  skill.Execute(*caster, [] {});
  EXPECT_NEAR(Lost(weak, weakBefore), dps * 2.5, dps * 0.02);
  EXPECT_DOUBLE_EQ(strong->HealthController()->Health, strongBefore);
  EXPECT_TRUE(display->Following());

  // A shop between two fights: its time is not drained.
  scene->state->SetGameState(State::Store);
  Frames(30 * 60);
  scene->state->SetGameState(State::Combat);
  Frames(90);
  const double before = weak->HealthController()->Health;
  skill.Execute(*caster, [] {});
  EXPECT_NEAR(before - weak->HealthController()->Health, dps * 1.5, dps * 0.02);
}

TEST_F(MindSkillsTest, AMindSootheSharesItsSecondOfHealingInProportionToHowHurtEachAllyIs) {
  TroopController* caster = Standing("Mummy", true, 0);
  TroopController* half = Standing("Caveman", true, 1);
  TroopController* quarter = Standing("Caveman", true, 2);
  TroopController* whole = Standing("Caveman", true, 3);
  CthulhuMindSootheSkill skill(*caster);
  SetFraction(half, 0.5);
  SetFraction(quarter, 0.75);
  const double h0 = half->HealthController()->Health, q0 = quarter->HealthController()->Health;
  Frames(61);
  skill.Execute(*caster, [] {});
  const double healedHalf = half->HealthController()->Health - h0, healedQuarter = quarter->HealthController()->Health - q0;
  ASSERT_GT(healedQuarter, 0);
  EXPECT_NEAR(healedHalf / healedQuarter, 2, 1e-9);
  EXPECT_DOUBLE_EQ(whole->HealthController()->Health, whole->HealthController()->MaxHealth);
}

}  // namespace
