/*
 * Checks what a troop definition yields: rounded prices, per-level figures from the static tables,
 * an enemy category, and units built from its template. The first tests run without a battle scene
 * and install their own tables; the later ones share a scene fixture, whose battle lists show
 * which units joined a side. Definitions come from the library or are built on the stack with just
 * the fields a test needs, so a missing template can be tried as well. Refusals show as null or
 * None, some of them also in the error log.
 */
#include "game/battle/troops/ScriptableTroop.h"

#include <memory>

#include "game/battle/troops/skillsystem/TroopStatsModule.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopMovementController.h"
#include "game/battle/troops/TroopLibrary.h"
#include "game/items/balancing/StaticDataTables.h"
#include "support/EngineTest.h"
#include "tests/game/battle/troops/TroopSceneTest.h"

namespace {

// The tables are one per process and a booted game installs them for good:
// each test here starts and ends without them.
class ScriptableTroopTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    StaticTroopDataProvider::ResetSingleton();
  }
  void TearDown() override {
    StaticTroopDataProvider::ResetSingleton();
    EngineTest::TearDown();
  }
};

TEST_F(ScriptableTroopTest, BeautifiedPricesGoToTheEvenStep) {
  struct Case {
    double in, out;
  };
  // A tie between two steps goes to the even multiple: 22.5 is 4.5 x 5 and becomes 4 x 5 = 20,
  // 27.5 is 5.5 x 5 and becomes 6 x 5 = 30. Rounding halves up would give 25 for the first.
  for (Case c : {Case{5, 5}, Case{7, 8}, Case{9, 8}, Case{13, 12}, Case{17, 15}, Case{22.5, 20}, Case{27.5, 30}})
    EXPECT_EQ(ScriptableTroop::BeautifyValue(c.in), c.out) << c.in;
}

TEST_F(ScriptableTroopTest, StaticTablesClampTheLevelAndAnEmptyTableGivesZero) {
  EXPECT_EQ(ScriptableTroop::GetStaticDamageForLevel(3), 0);  // no tables yet
  auto tables = std::make_shared<StaticTroopDataProvider>();
  tables->damageValues = {10, 20, 30};
  tables->costValues = {1.5};
  StaticTroopDataProvider::CreateSingleton(tables);
  // The level is an index from 0, held to the table's ends: -4 reads entry 0, 99 the last one, and
  // level 7 in the one-entry cost table still gives 1.5.
  EXPECT_EQ(ScriptableTroop::GetStaticDamageForLevel(-4), 10);
  EXPECT_EQ(ScriptableTroop::GetStaticDamageForLevel(1), 20);
  EXPECT_EQ(ScriptableTroop::GetStaticDamageForLevel(99), 30);
  EXPECT_EQ(ScriptableTroop::GetStaticCostForLevel(7), 1.5);
  EXPECT_EQ(ScriptableTroop::GetStaticHealthForLevel(0), 0);  // empty
}

using TroopDefinitionSceneTest = troop_tests::TroopSceneTest;

TEST_F(TroopDefinitionSceneTest, TheEnemyBalancingDecidesTheCategoryNotTheAuthoredOne) {
  ScriptableTroop structure;
  structure.ID = "Structure";
  // Differs from the expected answer, so a result of Structure cannot have come from this field.
  structure.Category = ScriptableTroop::TroopCategory::Grunt;
  structure.troopController = *TroopLibrary::GetTemplate("Troops/Templates/Structure");
  EXPECT_EQ(structure.GetEnemyCategory(), ScriptableTroop::TroopCategory::Structure);
  EXPECT_EQ(static_cast<int>(structure.GetEnemyCategory()), 101);
  Frames(1);
  // The look-up woke nothing: no unit joined a side.
  EXPECT_TRUE(scene->battle.enemies.empty());
  EXPECT_TRUE(scene->battle.allies.empty());
}

