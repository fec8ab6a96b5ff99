#include "engine/time/Time.h"
#include "game/battle/spells/RandomEnemyAttackerPowerup.h"
#include "game/battle/spells/SpellSunflowerSeedController.h"
#include "game/battle/troops/effects/GroundEffects.h"
#include "tests/game/battle/spells/SpellTestSupport.h"

namespace {

using State = GameStateManager::GameState;

class ProjectileSpellsTest : public spell_tests::SpellTest {
 protected:
  // The arrow's damage at power 100: round(round(100 / 10 x 10) x 0.4) = 40, or 60 with its 1.5 crit.
  static bool ArrowHit(double lost) { return lost == 40 || lost == 60; }
};

TEST_F(ProjectileSpellsTest, AnArrowFliesAtAnEnemyAndHitsIt) {
  TroopController* enemy = scene->Target(3);
  engine::Ref<engine::GameObject> arrow = Cast("Spells/Arrow", {0, 2, 0});
  ASSERT_TRUE(arrow);
  ASSERT_TRUE(RunUntil([&] { return Health(enemy) < 1000; }, 120));
  EXPECT_TRUE(ArrowHit(1000 - Health(enemy))) << Health(enemy);
  Frames(2);
  EXPECT_FALSE(arrow) << "the arrow ends with its projectile";
}

// The boomerang gear's DamageMultiplierPerHit is 0.8: the way back strikes
// the same enemy again for 0.8 of the first blow, and the spell ends with it.
TEST_F(ProjectileSpellsTest, ABoomerangStrikesOnItsWayOutAndAgainLessOnItsWayBack) {
  TroopController* enemy = scene->Target(3);
  engine::Ref<engine::GameObject> boomerang = Cast("Spells/Boomerang", {0, -1, 0});
  ASSERT_TRUE(boomerang);
  ASSERT_TRUE(RunUntil([&] { return Health(enemy) < 1000; }, 120));
  const double out = 1000 - Health(enemy);
  EXPECT_TRUE(out == 35 || out == 52.5) << out;  // round(round(100 / 10 x 10) x 0.35), or with its 1.5 crit
  ASSERT_TRUE(RunUntil([&] { return !boomerang; }, 600));
  EXPECT_NEAR(1000 - Health(enemy) - out, 0.8 * out, 1e-4);  // a float factor
}

TEST_F(ProjectileSpellsTest, ASpellCastOutsideCombatLeavesAtOnce) {
  scene->Target(3);
  for (State state : {State::Store, State::Pregame, State::Transition}) {
    SetState(state);
    engine::Ref<engine::GameObject> arrow = Cast("Spells/Arrow", {0, 2, 0});
    Frames(2);
    EXPECT_FALSE(arrow) << static_cast<int>(state);
  }
}

TEST_F(ProjectileSpellsTest, WithNoEnemyItTriesAgainEveryHalfSecondOfRealTimeEvenWhilePaused) {
  engine::Time::SetTimeScale(0);
  engine::Ref<engine::GameObject> arrow = Cast("Spells/Arrow", {0, 2, 0});
  Frames(60);  // a second of real time with the game paused: two retries, the object stays
  ASSERT_TRUE(arrow);
  engine::Time::SetTimeScale(1);
  TroopController* enemy = scene->Target(3);
  Frame(0.45);  // the next retry, 0.5 s after the last, has not come yet
  EXPECT_EQ(Health(enemy), 1000);
  ASSERT_TRUE(RunUntil([&] { return Health(enemy) < 1000; }, 120));
  EXPECT_TRUE(ArrowHit(1000 - Health(enemy)));
}

TEST_F(ProjectileSpellsTest, ATargetGoneBeforeTheShotMakesItChooseAgain) {
  TroopController* first = scene->Target(3);
  Cast("Spells/Arrow", {0, 2, 0});
  Frame();  // the spell starts and chooses the only enemy; its shot waits 0.1 s
  engine::Object::Destroy(&first->GetGameObject());
  Frame();
  TroopController* second = scene->Target(5);
  ASSERT_TRUE(RunUntil([&] { return Health(second) < 1000; }, 120));
  EXPECT_TRUE(ArrowHit(1000 - Health(second)));
}

TEST_F(ProjectileSpellsTest, AnUnpoweredSpellSaysSoAndLeaves) {
  engine::LogCapture log;
  scene->Target(3);
  engine::Ref<engine::GameObject> arrow = Cast("Spells/Arrow", {0, 2, 0}, -1);
  Frames(2);
  EXPECT_FALSE(arrow);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "without a power"));
}

TEST_F(ProjectileSpellsTest, ATorchLeavesABurnAtItsOwnRateOnTheTroopItHits) {
  TroopController* enemy = scene->Target(3);
  Cast("Spells/Torch", {0, 2, 0});
  ASSERT_TRUE(RunUntil([&] { return !enemy->GetComponentsInChildren<SimpleDOTController>().empty(); }, 120));
  const SimpleDOTController* burn = enemy->GetComponentsInChildren<SimpleDOTController>().front();
  // The torch's damage at power 100 is 40, crit or not; its rate 0.2 of it per second.
  EXPECT_EQ(burn->DamagePerSecond(), 8);
}

}  // namespace

namespace {

class SunflowerTest : public spell_tests::SpellTest {};

TEST_F(SunflowerTest, SeedsFanOutAtTheNextAngleFromZeroInEveryBattle) {
  scene->Target(3);
  SpellSunflowerSeedController::ResetFan();
  for (int i = 0; i < 10; ++i) Cast("Spells/SunflowerSeed", {0, 2, 0});
  Frames(20);  // every seed has waited at most 0.2 s and fanned out
  EXPECT_NEAR(SpellSunflowerSeedController::RadianCurrent(), 10 * 0.314f, 1e-5f);
  SpellSunflowerSeedController::ResetFan();
  EXPECT_EQ(SpellSunflowerSeedController::RadianCurrent(), 0);
}

TEST_F(SunflowerTest, ASeedShootsItsEnemyAndOneWithoutAnEnemyGoesAfterFiveSeconds) {
  engine::Ref<engine::GameObject> lonely = Cast("Spells/SunflowerSeed", {0, 2, 0});
  Frames(60 * 5 - 10);
  EXPECT_TRUE(lonely);
  Frames(20);
  EXPECT_FALSE(lonely);
  TroopController* enemy = scene->Target(3);
  Cast("Spells/SunflowerSeed", {0, 2, 0});
  // The seed's damage: round(100 x 0.2) = 20, 30 with a crit.
  ASSERT_TRUE(RunUntil([&] { return Health(enemy) < 1000; }, 120));
  EXPECT_TRUE(Health(enemy) == 980 || Health(enemy) == 970) << Health(enemy);
}

}  // namespace
