/*
 * Checks how a turn spreads from gear to gear, what stops it, and which gears count as attached to
 * a spinner. RotatePeg returns the pegs it reached, and the tests compare that list and each
 * gear's TargetRotation separately, because a gear can be listed without having turned. FindChain
 * is checked to give the chain without moving it.
 */
#include <gtest/gtest.h>

#include "game/battle/board/BoardTest.h"
#include "game/battle/board/GearTroopSpawnerController.h"

using testing_support::BoardTest;

namespace {
// How far one turn moves a gear's target; the sign gives the direction.
constexpr float Step = 44.6f;
}

TEST_F(BoardTest, SpinnerEntryTurnsALineAlternatelyAndListsItInWalkOrder) {
  Build(6, 3);
  GearSpinnerController* spinner = Spinner(1, 1);
  GearController* a = Place("Board/Gears/GearProductionOne", 2, 1);
  GearController* b = Place("Board/Gears/GearProductionOne", 3, 1);
  GearController* c = Place("Board/Gears/GearProductionOne", 4, 1);
  // Gears need not start at zero, so the test measures the change and not the final rotation.
  const float before[] = {a->TargetRotation, b->TargetRotation, c->TargetRotation};
  // The offset {1, 0} aims from the spinner's peg at its right neighbour. The spinner's own peg is
  // not in the returned list.
  std::vector<GearPeg*> list = board->RotatePeg(spinner->CurrentPeg(), spinner->CurrentPeg(), true, {1, 0});
  EXPECT_EQ(list, (std::vector<GearPeg*>{PegAt(2, 1), PegAt(3, 1), PegAt(4, 1)}));
  EXPECT_NEAR(a->TargetRotation - before[0], Step, 1e-4);
  // Meshed gears turn against each other, so the sign flips with every gear along the line: plus,
  // minus, plus.
  EXPECT_NEAR(b->TargetRotation - before[1], -Step, 1e-4);
  EXPECT_NEAR(c->TargetRotation - before[2], Step, 1e-4);
  // Aimed off the grid or at an empty peg: nothing.
  EXPECT_TRUE(board->RotatePeg(spinner->CurrentPeg(), spinner->CurrentPeg(), true, {-2, 0}).empty());
  // From (1, 1) this aims at peg (1, 2), which is on the grid but holds no gear; the offset before
  // it led to column -1.
  EXPECT_TRUE(board->RotatePeg(spinner->CurrentPeg(), spinner->CurrentPeg(), true, {0, 1}).empty());
}

TEST_F(BoardTest, ChainSearchFindsTheChainAndTurnsOrWigglesNothing) {
  Build(4, 2);
  GearController* x = Place("Board/Gears/GearProductionOne", 0, 0);
  GearController* y = Place("Board/Gears/GearArrow", 1, 0);  // wiggles when refused
  GearController* z = Place("Board/Gears/GearProductionOne", 2, 0);
  y->AllMotionBlockDirections = GearController::Right;  // refuses to turn toward z
  const float before[] = {x->TargetRotation, y->TargetRotation, z->TargetRotation};
  std::vector<GearPeg*> chain = board->FindChain(PegAt(0, 0));
  // y blocks only its right side, so it still joins x's chain from the left, and the search ends
  // there before z.
  EXPECT_EQ(chain, (std::vector<GearPeg*>{PegAt(0, 0), PegAt(1, 0)}));
  EXPECT_EQ(x->TargetRotation, before[0]);
  EXPECT_EQ(y->TargetRotation, before[1]);
  EXPECT_EQ(z->TargetRotation, before[2]);
  // Seen from z the same block holds: y would have z on its right and refuses, which leaves z a
  // chain of its own.
  EXPECT_EQ(board->FindChain(PegAt(2, 0)), (std::vector<GearPeg*>{PegAt(2, 0)}));
  EXPECT_FALSE(y->IsRotationPunching()) << "nor wiggles";
}