TEST_F(TroopDefinitionSceneTest, TheDamageMultiplierScalesTheDamageStatAndOneAddsNoModifier) {
  const ScriptableTroop* caveman = TroopLibrary::Get("Troops/Definitions/Caveman");
  ASSERT_NE(caveman, nullptr);
  const double base = caveman->InstantiateAndInitializeTroop(true, 100)->StatsModule->GetStatValue(StatNames::DAMAGE);
  struct Case {
    float multiplier;
    size_t modifiers;
  };
  for (Case c : {Case{1, 0}, Case{2, 1}, Case{0.5f, 1}}) {
    TroopController* unit = caveman->InstantiateAndInitializeTroop(true, 100, 1, c.multiplier);
    EXPECT_EQ(unit->StatsModule->GetStat(StatNames::DAMAGE).StatModifiers().size(), c.modifiers) << c.multiplier;
    EXPECT_DOUBLE_EQ(unit->StatsModule->GetStatValue(StatNames::DAMAGE), base * c.multiplier) << c.multiplier;
  }
  // One unit for the base figure and one for each of the three cases make 4.
  EXPECT_EQ(scene->battle.allies.size(), 4u);  // each registered with its side on creation
}

TEST_F(TroopDefinitionSceneTest, AnItemWithoutEnemyFiguresIsNone) {
  ScriptableTroop viking;  // an ally kind: the enemies' balancing has no figures for it
  viking.ID = "Viking";
  viking.troopController = *TroopLibrary::GetTemplate("Troops/Templates/Viking");
  EXPECT_EQ(viking.GetEnemyCategory(), ScriptableTroop::TroopCategory::None);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No troop component found!"));
  // With no template set there is nothing to look up, and the answer is None again.
  ScriptableTroop empty;
  EXPECT_EQ(empty.GetEnemyCategory(), ScriptableTroop::TroopCategory::None);
}

TEST_F(TroopDefinitionSceneTest, TheDefinitionsFlagsDecideWhetherFrozenEnemiesAndThoseBehindAreTargeted) {
  TroopController* frozen = scene->Spawn("ZombieGrunt", false, {2, -1, 0});
  TroopController* ahead = scene->Spawn("ZombieGrunt", false, {4, -1, 0});
  TroopController* behind = scene->Spawn("ZombieGrunt", false, {-1, -1, 0});
  for (TroopController* t : {frozen, ahead, behind}) t->MovementController()->AddMovementBlocker(this);
  frozen->FreezeThis(60);
  struct Case {
    bool targetEnemiesBehind, ignoreFrozenEnemies;
    TroopController* target;
  };
  // With both flags off the frozen unit at 2 is the nearest one ahead. Ignoring frozen units
  // leaves the one at 4, and looking behind makes the one at -1 the nearest of all three.
  for (Case c : {Case{false, false, frozen}, Case{false, true, ahead}, Case{true, false, behind}}) {
    ScriptableTroop archer;
    archer.ID = "Archer";
    archer.troopController = *TroopLibrary::GetTemplate("Troops/Templates/Caveman");
    archer.TargetEnemiesBehind = c.targetEnemiesBehind;
    archer.IgnoreFrozenEnemies = c.ignoreFrozenEnemies;
    TroopController* unit = archer.InstantiateAndInitializeTroop(true, 100);
    EXPECT_EQ(unit->TryFindTarget(TroopController::TargetingStrategies::Nearest, false), c.target)
        << c.targetEnemiesBehind << c.ignoreFrozenEnemies;
    engine::Object::Destroy(&unit->GetGameObject());
  }
}

TEST_F(TroopDefinitionSceneTest, ADefinitionWithoutTemplatesMakesNothingAndSaysWhy) {
  ScriptableTroop empty;
  empty.ID = "Empty";
  // Both ways of making a unit return null when the definition has no controller. The logged error
  // carries the definition's ID, and neither side's list gains an entry.
  EXPECT_EQ(empty.InstantiateAndInitializeTroop(true, 100), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No troop controller set on Empty!"));
  EXPECT_EQ(empty.InstantiateAndInitializeFallingTroop(false, 100, 1, 1), nullptr);
  EXPECT_TRUE(scene->battle.allies.empty());
  EXPECT_TRUE(scene->battle.enemies.empty());
}

}  // namespace
