/*
 * Casts the spells that bring creatures into the fight and steps the scene frame by frame to watch
 * them: raised undead, a hatching egg, a snake and a zombie arm. Some spells are judged by the
 * allies they add to the battle, others by the health an enemy of 1000 has left. The snake is a
 * single shared instance, so its tests reach it through Instance() a few frames after the cast.
 * Objects expected to vanish are held by engine::Ref, which reads as false once they are
 * destroyed.
 */
#include "game/battle/spells/SpellCreatures.h"

#include <cmath>
#include <vector>

#include "game/battle/spells/SnakeMonsterBody.h"
#include "tests/game/battle/spells/SpellTestSupport.h"

namespace {

class CreaturesTest : public spell_tests::SpellTest {
 protected:
  // Spinners over an enemy killed at (2, -1), each with `chance`; the allies
  // they raised when their 1 s spin ended.
  size_t Raised(float chance, int spinners, double power = 100) {
    // The result is a difference, so allies left by an earlier call do not count: the second call
    // in a test may start with allies already standing.
    const size_t before = scene->battle.allies.size();
    for (int i = 0; i < spinners; ++i) {
      engine::GameObject* spinner = Cast("Spells/RaiseUndeadSpinner", {0, 0, 0}, power);
      // The spinner itself sits at the origin; the spot where the troop rises comes from the point
      // passed here.
      spinner->GetComponent<SpellRaiseUndeadSpinnerController>()->Initialize(chance, {2, -1});
    }
    // One second at 60 frames, plus one frame for the spin's end to take effect.
    Frames(61);
    return scene->battle.allies.size() - before;
  }
};

TEST_F(CreaturesTest, ASpinnerRaisesWithItsChance) {
  EXPECT_EQ(Raised(0, 50), 0u);
  EXPECT_EQ(Raised(1, 20), 20u);
  // 200 spinners at 0.3 give 60 on average with a standard deviation of about 6.5, so the limits
  // lie some three deviations away on either side. Chance can still cross them, though rarely.
  const size_t some = Raised(0.3f, 200);
  EXPECT_GT(some, 40u);
  EXPECT_LT(some, 80u);
}

TEST_F(CreaturesTest, TheRaisedTroopStandsWhereTheEnemyFellAtTheGearsPower) {
  ASSERT_EQ(Raised(1, 1, 250), 1u);
  TroopController* raised = scene->battle.allies.back();
  EXPECT_NEAR(raised->Position().x, 2, 0.2f);  // as near as the summons of every troop
  EXPECT_NEAR(raised->Position().y, -1, 0.2f);
  EXPECT_TRUE(raised->IsAlly);
  EXPECT_DOUBLE_EQ(raised->Power, 250);
}

TEST_F(CreaturesTest, AnUnpoweredSpinnerRaisesNothing) {
  engine::LogCapture log;
  EXPECT_EQ(Raised(1, 1, -1), 0u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "without a power"));
}

TEST_F(CreaturesTest, AnEggHatchesAnAllyByWeightAndTheFirstWhenAllWeighNothing) {
  engine::GameObject* egg = Cast("Spells/EggGround", {-2, -1, 0});
  auto* hatcher = egg->GetComponent<SpellEggController>();
  ASSERT_EQ(hatcher->characterProbabilities.size(), 2u);
  for (auto& entry : hatcher->characterProbabilities) entry.Weight = 0;
  // Read while the egg still exists, since the hatcher goes with it.
  const ScriptableTroop* first = hatcher->characterProbabilities.front().ScriptableCharacter;
  ASSERT_TRUE(RunUntil([&] { return !scene->battle.allies.empty(); }, 70));
  EXPECT_EQ(scene->battle.allies.front()->Troop, first);
  EXPECT_NEAR(scene->battle.allies.front()->Position().x, -2, 0.2f);
}

