/*
 * Casts spells that fly before they strike and checks when and how hard they hit, by stepping
 * frames to just before and just after the expected moment. Damage may be critical, so the checks
 * accept each possible total. Objects that should leave are held by engine::Ref, which turns false
 * on destruction.
 */
#include "game/battle/spells/SpellFlightStrikes.h"
#include "tests/game/battle/spells/SpellTestSupport.h"

namespace {

class FlightStrikesTest : public spell_tests::SpellTest {
 protected:
  // Adding 0.5 before the cast rounds to the nearest frame, so an inexact product cannot lose one.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
};

TEST_F(FlightStrikesTest, WithNoAliveEnemyTheyLeaveWithoutStriking) {
  // The troop is still placed in the scene, but at zero health it does not count as a target.
  scene->Target(2)->HealthController()->SetHealth(0);
  for (const char* spell : {"Spells/Grenade", "Spells/Missile", "Spells/Cauldron"}) {
    engine::Ref<engine::GameObject> made = Cast(spell, {0, 3, 0});
    Frames(2);
    EXPECT_FALSE(made) << spell;
  }
  EXPECT_EQ(engine::GameObject::Find("FireExplosion(Clone)"), nullptr);
}

TEST_F(FlightStrikesTest, TheGrenadeExplodesAfterItsSecondBounce) {
  // Grenade: bounces of 0.6 s and 0.3 s; damage round(100 x 0.6) = 60, 90 with a crit.
  TroopController* enemy = scene->Target(2);
  Cast("Spells/Grenade", {0, 3, 0});
  // The second bounce ends at 0.6 + 0.3 = 0.9 s, between the checks at 0.8 s and 1.0 s.
  Seconds(0.8);
  EXPECT_EQ(Health(enemy), 1000);
  Seconds(0.2);
  const double lost = 1000 - Health(enemy);
  EXPECT_TRUE(lost == 60 || lost == 90) << lost;
}

TEST_F(FlightStrikesTest, TheMissileDivesOnlyAfterItsTurn) {
  // Missile: a 1 s turn, a 0.6 s dive; damage round(100 x 1.0) = 100, 150 with a crit.
  TroopController* enemy = scene->Target(3);
  engine::Ref<engine::GameObject> missile = Cast("Spells/Missile", {0, 3, 0});
  // Turn and dive end at 1.6 s, so 1.5 s is still before the hit and 1.7 s after it.
  Seconds(1.5);
  EXPECT_EQ(Health(enemy), 1000);
  Seconds(0.2);
  EXPECT_FALSE(missile);
  const double lost = 1000 - Health(enemy);
  EXPECT_TRUE(lost == 100 || lost == 150) << lost;
}

TEST_F(FlightStrikesTest, TheFlyingAxeStrikesALoneEnemyTwice) {
  // Axe: damage round(100 x 0.5) = 50 a strike, 75 with a crit; one draw per strike.
  TroopController* enemy = scene->Target(3);
  engine::Ref<engine::GameObject> axe = Cast("Spells/FlyingAxe", {0, 3, 0});
  ASSERT_TRUE(RunUntil([&] { return !axe; }, 120));
  const double lost = 1000 - Health(enemy);
  // Two strikes with no crit, one or both: 50 + 50, 50 + 75 or 75 + 75.
  EXPECT_TRUE(lost == 100 || lost == 125 || lost == 150) << lost;
}

TEST_F(FlightStrikesTest, TheFlyingAxeLeavesOnAnyStateChange) {
  scene->Target(3);
  engine::Ref<engine::GameObject> axe = Cast("Spells/FlyingAxe", {0, 3, 0});
  Frame();
  SetState(GameStateManager::GameState::Combat);
  Frame();
  EXPECT_FALSE(axe);
}

TEST_F(FlightStrikesTest, AGunsBulletFliesAlongItsTurnAndHitsWhatItPasses) {
  TroopController* ahead = scene->Target(3);
  TroopController* above = scene->Target(3);
  // Same x as the other target but well above the bullet's level path, so only height keeps it
  // from being hit.
  above->GetTransform().SetPosition({3, 3, 0});
  engine::GameObject* bullet = Cast("Bullets/UZI", {0, -1, 0});
  bullet->GetTransform().SetEulerAngles({0, 0, 0});
  Seconds(1);
  EXPECT_LT(Health(ahead), 1000);
  EXPECT_EQ(Health(above), 1000);
}

}  // namespace
