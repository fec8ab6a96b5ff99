/*
 * Casts spells that seek a target and checks the health lost just before and just after each one
 * is due to strike. Swords, claws and targeters are cast at troops in the spell scene, while the
 * pick axe runs on a small gear board because it looks for stones before it falls back to being a
 * sword. Each spell is held through a Ref that turns false once its object is gone, so the tests
 * can also tell when it leaves.
 */
#include "game/battle/board/BoardTest.h"
#include "game/battle/board/CoinGears.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/spells/SpellHomingStrikes.h"
#include "tests/game/battle/spells/SpellTestSupport.h"

namespace {

class HomingStrikesTest : public spell_tests::SpellTest {
 protected:
  // The added 0.5 rounds to the nearest frame: 0.2 s gives 12.5, cut to 12. Without it a product
  // slightly below a whole number would lose a frame.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  // Holds only for troops that start at 1000 health, as the scene's targets do here.
  static double Lost(TroopController* troop) { return 1000 - troop->HealthController()->Health; }
};

TEST_F(HomingStrikesTest, ASwordHomesForASecondThenCuts) {
  // Sword: damage round(100 x 0.6) = 60, 90 with a crit; the cut 0.2 s into its animation.
  TroopController* enemy = scene->Target(3);
  engine::Ref<engine::GameObject> sword = Cast("Spells/Sword", {0, 2, 0});
  // 1.1 s is one second of homing plus 0.1 s of animation, still short of the cut due at 1.2 s.
  // The next 0.2 s carry the clock past it.
  Seconds(1.1);
  EXPECT_EQ(Lost(enemy), 0);
  Seconds(0.2);
  EXPECT_TRUE(Lost(enemy) == 60 || Lost(enemy) == 90) << Lost(enemy);
  Seconds(0.4);
  EXPECT_FALSE(sword);
}

TEST_F(HomingStrikesTest, ASwordWithoutEnemiesCutsOnlyPastEightTenthsOfItsWay) {
  struct Case {
    double flown;
    bool cuts;
  } cases[] = {{0.5, false}, {0.9, true}};
  // The flight takes 1 s, so 0.5 falls short of the eight tenths and 0.9 is past them. Each round
  // destroys its own enemy, which leaves the next sword only the new one to home on.
  for (const Case& c : cases) {
    TroopController* enemy = scene->Target(3);
    engine::Ref<engine::GameObject> sword = Cast("Spells/Sword", {0, 2, 0});
    Seconds(c.flown);
    engine::Object::Destroy(&enemy->GetGameObject());
    Frames(2);
    EXPECT_EQ(static_cast<bool>(sword), c.cuts) << c.flown;
    Seconds(0.6);
    EXPECT_FALSE(sword) << c.flown;
  }
}

TEST_F(HomingStrikesTest, TheGoldenPickCutsTwiceAndPaysOnce) {
  auto* stats = engine::GameObject::Create("Stats")->AddComponent<GameWorldStatsManager>();
  const int64_t coins = stats->Coins();
  TroopController* enemy = scene->Target(3);
  engine::Ref<engine::GameObject> pick = Cast("Spells/GoldenPick", {0, 2, 0});
  // Both cuts have to land before the sum is read: 60 + 30 = 90, 90 + 30 = 120, 60 + 45 = 105 and
  // 90 + 45 = 135.
  ASSERT_TRUE(RunUntil([&] { return !pick; }, 120));
  // The sword's 60 (90) and the pick's own round(100 x 0.3) = 30 (45), each with its own draw.
  EXPECT_TRUE(Lost(enemy) == 90 || Lost(enemy) == 120 || Lost(enemy) == 105 || Lost(enemy) == 135) << Lost(enemy);
  EXPECT_EQ(stats->Coins(), coins + 5);
}

TEST_F(HomingStrikesTest, TheClawsLastTwoPossibleSlashesCrit) {
  // Claw: 3 to 5 slashes over 3 s of round(100 x 0.2) = 20; the 4th and 5th double.
  TroopController* enemy = scene->Target(3);
  engine::Ref<engine::GameObject> claw = Cast("Spells/TheClaw", {0, 2, 0});
  Frame();
  // After one frame the counter already stands one below the total, so 1 is added back.
  const int32_t slashes = claw->GetComponent<SpellTheClawAttackController>()->slashesRemaining + 1;
  ASSERT_GE(slashes, 3);
  ASSERT_LE(slashes, 5);
  Seconds(3.1);
  // Indexed by the number of slashes: three give 3 x 20 = 60, a fourth adds 40 for 100, a fifth
  // another 40 for 140. The asserts above keep the index within 3 to 5.
  const double expected[] = {0, 0, 0, 60, 100, 140};
  EXPECT_EQ(Lost(enemy), expected[slashes]) << slashes << " slashes";
  EXPECT_TRUE(claw);
  Seconds(3);
  EXPECT_FALSE(claw);
}

TEST_F(HomingStrikesTest, ATargeterLocksOnThenShootsOnceAndStays) {
  // Targeter: 0.5 s to lock at speed 2, a 1 s shot delay; damage round(100 x 1.2) = 120, 180 with a crit.
  TroopController* enemy = scene->Target(3);
  engine::Ref<engine::GameObject> targeter = Cast("Spells/ShootingTargeter", {0, 2, 0});
  // Lock and delay together take 1.5 s, so 1.4 s is locked but not yet fired and 1.6 s is after
  // the shot.
  Seconds(1.4);
  EXPECT_EQ(Lost(enemy), 0);
  EXPECT_TRUE(targeter->GetComponent<SpellShootingTargeterController>()->isLocked);
  Seconds(0.2);
  EXPECT_TRUE(Lost(enemy) == 120 || Lost(enemy) == 180) << Lost(enemy);
  Seconds(2);
  EXPECT_TRUE(targeter);
}

}  // namespace

