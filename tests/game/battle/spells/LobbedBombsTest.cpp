/*
 * Lobs bombs at the enemy side and checks where they land, which troops they strike and what they
 * leave on the ground. Each test casts from above, then polls until a named explosion or ground
 * copy appears or a troop loses health, and reads the results at that moment. The landing x comes
 * from the enemy and the landing height from the ally band that SetUp fixes.
 */
#include "game/battle/spells/SpellLaunchedBomb.h"
#include "game/battle/troops/effects/GroundEffects.h"
#include "tests/game/battle/spells/SpellTestSupport.h"

namespace {

class LobbedBombsTest : public spell_tests::SpellTest {
 protected:
  void SetUp() override {
    SpellTest::SetUp();
    // The middle of this band is (-2 - 0.5) / 2 = -1.25, the landing height the fireball test
    // expects. Changing the band moves that number.
    scene->battle.allyBand = {-2, -0.5f};
  }
  // The first live copy of a template, by its copy's name.
  static engine::GameObject* Made(const std::string& name) { return engine::GameObject::Find(name + "(Clone)"); }
};

TEST_F(LobbedBombsTest, WithNoAliveEnemyABombLeavesWithoutExploding) {
  TroopController* dead = scene->Target(2);
  dead->HealthController()->SetHealth(0);
  engine::Ref<engine::GameObject> bomb = Cast("Spells/Fireball", {0, 3, 0});
  Frames(2);
  EXPECT_FALSE(bomb);
  // A further second shows that no explosion turns up late, after the bomb itself has gone.
  Frames(60);
  EXPECT_EQ(Made("FireExplosion"), nullptr);
}

TEST_F(LobbedBombsTest, AFireballLandsInTheMiddleOfTheAllyBandAndHitsAlongXOnly) {
  // Fire: impact width 1, so enemies within 0.5 of the landing x; damage round(100 x 0.3) = 30, 45 with a crit.
  TroopController* front = scene->Target(2);
  // At 2.5 this troop is exactly 0.5 from the landing x, so the edge counts as hit. Raising it to
  // y = 4 shows that height plays no part.
  TroopController* high = scene->Target(2.5f);
  high->GetTransform().SetPosition({2.5f, 4, 0});
  TroopController* outside = scene->Target(2.51f);
  Cast("Spells/Fireball", {0, 3, 0});
  ASSERT_TRUE(RunUntil([&] { return Made("FireExplosion") != nullptr; }, 120));
  const engine::Vector3 landed = Made("FireExplosion")->GetTransform().Position();
  EXPECT_FLOAT_EQ(landed.x, 2);
  EXPECT_FLOAT_EQ(landed.y, -1.25f);
  const double lost = 1000 - Health(front);
  EXPECT_TRUE(lost == 30 || lost == 45) << lost;
  EXPECT_EQ(1000 - Health(high), lost) << "one crit draw for every troop of the explosion";
  EXPECT_EQ(Health(outside), 1000);
}

TEST_F(LobbedBombsTest, FrostFreezesWhatItHitsButStructures) {
  TroopController* structure = scene->Target(2);
  TroopController* grunt = scene->Spawn("ZombieGrunt", false, {2.2f, -1, 0});
  ASSERT_TRUE(grunt);
  const double gruntHealth = Health(grunt);
  Cast("Spells/Frost", {0, 3, 0});
  // The grunt is checked in the same frame as the structure's first loss, so one explosion must
  // have struck both.
  ASSERT_TRUE(RunUntil([&] { return Health(structure) < 1000; }, 120));
  EXPECT_EQ(Health(structure), 1000 - 20);  // round(100 x 0.2), never a crit
  EXPECT_FALSE(structure->Frozen());
  EXPECT_EQ(Health(grunt), gruntHealth - 20);
  EXPECT_TRUE(grunt->Frozen());
}

TEST_F(LobbedBombsTest, PoisonLeavesGroundThatBurnsAtTheRoundedRate) {
  TroopController* enemy = scene->Target(2);
  Cast("Spells/Poison", {0, 3, 0});
  ASSERT_TRUE(RunUntil([&] { return Made("PoisonGround") != nullptr; }, 120));
  // The hit: round(100 x 0.2) = 20; the ground: round(20 x 0.5) = 10 a second, a tick every 0.5 s.
  EXPECT_EQ(Health(enemy), 1000 - 20);
  // 61 frames is just over a second: two ticks of 5 have landed and the third is not due until 1.5
  // s.
  Frames(61);
  EXPECT_EQ(Health(enemy), 1000 - 20 - 10);
}

TEST_F(LobbedBombsTest, OilCatchesFireFourSecondsAfterItsSplashEvenWithoutDamage) {
  TroopController* enemy = scene->Target(2);
  Cast("Spells/OilSplash", {0, 3, 0}, 0);
  ASSERT_TRUE(RunUntil([&] { return Made("OilFire") != nullptr; }, 120));
  engine::GameObject* fire = Made("OilFire");
  GroundAOEEffect* ground = fire->GetComponentsInChildren<GroundAOEEffect>(true).front();
  EXPECT_FALSE(ground->GetGameObject().ActiveSelf());
  // Four seconds are 240 frames. The checks at 237 and 241 bracket the moment the fire is switched
  // on, with a few frames of slack.
  Frames(60 * 4 - 3);
  EXPECT_FALSE(ground->GetGameObject().ActiveSelf());
  Frames(4);
  EXPECT_TRUE(ground->GetGameObject().ActiveSelf()) << "the splash still lives when its fire is due";
  Frames(60);
  EXPECT_EQ(Health(enemy), 1000);
}

}  // namespace
