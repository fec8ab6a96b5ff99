#include "game/battle/spells/SpellHomingStrikes.h"

#include "game/battle/flow/GameWorldStatsManager.h"
#include "tests/game/battle/spells/SpellTestSupport.h"

namespace {

class HomingStrikesTest : public spell_tests::SpellTest {
 protected:
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  static double Lost(TroopController* troop) { return 1000 - troop->HealthController()->Health; }
};

TEST_F(HomingStrikesTest, ASwordHomesForASecondThenCuts) {
  // Sword: damage round(100 x 0.6) = 60, 90 with a crit; the cut 0.2 s into its animation.
  TroopController* enemy = scene->Target(3);
  engine::Ref<engine::GameObject> sword = Cast("Spells/Sword", {0, 2, 0});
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
  const int32_t slashes = claw->GetComponent<SpellTheClawAttackController>()->slashesRemaining + 1;
  ASSERT_GE(slashes, 3);
  ASSERT_LE(slashes, 5);
  Seconds(3.1);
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
  Seconds(1.4);
  EXPECT_EQ(Lost(enemy), 0);
  EXPECT_TRUE(targeter->GetComponent<SpellShootingTargeterController>()->isLocked);
  Seconds(0.2);
  EXPECT_TRUE(Lost(enemy) == 120 || Lost(enemy) == 180) << Lost(enemy);
  Seconds(2);
  EXPECT_TRUE(targeter);
}

}  // namespace
