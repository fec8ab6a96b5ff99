#include "tests/game/battle/troops/TroopSceneTest.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;  // one frame's push, at 1 unit a second

class TroopPushTest : public troop_tests::TroopSceneTest {
 protected:
  // An ally of half width 0.5 held in place: it neither walks nor runs, but
  // its neighbours still push it.
  TroopController* Still(float x, float y) {
    TroopController* unit = scene->Spawn("Caveman", true, {x, y, 0});
    unit->troopWidth = 0.5f;
    unit->MovementController()->AddMovementBlocker(&kStep);
    return unit;
  }
  static float Y(const TroopController* unit) { return unit->Position().y; }
};

TEST_F(TroopPushTest, UnitsAtOnePointStayAndCloseOnesMoveApartAtOneUnitASecond) {
  TroopController* a = Still(0, -1);
  TroopController* b = Still(0, -1);
  TroopController* c = Still(3, -1);
  TroopController* d = Still(3, -1.1f);
  Frame();
  EXPECT_FLOAT_EQ(Y(a), -1);
  EXPECT_FLOAT_EQ(Y(b), -1);
  EXPECT_NEAR(Y(c), -1 + kStep, 1e-5);
  EXPECT_NEAR(Y(d), -1.1f - kStep, 1e-5);
}

// The neighbours push one after the other in the side's list order, each
// from where the previous push left the unit: a push that takes it out of a
// later neighbour's reach spares it that push. The same holds whether the
// unit stands in a crowd (most of its side within reach along x) or apart
// from the rest of its side.
TEST_F(TroopPushTest, NeighboursPushInListOrderFromWhereTheLastPushLeftTheUnit) {
  struct Case {
    bool nearFirst;  // the neighbour 0.3 below is listed before the one 0.49 below
    int rest;        // units of the side standing well apart along x
    int steps;       // the unit's rise in one frame, in pushes
  };
  for (Case c : {Case{true, 0, 1}, Case{false, 0, 2}, Case{true, 12, 1}, Case{false, 12, 2}}) {
    for (TroopController* t : scene->battle.allies) engine::Object::Destroy(&t->GetGameObject());
    Frame();  // the last case's units are gone
    TroopController* unit = Still(3, -1);
    // 0.49 below is in reach until a push lifts the unit by a step; 0.3 below stays in reach.
    if (c.nearFirst) Still(3, -1.3f);
    Still(3, -1.49f);
    if (!c.nearFirst) Still(3, -1.3f);
    for (int i = 0; i < c.rest; ++i) Still(-8 + 0.6f * static_cast<float>(i), -0.2f);
    Frame();
    EXPECT_NEAR(Y(unit), -1 + static_cast<float>(c.steps) * kStep, 1e-5)
        << "near first " << c.nearFirst << ", apart " << c.rest;
  }
}

// A unit that a push moved off the y it shared with a neighbour pushes that
// neighbour from where it now stands, in the same frame: whether the three
// stand alone or follow a line of their side further left along x.
TEST_F(TroopPushTest, AUnitMovedByAPushPushesItsLaterNeighboursFromItsNewPlace) {
  for (int line : {0, 7, 15}) {
    for (TroopController* t : scene->battle.allies) engine::Object::Destroy(&t->GetGameObject());
    Frame();
    for (int i = 0; i < line; ++i) Still(-8 + 0.6f * static_cast<float>(i), -0.2f);
    Still(2.6f, -1.3f);                        // reaches `moved` only
    // Pushed up a step by the one below, and so off `next`'s level: a step more.
    TroopController* moved = Still(2.9f, -1);
    TroopController* next = Still(3.35f, -1);  // level with `moved` until then
    Frame();
    EXPECT_NEAR(Y(moved), -1 + 2 * kStep, 1e-5) << "line " << line;
    EXPECT_NEAR(Y(next), -1 - kStep, 1e-5) << "line " << line;
  }
}

}  // namespace
