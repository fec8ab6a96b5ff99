/*
 * Checks where units end up when they walk, freeze, run off, get pushed or hop. Units are given
 * large health and, where an attack would interfere, a huge attack delay. The usual path is to
 * spawn, run two frames so that skills exist, set the state and position under test, then advance
 * a counted number of frames and compare positions. Several tests place the unit again after those
 * first frames, because it may have moved or been held to its band in them.
 */
#include <vector>

#include "engine/anim/Animator.h"
#include "game/battle/skills/BasicSkill.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "tests/game/battle/troops/TroopSceneTest.h"

namespace {

using State = GameStateManager::GameState;

class TroopMovementTest : public troop_tests::TroopSceneTest {
 protected:
  // A unit that walks but never attacks, so only its movement decides where it goes.
  TroopController* Walker(const char* definition, bool ally, engine::Vector3 at) {
    TroopController* t = scene->Spawn(definition, ally, at);
    t->HealthController()->SetHealth(1e6);
    return t;
  }
  // Needs the skill list to exist, so it is called after the first frames, and it relies on each
  // of the unit's skills being a BasicSkill.
  void NeverAttack(TroopController* t) {
    for (const auto& e : *t->SkillExecutions()) static_cast<BasicSkill*>(e.Skill)->SetDelayBetweenAttacks(1e9f);
  }
  static bool Running(TroopController* t) {
    return t->AnimationController()->Animator()->GetBool("Running");
  }
};

TEST_F(TroopMovementTest, AWalkerStopsWhereTheTwoBodiesTouch) {
  TroopController* ally = Walker("Caveman", true, {0, -1, 0});
  TroopController* post = scene->Target(3);
  Frames(2);
  NeverAttack(ally);
  ally->troopWidth = 0.5f;
  post->troopWidth = 0.5f;
  // The target stands at 3 and each body is 0.5 wide here, so the walker has to stop at 3 - 0.5 -
  // 0.5 = 2. Ten seconds leave it ample time to arrive and would also show it creeping on.
  ally->SetTarget(post);
  Frames(600);
  EXPECT_FLOAT_EQ(ally->Position().x, 2) << "exactly both widths from the target";
  EXPECT_FLOAT_EQ(ally->Position().y, -1);
}

TEST_F(TroopMovementTest, AFrozenUnitNeitherMovesNorRuns) {
  TroopController* enemy = Walker("ZombieGrunt", false, {3, -1, 0});
  Frames(2);
  ASSERT_TRUE(Running(enemy));
  // Without resistance the freeze lasts its full second, so the 30 frames below, half a second,
  // lie wholly inside it.
  enemy->Data.FreezeResistance = 0;
  enemy->FreezeThis(1);
  float x = enemy->Position().x;
  Frames(30);
  EXPECT_EQ(enemy->Position().x, x);
  EXPECT_FALSE(Running(enemy));
}

TEST_F(TroopMovementTest, AfterTheFightEverySideRunsOffOutsideItsBand) {
  TroopController* ally = Walker("Caveman", true, {0, 3, 0});
  TroopController* enemy = Walker("ZombieGrunt", false, {1, 3, 0});
  Frames(2);
  for (State end : {State::WinGame, State::FailGame}) {
    scene->state->SetGameState(end);
    // Both units go back to y 3 for each outcome, since combat frames may have drawn them into
    // their bands and the previous outcome has moved them along x.
    ally->GetTransform().SetPosition({0, 3, 0});
    enemy->GetTransform().SetPosition({1, 3, 0});
    Frames(10);
    EXPECT_GT(ally->Position().x, 0);
    EXPECT_LT(enemy->Position().x, 1);
    EXPECT_EQ(ally->Position().y, 3) << "no band holds them after the fight";
    EXPECT_EQ(enemy->Position().y, 3);
    EXPECT_TRUE(Running(ally));
  }
}

// Outside the view an enemy runs in at its own pace even when its target is
// already within touching distance, where it would otherwise hold.
TEST_F(TroopMovementTest, AnEnemyBeyondTheRightEdgeRunsInIgnoringItsTargetAndKeepsToItsBand) {
  float right = scene->camera->GetRightBound();
  TroopController* ally = Walker("Caveman", true, {right + 0.3f, -1, 0});
  TroopController* enemy = Walker("ZombieGrunt", false, {right + 0.5f, 4, 0});
  ally->MovementController()->AddMovementBlocker(this);
  Frames(2);
  NeverAttack(enemy);
  // Leaves a gap of 0.2 to the blocked ally. A single frame follows, enough to show a step to the
  // left, y 4 cut to the band's upper limit, and the turn to face left.
  enemy->GetTransform().SetPosition({right + 0.5f, 4, 0});
  enemy->SetTarget(ally);
  Frame();
  EXPECT_EQ(enemy->TargetEnemy.Get(), ally);
  EXPECT_LT(enemy->Position().x, right + 0.5f) << "it runs on into its target";
  EXPECT_EQ(enemy->Position().y, scene->battle.enemyBand.y);
  EXPECT_FLOAT_EQ(enemy->GetTransform().EulerAngles().y, 180);
}

TEST_F(TroopMovementTest, ImposedMovesAreRefusedWithoutKnockbackAndAChainLandsWhereItBegan) {
  TroopController* enemy = Walker("ZombieGrunt", false, {3, -1, 0});
  Frames(2);
  scene->state->SetGameState(State::Store);
  const float x = enemy->Position().x;
  auto* movement = enemy->MovementController();
  movement->CanKnockback = false;
  movement->SetMovementJumpTween({5, -1, 0}, 0.5f, 1, std::nullopt, 1, false, false);
  Frames(40);
  EXPECT_EQ(enemy->Position().x, x) << "a push from outside is refused";
  EXPECT_FALSE(movement->IsBlocked());
  // The last argument marks the move as the unit's own, which lets it through while CanKnockback
  // is still false.
  movement->SetMovementTween({4, -1, 0}, 0.5f, std::nullopt, false, true);
  Frames(40);
  EXPECT_FLOAT_EQ(enemy->Position().x, 4) << "its own move goes through";

  movement->CanKnockback = true;
  movement->SetMovementTween({5, 0, 0}, 0.5f, std::nullopt, false, false);
  Frames(15);
  float midY = enemy->Position().y;
  ASSERT_GT(midY, -1);
  // Halfway through the first move the unit is above -1, and this target asks for that raised
  // height. Landing at -1 shows that the chain keeps the y from before its first move, so repeated
  // pushes cannot leave a unit hanging in the air.
  movement->SetMovementTween({6, midY, 0}, 0.5f, std::nullopt, false, false);
  EXPECT_TRUE(movement->IsBlocked());
  Frames(40);
  EXPECT_FLOAT_EQ(enemy->Position().x, 6);
  EXPECT_FLOAT_EQ(enemy->Position().y, -1) << "the second move lands on the first one's starting y";
  EXPECT_FALSE(movement->IsBlocked());
}

TEST_F(TroopMovementTest, AHopperTakesOffAfterItsDelayAndStartsAnotherOnlyOnceTheLastHasLanded) {
  TroopController* enemy = Walker("ZombieGrunt", false, {3, -1, 0});
  Frames(2);
  auto* movement = enemy->MovementController();
  movement->movementType = TroopMovementController::MovementType::Hop;
  movement->delayPerJump = 0.25f;
  movement->delayBeforeJumpForAnimation = 0.25f;
  movement->jumpDuration = 0.3333333f;
  scene->state->SetGameState(State::WinGame);
  enemy->GetTransform().SetPosition({3, -1, 0});
  Frames(14);  // 0.23 s: still taking off
  EXPECT_EQ(enemy->Position().x, 3);
  Frames(22);  // 0.6 s: the first hop has landed one unit on
  EXPECT_FLOAT_EQ(enemy->Position().x, 2);
  // The first hop lands at 0.25 + 0.33 = 0.58 s and the next needs another 0.25 s of take-off,
  // until about 0.83 s. At 48 frames, 0.8 s, the unit therefore still stands at 2, and 30 frames
  // later it has moved on.
  Frames(12);  // 0.8 s: the next hop waits for its own take-off, not just the 0.25 s between starts
  EXPECT_FLOAT_EQ(enemy->Position().x, 2);
  Frames(30);
  EXPECT_LT(enemy->Position().x, 2);
}

}  // namespace
