#include "engine/time/Time.h"
#include "game/battle/spells/SpellAreaStrikes.h"
#include "game/battle/spells/SpellGroundRunners.h"
#include "tests/game/battle/spells/SpellTestSupport.h"

namespace {

using State = GameStateManager::GameState;

class GroundSpellsTest : public spell_tests::SpellTest {
 protected:
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  // The view spans x in [-8.89, 8.89].
  static constexpr float RightEdge = 8.888889f;
};

TEST_F(GroundSpellsTest, TNTWithNoAliveEnemyRunsToTheRightEdgeAndExplodesThere) {
  // TNT: speed 3, impact width 1.5 (half 0.75, both edges), damage round(100 x 1.0) = 100, 150 with a crit.
  scene->Target(2)->HealthController()->SetHealth(0);  // the dead are no target
  engine::Ref<engine::GameObject> tnt = Cast("Spells/TNTGround", {0, -1, 0});
  ASSERT_TRUE(RunUntil([&] { return !tnt; }, 60 * 4));
  engine::GameObject* explosion = engine::GameObject::Find("FireExplosion(Clone)");
  ASSERT_NE(explosion, nullptr);
  EXPECT_GE(explosion->GetTransform().Position().x, RightEdge);
  EXPECT_LT(explosion->GetTransform().Position().x, RightEdge + 3.0f / 60);
}

TEST_F(GroundSpellsTest, TNTExplodesOnTheFrontMostAliveEnemy) {
  TroopController* front = scene->Target(3);
  TroopController* behind = scene->Target(3.7f);
  TroopController* far = scene->Target(3.85f);  // more than 0.75 past where the TNT can be in the frame it reaches 3
  engine::Ref<engine::GameObject> tnt = Cast("Spells/TNTGround", {0, -1, 0});
  ASSERT_TRUE(RunUntil([&] { return !tnt; }, 60 * 2));
  const double lost = 1000 - Health(front);
  EXPECT_TRUE(lost == 100 || lost == 150) << lost;
  EXPECT_GT(Health(front), 0);
  EXPECT_EQ(Health(behind), Health(front)) << "one crit draw for the explosion";
  EXPECT_EQ(Health(far), 1000);
}

TEST_F(GroundSpellsTest, ARollingRockHitsEachEnemyOnceWhateverItsStay) {
  // Rock: speed 3.5, a strip of half width 2 tested every 0.5 s, damage round(100 x 0.5) = 50, 75 with a crit.
  TroopController* enemy = scene->Target(1);
  engine::Ref<engine::GameObject> rock = Cast("Spells/RollingRock", {0, -1, 0});
  ASSERT_TRUE(RunUntil([&] { return !rock; }, 60 * 5));
  const double lost = 1000 - Health(enemy);
  EXPECT_TRUE(lost == 50 || lost == 75) << lost;
}

TEST_F(GroundSpellsTest, AsteroidsWithinATenthOfASecondMergeIntoTheNewest) {
  // Asteroid: damage round(100 x 1.0) = 100 at power 100, on an impact width of 3 at the view's middle.
  TroopController* enemy = scene->Target(0);
  engine::Ref<engine::GameObject> first = Cast("Spells/Asteroid", {0, 0, 0});
  Frame();
  engine::Ref<engine::GameObject> second = Cast("Spells/Asteroid", {0, 0, 0});
  Frame();
  engine::Ref<engine::GameObject> third = Cast("Spells/Asteroid", {0, 0, 0});
  Frame();
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->GetComponent<SpellAsteroidController>()->SpellCount(), 3);
  Seconds(0.3);  // the impact lands 0.25 s after the newest; its burn first ticks 0.5 s after it
  EXPECT_EQ(Health(enemy), 1000 - 300);
  engine::Ref<engine::GameObject> fourth = Cast("Spells/Asteroid", {0, 0, 0});
  Frame();
  EXPECT_TRUE(third);
  EXPECT_EQ(fourth->GetComponent<SpellAsteroidController>()->SpellCount(), 1);
}

TEST_F(GroundSpellsTest, AnAsteroidThatLeavesInsideTheWindowClosesIt) {
  engine::Ref<engine::GameObject> first = Cast("Spells/Asteroid", {0, 0, 0});
  Frame();
  SetState(State::Store);  // the owner of the merge leaves with the fight
  SetState(State::Combat);
  Frame();
  EXPECT_FALSE(first);
  engine::Ref<engine::GameObject> next = Cast("Spells/Asteroid", {0, 0, 0});
  Frame();
  EXPECT_EQ(next->GetComponent<SpellAsteroidController>()->SpellCount(), 1);
}

TEST_F(GroundSpellsTest, AnAsteroidEndsWithItsGroundAreas) {
  engine::Ref<engine::GameObject> asteroid = Cast("Spells/Asteroid", {0, 0, 0});
  Seconds(2.9);
  EXPECT_TRUE(asteroid);  // the burn lasts the asteroid's 3 s
  Seconds(0.3);
  EXPECT_FALSE(asteroid);
}

TEST_F(GroundSpellsTest, TheCornTestsFirstAfterOneAndAHalfSeconds) {
  scene->Target(0.5f);  // inside the activation strip of half width 0.75
  engine::Ref<engine::GameObject> corn = Cast("Spells/CornGround", {0, -1, 0});
  Frame();
  auto* mine = corn->GetComponent<SpellCornController>();
  Seconds(1.45);
  EXPECT_FALSE(mine->hasTriggered);
  Seconds(0.1);
  EXPECT_TRUE(mine->hasTriggered);
}

TEST_F(GroundSpellsTest, TheLaserMissesAnEnemyExactlyItsHalfWidthAway) {
  TroopController* inside = scene->Target(1.49f);
  TroopController* edge = scene->Target(1.5f);
  engine::Ref<engine::GameObject> laser = Cast("Spells/LaserBlast", {0, 0, 0});
  Frame();
  EXPECT_FALSE(laser);
  EXPECT_LT(Health(inside), 1000);
  EXPECT_EQ(Health(edge), 1000);
}

TEST_F(GroundSpellsTest, AHammerStrikesWhereTheCameraLooksWhereverItWasCast) {
  // Hammer: damage round(100 x 1.0) = 100 over a width of 3, 0.3 s after it appears.
  TroopController* middle = scene->Target(0.5f);
  TroopController* underCast = scene->Target(5);
  engine::Ref<engine::GameObject> hammer = Cast("Spells/ThorHammer", {5, 3, 0});
  Frame();
  EXPECT_FLOAT_EQ(hammer->GetTransform().Position().x, 0);
  EXPECT_FLOAT_EQ(hammer->GetTransform().Position().y, -1.25f);
  Seconds(0.4);
  EXPECT_EQ(Health(middle), 900);
  EXPECT_EQ(Health(underCast), 1000);
  Seconds(1);
  EXPECT_FALSE(hammer) << "it ends with its ground area";
}

TEST_F(GroundSpellsTest, TheCannonBallHitsItsBoxWhenItLandsAndWhenItsAnimationEnds) {
  // Cannon: damage round(100 x share) once on landing and once at the end of its 1 s animation.
  TroopController* enemy = scene->Target(1);
  Cast("Spells/CannonBall", {0, -1, 0});
  Frame();
  const double once = 1000 - Health(enemy);
  EXPECT_GT(once, 0);
  Seconds(1.1);
  EXPECT_GT(1000 - Health(enemy), once);
}

}  // namespace
