/*
 * Checks spells that bring something to a receiver instead of striking it: meat and stars for
 * allies, peppers for enemies, water for gears. The first fixture uses troops in the spell scene
 * and follows the flags that record what a troop holds or is about to receive. The second places
 * gears on a board and reads the production multiplier a can adds and later takes back.
 */
#include "game/battle/board/BoardTest.h"
#include "game/battle/board/GearSpawnerController.h"
#include "game/battle/spells/SpellPickups.h"
#include "game/battle/troops/effects/GroundEffects.h"
#include "tests/game/battle/spells/SpellTestSupport.h"

namespace {

class PickupsTest : public spell_tests::SpellTest {
 protected:
  TroopController* Ally(float x) { return scene->Spawn("Caveman", true, {x, -1, 0}); }
};

TEST_F(PickupsTest, MeatHoversWhileEveryAllyHasMeatThenFeedsTheNext) {
  TroopController* fed = Ally(-3);
  fed->HasMeat = true;
  engine::Ref<engine::GameObject> meat = Cast("Spells/HaunchOfMeatGround", {0, 1, 0});
  Frames(30);
  ASSERT_TRUE(meat);
  EXPECT_EQ(meat->GetTransform().Position(), (engine::Vector3{0, 1, 0}));
  TroopController* hungry = Ally(-4);
  // Taken before the meat arrives, so the expected 1.5 times is measured against the unfed
  // maximum.
  const double full = hungry->HealthController()->MaxHealth;
  ASSERT_TRUE(RunUntil([&] { return !meat; }, 60));
  EXPECT_TRUE(hungry->HasMeat);
  EXPECT_DOUBLE_EQ(hungry->HealthController()->Health, full * 1.5);  // the meat's health multiplier
}

TEST_F(PickupsTest, AStarGoesToTheLastAllyWithoutOne) {
  TroopController* first = Ally(-3);
  // This ally is both the later one spawned and the one further left.
  TroopController* last = Ally(-4);
  engine::Ref<engine::GameObject> star = Cast("Spells/StarGround", {0, 1, 0});
  ASSERT_TRUE(RunUntil([&] { return !star; }, 60));
  EXPECT_FALSE(first->HasStar);
  EXPECT_TRUE(last->HasStar);
}

TEST_F(PickupsTest, APepperMarksOnlyTheEnemyItChoseAndSetsItBurning) {
  // Of the two enemies within reach, at 0.5 and 1, the farther one is marked.
  TroopController* near = scene->Target(0.5f);
  TroopController* chosen = scene->Target(1);
  TroopController* far = scene->Target(1.5f);  // out of reach: the reach is strictly less than 1.5
  engine::Ref<engine::GameObject> pepper = Cast("Spells/PepperGround", {0, -1, 0});
  Frame();
  EXPECT_FALSE(near->IncomingPepper);
  EXPECT_TRUE(chosen->IncomingPepper);
  EXPECT_FALSE(far->IncomingPepper);
  ASSERT_TRUE(RunUntil([&] { return !pepper; }, 60));
  EXPECT_TRUE(chosen->HasPepper);
  EXPECT_FALSE(chosen->IncomingPepper);
  // One pepper leaves one burn. Its rate is 50 x 0.25 = 12.5, which rounds half to even and so
  // gives 12.
  ASSERT_EQ(chosen->GetComponentsInChildren<SimpleDOTController>().size(), 1u);
  // The pepper's damage round(100 x 0.5) = 50 burns at 0.25 of it per second.
  EXPECT_EQ(chosen->GetComponentsInChildren<SimpleDOTController>().front()->DamagePerSecond(), 12);
  engine::Ref<engine::GameObject> second = Cast("Spells/PepperGround", {0, -1, 0});
  Frame();
  EXPECT_TRUE(near->IncomingPepper) << "an enemy the first pepper left alone is free for the next";
}

TEST_F(PickupsTest, APepperThatLeavesBeforeItArrivesTakesItsMarkBack) {
  TroopController* enemy = scene->Target(1);
  Cast("Spells/PepperGround", {0, -1, 0});
  Frame();
  // The mark has to be seen first, or the final check would also pass for a pepper that never
  // chose anyone.
  ASSERT_TRUE(enemy->IncomingPepper);
  SetState(GameStateManager::GameState::Store);
  Frame();
  EXPECT_FALSE(enemy->IncomingPepper);
}

class WateringCanTest : public testing_support::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    SpellTemplates::RegisterAll();
    Build(3, 1);
  }
  engine::GameObject* Can() {
    return engine::Instantiate(*engine::Templates::Find("Spells/WateringCan"), engine::Vector3{0, 3, 0});
  }
};

TEST_F(WateringCanTest, TwoCansGiveOneGearEachTheirMultiplierUntilTheirBoostsEnd) {
  auto* gear = Place<GearSpawnerController>("Board/Gears/GearArrow", 1, 0);
  SetState(GameState::Combat);
  Settle();
  Can();
  Can();
  Seconds(2.1);  // both arrive after their 2 s flight
  // Boosts add up and do not multiply: two cans give 4, where multiplying 2.5 by 2.5 would give
  // 6.25.
  EXPECT_FLOAT_EQ(gear->ExternalProductionMultiplier(), 1 + 1.5f + 1.5f);
  // The clock now stands at 7.1 s, just past the end of boosts that began at 2 s.
  Seconds(5);  // a boost lasts 5 s
  EXPECT_FLOAT_EQ(gear->ExternalProductionMultiplier(), 1);
}

TEST_F(WateringCanTest, ACanWithNoProducingGearToWaterLeavesAtOnce) {
  // The board is not empty: the spinner shows that a can needs a gear that produces, not just any
  // piece.
  Place("Board/Spinners/DefaultSpinner", 0, 0);
  SetState(GameState::Combat);
  Settle();
  engine::Ref<engine::GameObject> can = Can();
  Frame();
  EXPECT_FALSE(can);
}

TEST_F(WateringCanTest, ACanDestroyedEarlyEndsItsBoostAtOnce) {
  auto* gear = Place<GearSpawnerController>("Board/Gears/GearArrow", 1, 0);
  SetState(GameState::Combat);
  Settle();
  engine::Ref<engine::GameObject> can = Can();
  Seconds(2.1);
  ASSERT_GT(gear->ExternalProductionMultiplier(), 1);
  // The state is Combat already, and setting it again still counts as a change. The boost would
  // otherwise run until about 7 s, so a multiplier of 1 here must come from the can leaving.
  SetState(GameState::Combat);  // any change of the battle state takes the can away
  Frame();
  EXPECT_FALSE(can);
  EXPECT_FLOAT_EQ(gear->ExternalProductionMultiplier(), 1);
}

}  // namespace
