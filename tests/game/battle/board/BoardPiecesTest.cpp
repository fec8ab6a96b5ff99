/*
 * Runs the board's special pieces on a live grid: ice over a gear, the gem lock, the power peg's
 * warning and a void gear's chain bonus. Each test builds a grid, spawns or places its pieces, and
 * then calls Settle, a frame of zero length, so that new objects start and destroyed ones go
 * before anything is checked. The fixture adds a GearInputController to the shared board, and Tap
 * drives it with the press, hold and release sequence from BoardTapping.h.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "game/battle/board/BoardTapping.h"
#include "game/battle/board/BoardTest.h"
#include "game/battle/board/GearInputController.h"
#include "game/battle/board/GearSpecialIncomeControlller.h"
#include "game/battle/board/IceGearController.h"
#include "game/battle/board/PegWarningController.h"
#include "game/battle/board/PowerPegController.h"
#include "game/battle/board/PurchaseableGemGearController.h"
#include "game/battle/board/VoidGearController.h"
#include "game/battle/flow/GameProgressManager.h"

using testing_support::BoardTest;

namespace {

class BoardPiecesTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // The base SetUp has to come first, as it brings up the engine and the board that this input
    // object joins.
    input = engine::GameObject::Create("Input")->AddComponent<GearInputController>();
  }
  void Tap(engine::Vector2 at, double seconds) {
    // The fixture's own Frame is handed in, so the hold time passes through the same loop as the
    // rest of the board.
    testing_support::TapBoard(*input, at, seconds, [this](double dt) { Frame(dt); });
  }
  GearInputController* input = nullptr;
};

TEST_F(BoardPiecesTest, IceFromACellMakesItsGearAtTheMinimumPowerAndFreezesIt) {
  Build(3, 3);
  // The token list names the gear to make and the last argument is the cell. The call returns the
  // ice object, not the gear, which is read from the peg after Settle.
  engine::GameObject* made = board->SpawnCustomObjectToBoard("Board/Pieces/Ice", {"GearProductionOne"}, {1, 2});
  ASSERT_NE(made, nullptr);
  Settle();
  auto* ice = made->GetComponent<IceGearController>();
  GearController* gear = PegAt(1, 2)->GearDisplay;
  ASSERT_NE(gear, nullptr);
  EXPECT_EQ(gear->ScriptableGearId, "GearProductionOne");
  EXPECT_EQ(ice->AttachedGear(), gear);
  EXPECT_TRUE(gear->IsFrozen());
  EXPECT_DOUBLE_EQ(gear->Power(), context.minimumGearPower);
  EXPECT_EQ(made->GetTransform().Parent(), &PegAt(1, 2)->GetTransform());

  // The ice is what keeps the gear frozen: destroying it thaws the gear, and the gear itself stays
  // usable.
  engine::Object::Destroy(made);
  Settle();
  EXPECT_FALSE(gear->IsFrozen());
}

TEST_F(BoardPiecesTest, IceWithAnUnknownGearOrTheWrongTokenCountIsLoggedAndGoes) {
  // The errors below are expected, so they are kept off the console. The test still reads them
  // through the fixture's log.
  engine::Log::SetConsoleEnabled(false);
  Build(3, 3);
  // The object's name, the player's level and the tokens, without labels: log tools match the shape.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"NoSuchGear"}, "No gear found: Ice(Clone) | 1 | NoSuchGear | Expected 1 Value!"},
      {{"GearProductionOne", "GearProductionTwo"},
       "Information validation failed: Ice(Clone) | 1 | GearProductionOne,GearProductionTwo | Expected 1 Value!"},
      {{}, "Information validation failed: Ice(Clone) | 1 |  | Expected 1 Value!"},
  };
  for (const auto& [information, text] : cases) {
    // A Ref turns false once its object is destroyed, so the check after Settle never touches a
    // dead pointer.
    engine::Ref<engine::GameObject> made = board->SpawnCustomObjectToBoard("Board/Pieces/Ice", information, {0, 0});
    Settle();
    EXPECT_FALSE(made) << text;
    EXPECT_EQ(PegAt(0, 0)->GearDisplay, nullptr) << text;
    const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
    EXPECT_NE(std::find(errors.begin(), errors.end(), text), errors.end()) << text;
  }
}

TEST_F(BoardPiecesTest, TheBoardsGemGearIsASpecialIncomeGearFrozenUnderAGemLock) {
  Build(3, 3);
  board->TrySpawnCustomGear("f825c341b450da242b3a0cd3032a08a3");
  Settle();
  std::vector<GearController*> gears;
  board->GetAllGearsOnBoard(gears);
  ASSERT_EQ(gears.size(), 1u);
  // The gear must be of the special income kind, not just any frozen gear, hence the cast before
  // its state is read.
  auto* income = dynamic_cast<GearSpecialIncomeControlller*>(gears[0]);
  ASSERT_NE(income, nullptr);
  EXPECT_TRUE(income->IsFrozen());
  auto* lock = engine::Object::FindObjectOfType<PurchaseableGemGearController>();
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->AttachedGear(), income);
}

TEST_F(BoardPiecesTest, APowerPegShowsItsWarningOnATapOnceActiveButNotOnAHold) {
  ScriptableGridData grid(3, 1);
  for (auto& column : grid.AllPegGears)
    for (auto& cell : column) cell.PegObject = "Board/Pegs/Peg";
  // The middle cell of the 3 x 1 grid gets the power peg. Build would fill every cell with plain
  // pegs, so the grid is set up and initialised by hand here.
  grid.Cell(1, 0).PegObject = "Board/Pegs/PowerPeg";
  grid.Cell(1, 0).PegInformation = "1";
  board->defaultGridData = grid;
  board->Initialize();
  auto* peg = dynamic_cast<PowerPegController*>(PegAt(1, 0));
  ASSERT_NE(peg, nullptr);
  PegWarningController* warning = peg->PegWarning();
  const engine::Vector3 at = peg->GetTransform().Position();
  Settle();

  // A tap of the same length as the last one in this test, so only the peg's status can explain
  // the different outcome.
  Tap({at.x, at.y}, 0.1);
  EXPECT_FALSE(warning->WarningShown());  // inactive peg

  auto* progress = engine::GameObject::Create("Progress")->AddComponent<GameProgressManager>();
  // The fight index is set before the state changes, so that it is in place when the peg takes up
  // its status for the shop phase.
  progress->FightIndex = 1;
  SetState(GameState::Store);
  ASSERT_TRUE(peg->PowerPegStatus());
  // A press of 0.3 s is already a hold, while 0.1 s still counts as a tap.
  Tap({at.x, at.y}, 0.3);
  EXPECT_FALSE(warning->WarningShown());
  // Five units to the side is off the peg, so a short tap there leaves the warning hidden even
  // though the peg is active.
  Tap({at.x + 5, at.y}, 0.1);
  EXPECT_FALSE(warning->WarningShown());
  Tap({at.x, at.y}, 0.1);
  EXPECT_TRUE(warning->WarningShown());
}

// A void gear of its own: no shipped kind derives from the base.
class TestVoidGear final : public VoidGearController {
 public:
  GearType GetGearType() const override { return GearType::Producer; }
  bool CanBeFrozen() const override { return true; }
};

TEST_F(BoardPiecesTest, AVoidGearAddsAQuarterForEveryVoidStoneInItsChain) {
  engine::Templates::Register("Test/VoidGear", {"VoidGear", [](engine::GameObject& root) {
                                                  root.AddComponent<TestVoidGear>();
                                                }});
  Build(5, 1);
  auto* voidGear = Place<VoidGearController>("Test/VoidGear", 0, 0);
  ASSERT_NE(voidGear, nullptr);
  std::vector<GearController*> stones;
  // Columns 1 to 3 take stones, which join up with the void gear in column 0. Column 4 stays
  // empty.
  for (int32_t column = 1; column < 4; ++column) {
    stones.push_back(Place("Board/Gears/GearProductionOne", column, 0));
    stones.back()->GetGameObject().SetTag(VoidGearController::VoidStoneTag);
  }
  Settle();
  EXPECT_EQ(voidGear->NumTouching(), 3);
  // The incoming score of 1 gains 0.25 for each of the three stones: 1 + 3 * 0.25 = 1.75.
  EXPECT_FLOAT_EQ(voidGear->GetScoreValue(1), 1.75f);
  EXPECT_EQ(voidGear->DisplayText(), "3");
  EXPECT_EQ(voidGear->LastTrigger(), "Increment");

  // A stone leaving the chain counts after the next board change; turning nothing meanwhile.
  const float rotation = stones[0]->TargetRotation;
  // This is the stone in column 3, the far end of the chain, so the two others stay connected and
  // the count drops from 3 to 2.
  stones[2]->SetCurrentGearHolder(nullptr);
  Settle();
  EXPECT_EQ(voidGear->NumTouching(), 2);
  EXPECT_EQ(voidGear->DisplayText(), "2");
  EXPECT_EQ(voidGear->LastTrigger(), "Deincrement");
  EXPECT_FLOAT_EQ(stones[0]->TargetRotation, rotation);
}

}  // namespace
