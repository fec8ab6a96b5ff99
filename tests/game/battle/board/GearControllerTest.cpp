#include "game/battle/board/GearController.h"

#include <gtest/gtest.h>

#include "game/battle/board/BoardTest.h"

using testing_support::BoardTest;

namespace {
class GearBaseTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    Build(3, 3);
    gear = Place("Board/Gears/GearProductionOne", 1, 1);
  }
  GearController* gear = nullptr;
};
}  // namespace

TEST_F(GearBaseTest, DisplayedScoreRoundsHalfToEvenAndSellValueHalvesTheCost) {
  struct Case {
    float score;
    const char* shown;
  };
  for (Case c : {Case{1.3f, "5"}, Case{0.625f, "2"}, Case{0.875f, "4"}}) {
    gear->scoreValue = c.score;
    EXPECT_EQ(gear->GetProductionDisplayString(), c.shown) << c.score;
  }
  gear->OverrideDisplayValue = true;
  gear->OverrideDisplay = "x2";
  EXPECT_EQ(gear->GetProductionDisplayString(), "x2");
  for (auto [cost, sell] : {std::pair{5, 2}, std::pair{7, 4}, std::pair{4, 2}}) {
    gear->GearData.Cost = cost;
    EXPECT_EQ(gear->SellValue(), sell) << cost;
  }
}

TEST_F(GearBaseTest, FrozenGearsAddNothingAndFreezeEventsMarkTheFirstAndLastOwner) {
  gear->scoreValue = 2;
  EXPECT_FLOAT_EQ(gear->GetScoreValue(3), 5);
  std::vector<bool> events;
  auto watch = gear->OnFrozenStatusChanged.Subscribe([&](bool frozen) { events.push_back(frozen); });
  int a = 0, b = 0;
  gear->AddFreezeEnforcer(&a);
  gear->AddFreezeEnforcer(&b);
  gear->AddFreezeEnforcer(&a);
  EXPECT_FLOAT_EQ(gear->GetScoreValue(3), 3);
  gear->RemoveFreezeEnforcer(&a);
  gear->RemoveFreezeEnforcer(&b);
  gear->RemoveFreezeEnforcer(&b);
  EXPECT_EQ(events, (std::vector<bool>{true, false}));
}

TEST_F(GearBaseTest, LocksKeepOnePerOwnerAndTemporaryOnesClearTogether) {
  int a = 0, b = 0, c = 0;
  gear->canAcceptTempLocks = false;
  gear->AddLock(&a, GearController::LockType::TempLocked, true, true);
  EXPECT_TRUE(gear->Moveable());
  gear->canAcceptTempLocks = true;
  gear->AddLock(&a, GearController::LockType::TempLocked, true, true);
  gear->AddLock(&a, GearController::LockType::PermanentLocked, true, true);  // same owner: ignored
  gear->AddLock(&b, GearController::LockType::PermanentLocked, true, true);
  gear->AddLock(&c, GearController::LockType::TempLocked, true, true);
  int cleared = 0;
  auto watch = gear->OnTempLocksCleared.Subscribe([&](GearController*) { ++cleared; });
  gear->RemoveTempLocks();
  EXPECT_EQ(cleared, 1);
  EXPECT_FALSE(gear->HasLockOf(&a));
  EXPECT_TRUE(gear->HasLockOf(&b));
  EXPECT_FALSE(gear->HasLockOf(&c));
  EXPECT_FALSE(gear->Mergeable());  // b's merge blocker stays with its lock
  EXPECT_TRUE(gear->HasLockBlockerGraphic());
  gear->RemoveLock(&b);
  EXPECT_TRUE(gear->Mergeable());
  gear->RemoveTempLocks();
  EXPECT_FALSE(gear->HasLockBlockerGraphic());
}

