/*
 * Checks pegs that change at a given fight: one boosts the producer on it, one freezes its gear
 * and one drops out of the grid. BuildWith puts the special peg in the middle of a plain board and
 * hands it the fight index as text. ShopPhase then sets the current fight and moves the game
 * through combat into the shop, which is where the pegs compare the two.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "game/battle/board/BoardTest.h"
#include "game/battle/board/FallingPegController.h"
#include "game/battle/board/FrostyPegController.h"
#include "game/battle/board/IceGearController.h"
#include "game/battle/board/PowerPegController.h"
#include "game/battle/flow/GameProgressManager.h"

using testing_support::BoardTest;

namespace {

// A 3 x 3 board whose middle cell is a special peg given a fight index.
class SpecialPegTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    progress = engine::GameObject::Create("Progress")->AddComponent<GameProgressManager>();
  }
  // Gives null when the template builds another class than Peg, or no peg at all.
  template <class Peg>
  Peg* BuildWith(const std::string& pegTemplate, const std::string& fightIndex = "2") {
    ScriptableGridData grid(3, 3);
    for (auto& column : grid.AllPegGears)
      for (auto& cell : column) cell.PegObject = "Board/Pegs/Peg";
    // Has to come after the loop, which writes the plain peg into the middle cell too.
    grid.Cell(1, 1).PegObject = pegTemplate;
    grid.Cell(1, 1).PegInformation = fightIndex;
    // Set before Initialize, which builds the pegs from it.
    board->defaultGridData = grid;
    board->Initialize();
    return dynamic_cast<Peg*>(PegAt(1, 1));
  }
  void ShopPhase(int32_t fight) {
    // The index is set before the state changes, so the pegs see the new fight. Passing through
    // combat makes the shop a fresh state even if the game was already in it, and it also means
    // that each call contains a combat start.
    progress->FightIndex = fight;
    SetState(GameState::Combat);
    SetState(GameState::Store);
  }
  GameProgressManager* progress = nullptr;
};

TEST_F(SpecialPegTest, PowerPegActivatesFromItsFightAndBoostsTheProducerStandingOnIt) {
  auto* peg = BuildWith<PowerPegController>("Board/Pegs/PowerPeg");
  ASSERT_NE(peg, nullptr);
  auto* gear = Place<GearSpawnerController>("Board/Gears/GearArrow", 1, 1);
  Settle();
  // The peg's token is 2, so fights 0 and 1 must leave it off.
  for (int32_t fight : {0, 1}) {
    ShopPhase(fight);
    EXPECT_FALSE(peg->PowerPegStatus()) << fight;
    EXPECT_FLOAT_EQ(gear->ExternalProductionMultiplier(), 1);
  }
  ShopPhase(2);
  EXPECT_TRUE(peg->PowerPegStatus());
  EXPECT_FLOAT_EQ(gear->ExternalProductionMultiplier(), 2.5f);

  // The boost belongs to the place and not the gear: it ends as soon as the gear moves, without
  // waiting for another phase.
  gear->SetCurrentGearHolder(PegAt(0, 0));
  EXPECT_FLOAT_EQ(gear->ExternalProductionMultiplier(), 1);
  EXPECT_TRUE(gear->Buffs().empty());
  // It never switches off again.
  ShopPhase(0);
  EXPECT_TRUE(peg->PowerPegStatus());
}

TEST_F(SpecialPegTest, ABadFightTokenRejectsThePeg) {
  engine::Log::SetConsoleEnabled(false);
  // Held as a Ref because the rejected peg is destroyed; "two" cannot be read as a number.
  engine::Ref<PowerPegController> other = engine::GameObject::Create("Other")->AddComponent<PowerPegController>();
  other->InformationReceived({"two"}, other.Get());
  Settle();
  EXPECT_FALSE(other);
}

TEST_F(SpecialPegTest, FrostyPegFreezesItsGearFromItsFightOnWithOneIceOnly) {
  auto* peg = BuildWith<FrostyPegController>("Board/Pegs/FrostyPeg");
  ASSERT_NE(peg, nullptr);
  auto* gear = Place("Board/Gears/GearProductionOne", 1, 1);
  Settle();
  ShopPhase(1);
  SetState(GameState::Combat);
  EXPECT_FALSE(peg->PendingFreezeStatus());
  EXPECT_FALSE(gear->IsFrozen());
  ShopPhase(2);
  EXPECT_TRUE(peg->PendingFreezeStatus());
  // The combat inside ShopPhase(2) came before the peg was pending, and the shop that followed
  // only marks it, so the gear is frozen at the next combat start.
  EXPECT_FALSE(gear->IsFrozen());
  SetState(GameState::Combat);
  EXPECT_TRUE(gear->IsFrozen());
  // A later combat start leaves the frozen gear with its one block.
  ShopPhase(3);
  SetState(GameState::Combat);
  Settle();
  // The ice sits below the gear in the hierarchy, so a second block would be counted here. Two
  // more combats have started since the first freeze.
  EXPECT_EQ(gear->GetGameObject().GetComponentsInChildren<IceGearController>().size(), 1u);
}

TEST_F(SpecialPegTest, FallingPegWarnsInItsShopPhaseAndLeavesTheGridWithItsGearAtTheNext) {
  // The shop is entered before the board is built, so the peg with token 0 is already in its own
  // shop phase when it appears and warns at once.
  SetState(GameState::Store);
  auto* peg = BuildWith<FallingPegController>("Board/Pegs/FallingPeg", "0");
  ASSERT_NE(peg, nullptr);
  EXPECT_TRUE(peg->PendingFallStatus());
  // The gear is destroyed along with its peg, so only a Ref can be checked afterwards.
  engine::Ref<GearController> gear = Place("Board/Gears/GearProductionOne", 1, 1);
  Settle();
  int changes = 0;
  auto subscription = board->OnGearChangedOnBoard.Subscribe([&](GearController*) { ++changes; });
  ShopPhase(1);
  Settle();
  EXPECT_EQ(PegAt(1, 1), nullptr);
  EXPECT_GE(changes, 1);
  EXPECT_EQ(gear.Get(), nullptr);
  std::vector<GearPeg*> pegs;
  board->GetAllPegs(pegs);
  // Nine cells less the fallen one.
  EXPECT_EQ(pegs.size(), 8u);
  // The hole takes no gear.
  EXPECT_EQ(Place("Board/Gears/GearProductionOne", 1, 1), nullptr);
}

TEST_F(SpecialPegTest, FallingPegWhoseFightHasPassedNeverFalls) {
  // Set before the board is built: fight 3 is already past the peg's token 2 when the peg first
  // reads it.
  progress->FightIndex = 3;
  SetState(GameState::Store);
  auto* peg = BuildWith<FallingPegController>("Board/Pegs/FallingPeg", "2");
  ShopPhase(4);
  EXPECT_FALSE(peg->PendingFallStatus());
  EXPECT_EQ(PegAt(1, 1), peg);
}

}  // namespace