namespace {

class PickAxeTest : public testing_support::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    SpellTemplates::RegisterAll();
    Build(3, 1);
  }
  engine::GameObject* PickAxe() {
    engine::GameObject* pick =
        engine::Instantiate(*engine::Templates::Find("Spells/PickAxe"), engine::Vector3{0, 3, 0});
    // The pick carries a stone controller and a sword controller, so the power goes to each IGear
    // found on it instead of one chosen component.
    for (IGear* gear : pick->GetComponentsInChildren<IGear>(true)) gear->SetPower(100);
    return pick;
  }
};

TEST_F(PickAxeTest, ItMinesTheFirstStoneWithHitsLeft) {
  auto* spent = Place<GearStoneController>("Board/Gears/GearStone", 0, 0);
  auto* waiting = Place<GearStoneController>("Board/Gears/GearStone", 2, 0);
  SetState(GameState::Combat);
  Settle();
  while (spent->NumMineRemaining() > 0) spent->MineThis();
  // Read after the first stone is mined out and before the pick exists, so that a drop of exactly
  // one can only be the pick's work.
  const int32_t hitsLeft = waiting->NumMineRemaining();
  ASSERT_GT(hitsLeft, 0);
  engine::Ref<engine::GameObject> pick = PickAxe();
  Seconds(2.5);
  EXPECT_FALSE(pick);
  EXPECT_EQ(waiting->NumMineRemaining(), hitsLeft - 1);
}

TEST_F(PickAxeTest, WithNoStoneToMineItIsASword) {
  SetState(GameState::Combat);
  Settle();
  engine::Ref<engine::GameObject> pick = PickAxe();
  ASSERT_TRUE(pick);
  // No frame has run since the pick was made, so the choice between the two controllers must be
  // settled by the time PickAxe() returns.
  EXPECT_FALSE(pick->GetComponent<SpellPickAxeController>()->Enabled());
  EXPECT_TRUE(pick->GetComponent<SpellSwordController>()->Enabled());
  Frames(2);
  EXPECT_FALSE(pick) << "a sword with no enemy to home on goes";
}

}  // namespace
