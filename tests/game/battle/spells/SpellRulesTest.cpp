/*
 * Pins down the rules that spells share: crit draws, area edges, damage rounding, target choice
 * and when a spell leaves. The first tests pass every input by hand and need no scene. Those on
 * SpellTest use its troops, log and battle state.
 */
#include "game/battle/spells/SpellRules.h"
#include "tests/game/battle/spells/SpellTestSupport.h"

namespace {

using spell_tests::SpellTest;

// Adds no behaviour of its own. It gives a StateWatch something to watch, whose object can then be
// checked for destruction.
class DestroyProbe final : public engine::Behaviour {};

TEST(SpellRulesTest, ACritNeedsADrawAtMostTheChance) {
  struct Case {
    float chance, draw, expected;
  } cases[] = {{0, 0, 2.5f}, {0, 0.001f, 1}, {1, 1, 2.5f}, {0.5f, 0.5f, 2.5f}, {0.5f, 0.51f, 1}};
  // A draw equal to the chance still crits, so even a chance of 0 crits on a draw of exactly 0,
  // while 0.51 against 0.5 does not.
  for (const Case& c : cases)
    EXPECT_EQ(ISpellAttackDataProvider::EvaluateAndReturnCritMultiplier(c.chance, 2.5f, c.draw), c.expected)
        << c.chance << " " << c.draw;
}

TEST(SpellRulesTest, AreasAreWidthsAlongX) {
  struct Case {
    float dx;
    bool explosion, strip;
  } cases[] = {
      {0, true, true}, {2.5f, true, false}, {-2.5f, true, true}, {2.51f, false, false}, {-2.51f, false, false}};
  // With a width of 5 around x = 10, an explosion reaches 7.5 to 12.5 with both ends included. A
  // strip includes 7.5 but leaves out 12.5.
  for (const Case& c : cases) {
    EXPECT_EQ(SpellRules::InExplosion(10 + c.dx, 10, 5 * 0.5f), c.explosion) << c.dx;
    EXPECT_EQ(SpellRules::InStrip(10 + c.dx, 10, 5 * 0.5f), c.strip) << c.dx;
  }
}

TEST(SpellRulesTest, DamagePerSecondRoundsHalfToEven) {
  DOTComponent dot;
  dot.DamagePerSecondMultiplier = 0.5f;
  // 12.5 goes down to 12 and 13.5 goes up to 14. Rounding halves up would give 13 for the first,
  // and cutting them off would give 13 for the second.
  EXPECT_EQ(SpellRules::DamagePerSecond(25, dot), 12);
  EXPECT_EQ(SpellRules::DamagePerSecond(27, dot), 14);
}

TEST(SpellRulesTest, DamageIsTheGearsAtThePowerPlusTheDamageSkill) {
  GearDataProvider gears;
  gears.Load(R"({"Datas": [{"Id": "GearSword", "Components": [{"$type": "Gameplay._Data.CombatComponent, Brassmoor",
      "CritChance": 0.2, "CritMultiplier": 3, "CombatScore": 1.5, "DamageShare": 0.6, "BudgetScore": 25}]}]})");
  CombatComponent combat;
  EXPECT_EQ(SpellRules::Damage(gears, ItemNames::GearSword, 200, combat), 32);
  // Damage also fills in the caller's combat row, which is how the crit values come back along
  // with the amount.
  EXPECT_EQ(combat.CritMultiplier, 3);
  // The skill is added flat on top of the finished damage: 32 + 7 = 39.
  gears.DamageSkillValue = [] { return 7.0; };
  EXPECT_EQ(SpellRules::Damage(gears, ItemNames::GearSword, 200, combat), 39);
}

TEST_F(SpellTest, AMissingCombatRowIsSaidOnceAndDealsNothing) {
  engine::LogCapture log;
  EXPECT_EQ(SpellRules::Damage(ItemNames::GearCactus, 100), 0);
  EXPECT_EQ(SpellRules::Damage(ItemNames::GearCactus, 100), 0);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

TEST_F(SpellTest, TheFrontMostEnemyIsTheAliveOneWithTheSmallestX) {
  // Spawned first but farthest away, so the choice cannot simply follow spawn order. Between the
  // two at x = 1 the one spawned earlier wins, until it dies.
  TroopController* far = scene->Target(4);
  TroopController* near = scene->Target(1);
  TroopController* tie = scene->Target(1);
  EXPECT_EQ(SpellRules::FrontMostEnemy(), near);
  near->HealthController()->SetHealth(0);
  EXPECT_EQ(SpellRules::FrontMostEnemy(), tie);
  (void)far;
}

TEST_F(SpellTest, AWatchLeavesOutsideCombatOrOnAnyChange) {
  using State = GameStateManager::GameState;
  auto* outside = engine::GameObject::Create("Outside")->AddComponent<DestroyProbe>();
  auto* any = engine::GameObject::Create("Any")->AddComponent<DestroyProbe>();
  SpellRules::StateWatch outsideWatch, anyWatch;
  outsideWatch.Watch(*outside, SpellRules::Leave::OutsideCombat);
  anyWatch.Watch(*any, SpellRules::Leave::OnAnyChange);
  // Entering combat is itself a change, so it ends the OnAnyChange probe and spares the other,
  // which goes only with the switch to Store.
  SetState(State::Combat);
  EXPECT_FALSE(outside->GetGameObject().IsDestroyed());
  EXPECT_TRUE(any->GetGameObject().IsDestroyed());
  SetState(State::Store);
  EXPECT_TRUE(outside->GetGameObject().IsDestroyed());
}

}  // namespace