TEST_F(GearBaseTest, PegLocksAroundAGearFollowItsHolder) {
  gear->AdditionalPegLocks = {{1, 0}, {0, -1}, {5, 5}};
  gear->SetCurrentGearHolder(PegAt(1, 1));
  EXPECT_TRUE(PegAt(2, 1)->Locked);
  EXPECT_TRUE(PegAt(1, 0)->Locked);
  gear->SetCurrentGearHolder(PegAt(0, 2));
  EXPECT_FALSE(PegAt(2, 1)->Locked);
  EXPECT_TRUE(PegAt(1, 2)->Locked);
}

TEST_F(GearBaseTest, ADestroyedGearLeavesItsPegExceptAtTheEndOfTheBattle) {
  GearController* other = Place("Board/Gears/GearProductionOne", 0, 0);
  std::vector<GearController*> changes;
  auto watch = board->OnGearChangedOnBoard.Subscribe([&](GearController* g) { changes.push_back(g); });
  SetState(GameState::Store);
  engine::Object::Destroy(&gear->GetGameObject());
  Frame();
  EXPECT_EQ(PegAt(1, 1)->GearDisplay, nullptr);
  EXPECT_EQ(changes, (std::vector<GearController*>{nullptr}));
  SetState(GameState::WinGame);
  engine::Object::Destroy(&other->GetGameObject());
  Frame();
  EXPECT_NE(PegAt(0, 0)->GearDisplay, nullptr);
}

TEST_F(GearBaseTest, GreyOutFollowsTheChainTestAfterBoardChanges) {
  Frame();
  EXPECT_EQ(gear->TargetGrayscale(), 1);
  Spinner(1, 0);
  Place("Board/Gears/GearCaveman", 1, 2);
  Frame();
  EXPECT_EQ(gear->TargetGrayscale(), 0);
}

TEST_F(BoardTest, PegsGlowUnderFavouredGearsAndStopWhileTheyAreHeld) {
  Build(3, 1);
  GearPeg* peg = PegAt(0, 0);
  peg->hasGlow = true;
  peg->activatorType = GearPeg::PegActivatorType::Producer;
  GearController* plain = Place("Board/Gears/GearProductionOne", 0, 0);
  EXPECT_FALSE(peg->GlowActive());
  plain->SetCurrentGearHolder(PegAt(1, 0));
  GearController* producer = Place("Board/Gears/GearCaveman", 0, 0);
  EXPECT_TRUE(peg->GlowActive());
  producer->OnSelectionStatusChanged.Invoke(producer, true);
  EXPECT_FALSE(peg->GlowActive());
  producer->OnSelectionStatusChanged.Invoke(producer, false);
  EXPECT_TRUE(peg->GlowActive());
}

TEST_F(BoardTest, PegLocksHoldWhileAnyOwnerRemains) {
  Build(1, 1);
  GearPeg* peg = PegAt(0, 0);
  int a = 0, b = 0;
  peg->AddPegLock(&a);
  peg->AddPegLock(&a);
  peg->AddPegLock(&b);
  peg->RemovePegLock(&a);
  EXPECT_TRUE(peg->Locked);
  peg->RemovePegLock(&a);
  peg->RemovePegLock(&b);
  EXPECT_FALSE(peg->Locked);
}

TEST_F(GearBaseTest, AGearFollowsItsMovingPeg) {
  Settle();
  const engine::Vector2 rest = gear->RestingPosition;
  PegAt(1, 1)->GetTransform().Translate({0, -2, 0});
  Frame();
  EXPECT_FLOAT_EQ(gear->RestingPosition.x, rest.x);
  EXPECT_FLOAT_EQ(gear->RestingPosition.y, rest.y - 2);
  gear->SetCurrentGearHolder(PegAt(0, 0));
  PegAt(1, 1)->GetTransform().Translate({0, -2, 0});
  Frame();
  const engine::Vector3 at = PegAt(0, 0)->GetTransform().Position();
  EXPECT_FLOAT_EQ(gear->RestingPosition.y, at.y);
}