TEST_F(CreaturesTest, AnEggWithNoTroopToHatchOnlyGoes) {
  engine::LogCapture log;
  engine::Ref<engine::GameObject> egg = Cast("Spells/EggGround", {-2, -1, 0});
  // Emptied before the first frame runs, so the egg reaches its hatching with nothing to pick
  // from.
  egg->GetComponent<SpellEggController>()->characterProbabilities.clear();
  Frames(70);
  EXPECT_FALSE(egg);
  EXPECT_TRUE(scene->battle.allies.empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no troop to hatch"));
}

TEST_F(CreaturesTest, AFurtherSnakeSpellDrivesTheLiveSnakeOnInsteadOfBringingAnother) {
  // The snake: round(100 x 0.6) = 60 a strike over a width of 4, at the power it came with.
  TroopController* enemy = scene->Target(1);
  Cast("Spells/Snake", {5, 5, 0});
  Frames(2);
  SpellSnakeController* snake = SpellSnakeController::Instance();
  ASSERT_NE(snake, nullptr);
  EXPECT_FLOAT_EQ(snake->GetTransform().Position().x, 0);  // the camera's x
  Cast("Spells/Snake", {5, 5, 0}, 300);
  Frames(2);
  EXPECT_EQ(SpellSnakeController::Instance(), snake);
  EXPECT_EQ(engine::Object::FindObjectsOfType<SpellSnakeController>().size(), 1u);
  EXPECT_EQ(snake->movesTaken, 1);
  EXPECT_DOUBLE_EQ(snake->Power(), 300);
  // Only one strike has landed, and at the first spell's power: a strike at 300 would have taken
  // round(300 x 0.6) = 180, although Power() already answers 300.
  EXPECT_EQ(Health(enemy), 1000 - 60);
}

TEST_F(CreaturesTest, ASecondSnakeMadeWhileOneLivesSaysSoAndGoes) {
  engine::LogCapture log;
  // Instantiates the snake's own template directly, because casting the spell again would move the
  // live snake on and make no second one.
  const engine::Prefab& snake = *engine::Templates::Find("Spells/Effects/SnakeMonster");
  engine::Instantiate(snake);
  engine::Ref<engine::GameObject> second = engine::Instantiate(snake);
  Frame();
  EXPECT_FALSE(second);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Instance of this singleton already exists! New: "));
}

TEST_F(CreaturesTest, TheSnakeLeavesThreeSecondsAfterTheFight) {
  Cast("Spells/Snake", {0, 0, 0});
  Frames(2);
  engine::Ref<SpellSnakeController> snake = SpellSnakeController::Instance();
  SetState(GameStateManager::GameState::Store);
  // 170 frames, ten short of three seconds; the 20 that follow end ten past it.
  Frames(60 * 3 - 10);
  EXPECT_TRUE(snake);
  Frames(20);
  EXPECT_FALSE(snake);
  EXPECT_EQ(SpellSnakeController::Instance(), nullptr);
}

// The head rises by half a link: the first link follows at its starting 0.5,
// turned by the 45 degrees the neck bent; a link is never pulled out to its
// starting distance when what it trails comes closer; the links go with the snake.
TEST_F(CreaturesTest, TheSnakesLinksTrailAtNoMoreThanTheirStartingDistanceAndGoWithIt) {
  Cast("Spells/Snake", {0, 0, 0});
  Frames(2);
  SpellSnakeController* snake = SpellSnakeController::Instance();
  ASSERT_NE(snake, nullptr);
  auto* body = snake->GetComponentInChildren<SnakeMonsterBodyController>();
  engine::Transform* head = snake->GetTransform().Find("Head");
  ASSERT_TRUE(body && head);
  ASSERT_EQ(body->allLinks.size(), 6u);
  const engine::Vector3 start = head->Position();
  // The links have no parent, so the hierarchy does not take them along when the snake is
  // destroyed. These handles are gathered now to check at the end that each link went too.
  std::vector<engine::Ref<engine::GameObject>> links;
  for (size_t i = 0; i < body->allLinks.size(); ++i) {
    engine::Transform& link = *body->allLinks[i].Transform;
    links.emplace_back(&link.GetGameObject());
    EXPECT_EQ(link.Parent(), nullptr);
    EXPECT_NEAR(link.Position().x, start.x - 0.5f * static_cast<float>(i + 1), 1e-5) << i;
    // The remainder folds angles to within 180 degrees of zero, so 359.9999 counts as a tiny
    // negative turn and not as nearly a full one.
    EXPECT_NEAR(std::remainder(link.EulerAngles().z, 360.0f), 0, 1e-3) << i;  // a straight chain stays unturned
  }

  // The first link, 0.5 behind, is now 0.707 from the head along a diagonal. Drawn in to 0.5 on
  // that line, it ends about 0.354 behind the head and 0.354 below it.
  head->SetPosition(start + engine::Vector3{0, 0.5f, 0});
  Frame();
  engine::Transform& first = *body->allLinks[0].Transform;
  EXPECT_NEAR(first.Position().x, start.x - 0.5f / std::sqrt(2.0f), 1e-4);
  EXPECT_NEAR(first.Position().y, start.y + 0.5f - 0.5f / std::sqrt(2.0f), 1e-4);
  EXPECT_NEAR(std::remainder(first.EulerAngles().z - 45, 360.0f), 0, 1e-2);
  engine::Vector3 ahead = head->Position();
  for (size_t i = 0; i < body->allLinks.size(); ++i) {
    const engine::Vector3 at = body->allLinks[i].Transform->Position();
    // Measured in the plane only, because each link also sits 0.01 deeper in z than the one before
    // it.
    EXPECT_LE(engine::Vector2::Distance(at, ahead), 0.5f + 1e-5) << i;
    EXPECT_FLOAT_EQ(at.z, body->GetTransform().Position().z + 0.01f * static_cast<float>(i)) << i;
    ahead = at;
  }

  head->SetPosition(first.Position() + engine::Vector3{0.2f, 0, 0});
  Frame();
  EXPECT_NEAR(engine::Vector2::Distance(first.Position(), head->Position()), 0.2f, 1e-5);

  engine::Object::Destroy(&snake->GetGameObject());
  Frame();
  for (const auto& link : links) EXPECT_FALSE(link);
}

TEST_F(CreaturesTest, TheZombieArmRisesAtItsSpawnersPowerAndClawsWhatStandsOverIt) {
  // The arm: round(power / 10 x 10 x 0.3) per strike, a strike every 0.5 s while troops stand within its reach.
  TroopController* enemy = scene->Target(0);
  engine::Ref<engine::GameObject> spawner = Cast("Spells/ZombieArm", {5, 5, 0}, 200);
  Frame();
  EXPECT_FALSE(spawner);
  auto* arm = engine::Object::FindObjectOfType<SpellZombieArmAttackController>();
  ASSERT_NE(arm, nullptr);
  EXPECT_LE(std::abs(arm->GetTransform().Position().x), 2.5f);
  EXPECT_DOUBLE_EQ(arm->Power(), 200);
  // The arm comes up somewhere within 2.5 of the centre, so it is moved to a known place. With a
  // half width of 1.5 it reaches from -0.5 to 2.5, which takes in the enemy at 0.
  arm->GetTransform().SetPosition({1, -1, 0});
  Frames(40);
  const double lost = 1000 - Health(enemy);
  // At power 200 a strike takes 60, or 90 at one and a half times that. Two strikes would take at
  // least 120, so exactly one has landed within the 40 frames.
  EXPECT_TRUE(lost == 60 || lost == 90) << lost;
  EXPECT_FLOAT_EQ(arm->halfWidth, 1.5f);  // from the first strike on: half the impact width of 3
}

TEST_F(CreaturesTest, TheZombieArmLeavesAfterItsDuration) {
  Cast("Spells/ZombieArm", {0, 0, 0});
  Frame();
  engine::Ref<SpellZombieArmAttackController> arm = engine::Object::FindObjectOfType<SpellZombieArmAttackController>();
  // Ten frames past five seconds the arm is marked as leaving but still exists; it is gone about
  // half a second later.
  Frames(60 * 5 + 10);
  ASSERT_TRUE(arm);
  EXPECT_TRUE(arm->isLeaving);
  Frames(31);
  EXPECT_FALSE(arm);
}

}  // namespace
