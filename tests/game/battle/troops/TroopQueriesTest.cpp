/*
 * Checks how TroopHelper chooses, measures and walks units on the battlefield. The fixture spawns
 * real units into the scene, which lists them by side in spawn order. The distance and health
 * queries get their candidates as explicit lists, while ApplyOnTroops and GetXTroops read the
 * scene's own lists, so there the order of the spawn calls is part of the expected result. Sides
 * are named relative to the asking unit: ALLY asked by an enemy means the enemies.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "game/battle/troops/skillsystem/TroopAIModule.h"
#include "tests/game/battle/troops/TroopSceneTest.h"

namespace {

using troop_tests::TroopSceneTest;
using Troops = TroopHelper::Troops;

class TroopQueriesTest : public TroopSceneTest {
 protected:
  TroopController* Enemy(float x) { return scene->Spawn("ZombieGrunt", false, {x, -1, 0}); }
  TroopController* Ally(float x) { return scene->Spawn("Caveman", true, {x, -1, 0}); }
  // Fills the unit to its maximum first, then takes the difference off with a negative increment:
  // 25 of 50 is SetHealth(50) followed by -25.
  static void SetHealth(TroopController* t, double health, double max) {
    t->HealthController()->SetHealth(max);
    t->HealthController()->IncrementHealth(health - max);
  }
};

// A targeting source of a given body, standing anywhere.
struct Source final : ITargetingSource {
  // The width is measured from the centre to one edge, as the distances expected below show.
  float x, width;
  bool ally;
  Source(float x, float width, bool ally) : x(x), width(width), ally(ally) {}
  float Width() const override { return width; }
  engine::Vector3 Position() const override { return {x, 0, 0}; }
  bool IsAlly() const override { return ally; }
  float GetKillPositionX() const override { return 0; }
};

// A later unit must be strictly better to replace the one found so far, so swapping the list swaps
// the winner of a tie. GetAnyTroop simply returns the first unit that passes: right is listed
// before far.
TEST_F(TroopQueriesTest, ClosestAndFurthestGoToTheEarlierUnitOnATie) {
  TroopController* source = Ally(0);
  TroopController* left = Enemy(-2);
  TroopController* right = Enemy(2);
  TroopController* far = Enemy(5);
  TroopController* farLeft = Enemy(-5);
  EXPECT_EQ(TroopHelper::GetClosestTroop(*source, {left, right}), left);
  EXPECT_EQ(TroopHelper::GetClosestTroop(*source, {right, left}), right);
  EXPECT_EQ(TroopHelper::GetClosestTroop(*source, {}), nullptr);
  EXPECT_EQ(TroopHelper::GetFurthestTroop(*source, {left, far, farLeft}), far);
  EXPECT_EQ(TroopHelper::GetFurthestTroop(*source, {far, left}, [&](TroopController* t) { return t != far; }), left);
  EXPECT_EQ(TroopHelper::GetAnyTroop({left, right, far}, [&](TroopController* t) { return t->Position().x > 0; }),
            right);
}

TEST_F(TroopQueriesTest, TheLowestHealthIsEveryUnitAtTheSmallestFraction) {
  struct Case {
    std::vector<std::pair<double, double>> health;  // (health, maximum)
    std::vector<size_t> lowest;
  };
  // In the first case 25 is the fewest points, but 30 of 100 is the smallest fraction (0.3 against
  // 0.5 twice), so index 2 wins alone. In the second both stand at 0.5 and both are returned, in
  // list order.
  for (const Case& c : {Case{{{50, 100}, {25, 50}, {30, 100}}, {2}}, Case{{{10, 20}, {5, 10}}, {0, 1}}}) {
    Troops units, expected;
    for (auto [health, max] : c.health) {
      // Units of the first case are still in the scene during the second. They don't disturb it,
      // because the query sees only the list it is given.
      units.push_back(Enemy(static_cast<float>(units.size())));
      SetHealth(units.back(), health, max);
    }
    for (size_t i : c.lowest) expected.push_back(units[i]);
    EXPECT_EQ(TroopHelper::GetLowestHealthTroops(units), expected);
  }
  EXPECT_TRUE(TroopHelper::GetLowestHealthTroops({}).empty());
}

TEST_F(TroopQueriesTest, RangeFrontBodiesAndHitBoxes) {
  TroopController* ally = Ally(0);
  TroopController* behind = Enemy(-1);
  // Starts at a value no distance can have, so the 0 expected after the failed check proves that
  // the call wrote it.
  float distance = -1;
  EXPECT_FALSE(TroopHelper::IsInRange(*ally, *behind, 5, true, distance));
  EXPECT_EQ(distance, 0);
  // Without the front condition the unit behind counts, and a distance equal to the range is still
  // in range.
  EXPECT_TRUE(TroopHelper::IsInRange(*ally, *behind, 1, false, distance));
  EXPECT_EQ(distance, 1);
  TroopController* target = Enemy(3);
  EXPECT_FALSE(TroopHelper::IsOnFront(*ally, *behind));
  EXPECT_TRUE(TroopHelper::IsOnFront(*ally, *target));
  EXPECT_TRUE(TroopHelper::IsOnFront(*target, *ally));  // an enemy looks toward -x
  EXPECT_FALSE(TroopHelper::IsOnFront(*behind, *ally));
  // Gives the target a width of 1. From x 0 the gap is then 3 - 0.5 - 1 = 1.5, and from x 6 the
  // same on the other side. At 2.2 the bodies overlap (0.8 - 1.5 is negative) and the distance
  // stops at 0. A bare point has no width, hence 3 - 0.5 = 2.5.
  target->AIModule = std::make_unique<TroopAIModule>(*target, TroopAIModuleData{1.0f, {}});
  EXPECT_FLOAT_EQ(TroopHelper::GetDistance(Source(0, 0.5f, true), *target), 1.5f);
  EXPECT_FLOAT_EQ(TroopHelper::GetDistance(Source(6, 0.5f, true), *target), 1.5f);
  EXPECT_EQ(TroopHelper::GetDistance(Source(2.2f, 0.5f, true), *target), 0);
  EXPECT_FLOAT_EQ(TroopHelper::GetDistance(Source(0, 0.5f, true), engine::Vector3{3, 0, 0}), 2.5f);

  TroopController* hit = Enemy(5);
  // The box 4.9 to 5.1 lies wholly inside the body and contains neither of its edges, yet it must
  // hit: the test is for overlap, not for an edge being covered.
  hit->troopWidth = 0.5f;
  struct Box {
    float left, right;
    bool hits;
  };
  // The body is [4.5, 5.5], both edges included.
  for (Box b : {Box{5.5f, 6, true}, Box{4, 4.5f, true}, Box{4.9f, 5.1f, true}, Box{5.6f, 6, false},
                Box{3, 4.4f, false}})
    EXPECT_EQ(TroopHelper::CanBeHit(*hit, b.left, b.right), b.hits) << b.left << ".." << b.right;
}

TEST_F(TroopQueriesTest, ApplyOnTroopsWalksTheOwnSideThenTheOtherEachFromLastToFirst) {
  TroopController* a0 = Ally(-1);
  TroopController* a1 = Ally(-2);
  TroopController* e0 = Enemy(1);
  TroopController* e1 = Enemy(2);
  std::vector<TroopController*> visited;
  auto record = [&](TroopController* t) { visited.push_back(t); };
  // Walking from last to first is what lets an action erase the current unit: the units still to
  // come keep their indices.
  TroopHelper::ApplyOnTroops(true, TroopSide::BOTH, record);
  EXPECT_EQ(visited, (Troops{a1, a0, e1, e0}));
  visited.clear();
  TroopHelper::ApplyOnTroops(false, TroopSide::ALLY, record);
  EXPECT_EQ(visited, (Troops{e1, e0}));

  // A unit that is no longer alive gets the action without the condition being asked.
  e1->HealthController()->KillThis();
  visited.clear();
  // The condition refuses everyone, so living e0 is passed over and only dead e1, still on its
  // list, is visited.
  TroopHelper::ApplyOnTroops(true, TroopSide::ENEMY, record, [](TroopController*) { return false; });
  EXPECT_EQ(visited, (Troops{e1}));

  // The action may take the current unit off its side.
  TroopHelper::ApplyOnTroops(true, TroopSide::ALLY,
                             [&](TroopController* t) { std::erase(scene->battle.allies, t); });
  EXPECT_TRUE(scene->battle.allies.empty());
}

TEST_F(TroopQueriesTest, XTroopsKeepsTheUnitsTheComparisonPutsFirst) {
  Troops enemies;
  // The units are spawned out of order, so the result must come from the comparison and not from
  // their place in the list.
  for (float x : {4.0f, 1.0f, 6.0f, 2.0f, 3.0f}) enemies.push_back(Enemy(x));
  // Nearer to x 0 first: comparison (a, b) = 1 when b is nearer, 0 on a tie.
  auto nearer = [](TroopController* a, TroopController* b) {
    float da = a->Position().x, db = b->Position().x;
    return db < da ? 1 : (db > da ? -1 : 0);
  };
  auto all = [](TroopController*) { return true; };
  Troops chosen = TroopHelper::GetXTroops(true, TroopSide::ENEMY, 2, all, nearer);
  std::vector<float> xs;
  for (TroopController* t : chosen) xs.push_back(t->Position().x);
  // The chosen units come back in slot order, not ranked, so they are sorted before being
  // compared.
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{1, 2}));
  chosen = TroopHelper::GetXTroops(true, TroopSide::ENEMY, 3, all, nearer);
  // The first three units fill the slots as 4, 1, 6. Then 2 replaces 6, the worst, and 3 replaces
  // 4 in its slot, leaving 3, 1, 2.
  EXPECT_EQ(chosen, (Troops{enemies[4], enemies[1], enemies[3]}));  // 3 took 4's place
  EXPECT_TRUE(TroopHelper::GetXTroops(true, TroopSide::ENEMY, 0, all, nearer).empty());
  // BOTH reads the own side only.
  EXPECT_TRUE(TroopHelper::GetXTroops(true, TroopSide::BOTH, 3, all, nearer).empty());
  // Asking for 9 when only 5 qualify returns the 5. The same BOTH gave nothing to the player above
  // because no ally was spawned.
  EXPECT_EQ(TroopHelper::GetXTroops(false, TroopSide::BOTH, 9, all, nearer).size(), enemies.size());
}

// One query answers for both kinds, so each is checked on its own, with a plain grunt as the
// counterexample.
TEST_F(TroopQueriesTest, BossesAndStructuresAreToldApart) {
  EXPECT_TRUE(TroopHelper::IsBossOrStructure(*scene->Spawn("Structure", false, {6, -1, 0})));
  EXPECT_TRUE(TroopHelper::IsBossOrStructure(*scene->Spawn("WolfBoss", false, {6, -1, 0})));
  EXPECT_FALSE(TroopHelper::IsBossOrStructure(*Enemy(3)));
}

}  // namespace