TEST_F(BoardTest, BlockedDirectionsAndRotationBlockersStopTheSpread) {
  Build(5, 1);
  GearSpinnerController* spinner = Spinner(0, 0);
  GearController* a = Place("Board/Gears/GearProductionOne", 1, 0);
  GearController* b = Place("Board/Gears/GearArrow", 2, 0);
  GearController* c = Place("Board/Gears/GearProductionOne", 3, 0);
  GearPeg* spinnerPeg = spinner->CurrentPeg();

  // b sees a on its left, a direction it blocks: b refuses, wiggles, and c is never reached.
  b->AllMotionBlockDirections = GearController::Left;
  float cBefore = c->TargetRotation;
  const float bPushed = b->TargetRotation;
  // A gear that refuses because of a blocked direction is left out of the list, so only a appears.
  EXPECT_EQ(board->RotatePeg(spinnerPeg, spinnerPeg, false, {1, 0}), (std::vector<GearPeg*>{PegAt(1, 0)}));
  EXPECT_EQ(c->TargetRotation, cBefore);
  EXPECT_TRUE(b->IsRotationPunching()) << "b wiggles";
  EXPECT_EQ(b->TargetRotation, bPushed) << "the wiggle swings it from the next frame on";

  // Blocking every direction: the gear passes nothing on, even as the first gear.
  b->AllMotionBlockDirections = GearController::All;
  const float bBefore = b->TargetRotation;
  // Here b is aimed at directly from (1, 0). It is listed as the first gear reached, yet it does
  // not turn and c is not reached.
  EXPECT_EQ(board->RotatePeg(PegAt(1, 0), PegAt(1, 0), false, {1, 0}), (std::vector<GearPeg*>{PegAt(2, 0)}));
  EXPECT_EQ(b->TargetRotation, bBefore);
  EXPECT_EQ(c->TargetRotation, cBefore);

  // A rotation blocker on a: a does not turn, and nothing behind it does.
  b->AllMotionBlockDirections = GearController::None;
  // The test object itself serves as the key that identifies the blocker.
  a->AddRotationBlocker(this);
  const float aBefore = a->TargetRotation;
  // Unlike b's refusal in the first case, a is still listed although it does not turn, so the list
  // alone does not prove a rotation.
  EXPECT_EQ(board->RotatePeg(spinnerPeg, spinnerPeg, false, {1, 0}), (std::vector<GearPeg*>{PegAt(1, 0)}));
  EXPECT_EQ(a->TargetRotation, aBefore);
  EXPECT_EQ(b->TargetRotation, bBefore);
  EXPECT_EQ(c->TargetRotation, cBefore);
}

TEST_F(BoardTest, GearsAroundSpinnersAndTheChainTest) {
  Build(5, 3);
  GearSpinnerController* spinner = Spinner(1, 1);
  GearController* plain = Place("Board/Gears/GearProductionOne", 2, 1);
  auto* producer = Place<GearSpawnerController>("Board/Gears/GearCaveman", 3, 1);
  // The producer at (3, 1) is only diagonal to (4, 0), and diagonal gears do not mesh.
  GearController* lonely = Place("Board/Gears/GearProductionOne", 4, 0);  // touches (3, 0)? no: its own island
  // Null asks for the gears beside any spinner, while passing a gear limits the answer to that
  // gear. The producer is two cells from the spinner, so it is not among the pairs.
  const auto pairs = board->GetAllPegsAroundSpinners(nullptr);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].first, spinner);
  EXPECT_EQ(pairs[0].second, plain);
  EXPECT_TRUE(board->GetAllPegsAroundSpinners(lonely).empty());
  EXPECT_EQ(board->GetAllPegsAroundSpinners(plain).size(), 1u);

  // A producer two pegs away, through a plain gear next to the spinner, is attached.
  EXPECT_TRUE(producer->IsAttachedToSpinner());
  EXPECT_TRUE(plain->IsAttachedToSpinner());
  EXPECT_FALSE(lonely->IsAttachedToSpinner());
  // A frozen producer no longer counts as attached. The enforcer is keyed by the test object, so
  // the removal has to pass the same key.
  producer->AddFreezeEnforcer(this);
  EXPECT_FALSE(producer->IsAttachedToSpinner());
  producer->RemoveFreezeEnforcer(this);
  // Without a producing gear the chain is grey.
  producer->SetCurrentGearHolder(PegAt(0, 2));
  // The plain gear still touches the spinner, but the producer now stands at (0, 2), outside its
  // chain.
  EXPECT_FALSE(plain->IsAttachedToSpinner());
}

TEST_F(BoardTest, EnteringCombatSnapsGearsToTheirCellsRotation) {
  Build(3, 3);
  GearController* gear = Place("Board/Gears/GearProductionOne", 0, 1);
  Settle();
  // An arbitrary rotation that is not the cell's own.
  gear->TargetRotation = 123;
  SetState(GameState::Combat);
  EXPECT_FLOAT_EQ(gear->TargetRotation, 22.3f);
  // The current rotation is checked with no frame run since the state change, so the gear jumps to
  // its cell's rotation and does not turn towards it.
  EXPECT_FLOAT_EQ(gear->CurrentRotation(), 22.3f);
}
