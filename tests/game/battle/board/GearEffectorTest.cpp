/*
 * Checks two board effectors that act on one row at a time. GearEffectorBoostController multiplies
 * the production of the gears in the row, and GearEffectorFreezeController puts ice under them.
 * Both are configured by five comma-separated tokens and driven through SetState: a change to
 * Store moves the target row and a change to Combat applies the effect. The next Store takes the
 * effect back before the new row matters. The order of state changes therefore decides which row a
 * test must look at.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "game/battle/board/BoardTest.h"
#include "game/battle/board/GearEffectorController.h"
#include "game/battle/board/IceGearController.h"

using testing_support::BoardTest;

namespace {

class GearEffectorTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    Build(3, 3);
    effector = engine::GameObject::Create("Effector")->AddComponent<GearEffectorBoostController>();
  }
  // Only the row of a producer matters to a row effector, so tests pick different columns freely.
  GearSpawnerController* Producer(int32_t column, int32_t row) {
    return Place<GearSpawnerController>("Board/Gears/GearArrow", column, row);
  }
  GearEffectorBoostController* effector = nullptr;
};

TEST_F(GearEffectorTest, RowEffectorMovesEachShopPhaseAndBoostsTheRowReachedInTheFight) {
  // The tokens are direction, state that applies the effect, motion, state that moves the target,
  // and starting index. The index starts at row 0, so the first Store brings it to row 1, where
  // the second gear stands.
  effector->InformationReceived(GearInformation::Split("1,1,2,2,0"), nullptr);
  auto* top = Producer(0, 0);
  auto* second = Producer(1, 1);
  EXPECT_FLOAT_EQ(second->ExternalProductionMultiplier(), 1);  // nothing until a state change
  SetState(GameState::Store);
  EXPECT_EQ(effector->attachmentIndex, 1);
  SetState(GameState::Combat);
  EXPECT_FLOAT_EQ(second->ExternalProductionMultiplier(), 1.5f);
  // Row 0 was only the starting index. The move to row 1 came before the fight, so the top gear is
  // left alone.
  EXPECT_FLOAT_EQ(top->ExternalProductionMultiplier(), 1);
  // Applied twice without a revert: one modifier per owner.
  SetState(GameState::Combat);
  EXPECT_FLOAT_EQ(second->ExternalProductionMultiplier(), 1.5f);
  SetState(GameState::Store);
  EXPECT_FLOAT_EQ(second->ExternalProductionMultiplier(), 1);
  EXPECT_EQ(effector->attachmentIndex, 2);
  SetState(GameState::Store);
  // The board has rows 0 to 2, so stepping on from 2 gives 0 and not 3.
  EXPECT_EQ(effector->attachmentIndex, 0);  // wraps past the last row
}

TEST_F(GearEffectorTest, BoostedGearMovedOffTheRowLosesTheBoostAtTheRevert) {
  // Tokens may be enum names as well as numbers. Motion None keeps the target on row 1 through the
  // Store change, so a lost boost can only come from the revert.
  effector->InformationReceived({"Row", "Combat", "None", "Store", "1"}, nullptr);
  auto* gear = Producer(1, 1);
  SetState(GameState::Combat);
  ASSERT_FLOAT_EQ(gear->ExternalProductionMultiplier(), 1.5f);
  // The gear now stands in row 0. A revert that looked only at the gears currently in row 1 would
  // miss it and leave the 1.5 in place.
  gear->SetCurrentGearHolder(PegAt(0, 0));
  SetState(GameState::Store);
  EXPECT_FLOAT_EQ(gear->ExternalProductionMultiplier(), 1);
}

TEST_F(GearEffectorTest, MalformedInformationRejectsTheEffector) {
  engine::Log::SetConsoleEnabled(false);
  // In order: one token too few, one too many, an unknown direction, an unknown state, a number
  // with no motion behind it, and an index that is not a number.
  for (const char* information : {"1,1,2,2", "1,1,2,2,0,0", "Diagonal,1,2,2,0", "1,Nowhere,2,2,0", "1,1,9,2,0",
                                  "1,1,2,2,x"}) {
    // The reference turns false once its object is destroyed, which a raw pointer could not show.
    engine::Ref<GearEffectorBoostController> bad =
        engine::GameObject::Create("Bad")->AddComponent<GearEffectorBoostController>();
    bad->InformationReceived(GearInformation::Split(information), nullptr);
    Settle();
    EXPECT_FALSE(bad) << information;
  }
}

TEST_F(GearEffectorTest, GeneratedInformationReadsBack) {
  using E = GearEffectorController;
  // Enums are written as their numbers: Row 1, Combat 1, Increment 2, Store 2, then the index 0.
  // The result is the same text the first test feeds in.
  EXPECT_EQ(E::GenerateCustomInformation(E::EffectorDirection::Row, GameState::Combat, E::EffectorMotion::Increment,
                                         GameState::Store, 0),
            "1,1,2,2,0");
}

}  // namespace

namespace {

class FreezeEffectorTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    std::optional<ScriptableGridData> grid = ScriptableGridData::Load("Board/Grids/PuzzleFrost");
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a missing
    // grid or effector.
    ASSERT_TRUE(grid);
    board->defaultGridData = *grid;
    board->Initialize();
    Settle();
    // The effector is created by building the grid, so it is looked up by type instead of being
    // added by hand.
    effector = engine::Object::FindObjectOfType<GearEffectorFreezeController>();
    ASSERT_NE(effector, nullptr);
  }
  size_t LiveIce() const {
    size_t count = 0;
    // An entry whose ice is gone converts to false and adds 0, so the count covers living ice and
    // not the length of the list.
    for (const auto& ice : effector->AllIceGears()) count += static_cast<bool>(ice);
    return count;
  }
  GearEffectorFreezeController* effector = nullptr;
};

// The grid's effector reads "1,1,2,2,0": Row, applied in Combat, Increment, moved in Store, row 0.
TEST_F(FreezeEffectorTest, FreezesTheRowReachedInEachFightSparingSpinnersAndMeltsItsOwnIceAfter) {
  GearController* spinner = PegAt(0, 1)->GearDisplay;
  GearController* producer = PegAt(1, 1)->GearDisplay;
  GearController* troops = PegAt(2, 1)->GearDisplay;
  ASSERT_TRUE(spinner && producer && troops);
  SetState(GameState::Store);  // the first shop phase already moves it
  EXPECT_EQ(effector->attachmentIndex, 1);
  EXPECT_FALSE(producer->IsFrozen());
  SetState(GameState::Combat);
  EXPECT_TRUE(producer->IsFrozen());
  EXPECT_TRUE(troops->IsFrozen());
  EXPECT_FALSE(spinner->IsFrozen());
  EXPECT_EQ(LiveIce(), 2u);
  SetState(GameState::Store);
  Settle();
  EXPECT_FALSE(producer->IsFrozen());
  EXPECT_FALSE(troops->IsFrozen());
  // The list itself must be empty after the melt, not merely filled with dead references.
  EXPECT_TRUE(effector->AllIceGears().empty());
  EXPECT_EQ(effector->attachmentIndex, 2);
}

TEST_F(FreezeEffectorTest, AGearFrozenAlreadyGetsNoSecondIceAndKeepsItsOwn) {
  // Both gears share row 2, and only the first gets ice from elsewhere before the effector
  // arrives.
  GearController* iced = Place("Board/Gears/GearProductionOne", 3, 2);
  GearController* plain = Place("Board/Gears/GearProductionOne", 4, 2);
  engine::Ref<IceGearController> own = IceGearController::FreezeUnder("Board/Pieces/Ice", *iced);
  SetState(GameState::Store);
  SetState(GameState::Store);  // row 2
  SetState(GameState::Combat);
  // The effector made ice for the plain gear only. Ice it did not make stays out of its list,
  // which is why the melt below spares it.
  EXPECT_EQ(LiveIce(), 1u);
  EXPECT_TRUE(plain->IsFrozen());
  SetState(GameState::Store);
  Settle();
  EXPECT_TRUE(own);
  EXPECT_TRUE(iced->IsFrozen());
  EXPECT_FALSE(plain->IsFrozen());
}

TEST_F(FreezeEffectorTest, DestroyingTheEffectorMeltsItsIce) {
  SetState(GameState::Store);
  SetState(GameState::Combat);
  GearController* producer = PegAt(1, 1)->GearDisplay;
  ASSERT_TRUE(producer->IsFrozen());
  // The fight is still on, so no state change can trigger the melt. It has to follow from the
  // effector going away.
  engine::Object::Destroy(&effector->GetGameObject());
  Settle();
  Settle();
  EXPECT_FALSE(producer->IsFrozen());
}

}  // namespace
