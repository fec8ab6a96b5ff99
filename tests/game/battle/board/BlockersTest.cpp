/*
 * Covers three board objects: blockers that hold a gear with one side closed, coin blockers that
 * lock pegs until they are paid for, and the crippled gear that loses value in a chain. Most tests
 * build a small peg board with one object and its information string, then move the game between
 * Combat and Store or simulate taps. Results are read from the pegs, the gears, the coins of the
 * context and the log. The last test loads an authored grid where blocker, chain and coin blocker
 * meet.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "game/battle/board/BlockerGearController.h"
#include "game/battle/board/BoardTest.h"
#include "game/battle/board/CoinBlockerController.h"
#include "game/battle/board/CrippledGearController.h"
#include "game/battle/board/GearInputController.h"

using testing_support::BoardTest;

namespace {

using Direction = GearController::MotionBlockDirection;

class BlockersTest : public BoardTest {
 protected:
  // A board of plain pegs with one configured object on a cell.
  void BuildWith(int32_t columns, int32_t rows, const std::string& object, const std::string& information,
                 Vector2Int at) {
    ScriptableGridData grid(columns, rows);
    for (auto& column : grid.AllPegGears)
      for (auto& cell : column) cell.PegObject = "Board/Pegs/Peg";
    grid.Cell(at.x, at.y).GearObject = object;
    // The text is parsed by the placed object itself: a blocker reads gear id, side and rotation,
    // a coin blocker reads its price.
    grid.Cell(at.x, at.y).GearInformation = information;
    board->defaultGridData = grid;
    board->Initialize();
    Settle();
  }
  template <class T>
  T* Only() {
    // Null stands for none as well as for several, so a non-null result also proves that there is
    // exactly one.
    auto found = engine::Object::FindObjectsOfType<T>();
    return found.size() == 1 ? found[0] : nullptr;
  }
  void ShopPhase() {
    // Going through Combat makes every call a new entry into Store, even when the game is already
    // there.
    SetState(GameState::Combat);
    SetState(GameState::Store);
  }
};

TEST_F(BlockersTest, ABlockerHoldsItsGearLockedWithTheBlockedSide) {
  // Side and rotation are accepted in lower case, while the gear id has to match exactly;
  // "gearproductionone" is refused further down.
  BuildWith(3, 3, "Board/Blockers/Blocker", "GearProductionOne,down,clockwise", {1, 1});
  auto* blocker = Only<BlockerGearController>();
  ASSERT_NE(blocker, nullptr);
  GearController* gear = PegAt(1, 1)->GearDisplay;
  ASSERT_NE(gear, nullptr);
  EXPECT_EQ(blocker->AttachedGear(), gear);
  EXPECT_EQ(gear->ScriptableGearId, "GearProductionOne");
  EXPECT_DOUBLE_EQ(gear->Power(), context.minimumGearPower);
  EXPECT_FALSE(gear->Moveable());
  EXPECT_FALSE(gear->Mergeable());
  EXPECT_EQ(gear->AllMotionBlockDirections, GearController::Down);
  EXPECT_EQ(blocker->GetRotationType(), BlockerGearController::RotationType::Clockwise);
  // Down is shown at 180 degrees, and one clockwise turn to Left lowers the angle to 90.
  EXPECT_FLOAT_EQ(blocker->RotationCurrent(), 180);
  // A push from below is refused, one from the side is not.
  EXPECT_FALSE(gear->ValidateRotation(PegAt(1, 2)));
  // Rows grow downward, so peg (1, 2) lies below the gear at (1, 1), and (0, 1) lies on its open
  // left side.
  EXPECT_TRUE(gear->ValidateRotation(PegAt(0, 1)));
}

TEST_F(BlockersTest, AClockwiseBlockerTurnsAQuarterEveryShopPhase) {
  // The generated text is fed back into the board, so writing and parsing are checked against each
  // other.
  const std::string information = BlockerGearController::GenerateInformation(
      "GearProductionOne", GearController::Down, BlockerGearController::RotationType::Clockwise);
  EXPECT_EQ(information, "GearProductionOne,Down,Clockwise");
  BuildWith(3, 3, "Board/Blockers/Blocker", information, {1, 1});
  auto* blocker = Only<BlockerGearController>();
  ASSERT_NE(blocker, nullptr);
  GearController* gear = blocker->AttachedGear();
  // The sides follow Down, Left, Up, Right and Down again. The gear's blocked side has to change
  // together with the blocker's, as it is the gear that refuses the push.
  for (Direction expected : {GearController::Left, GearController::Up, GearController::Right, GearController::Down}) {
    ShopPhase();
    EXPECT_EQ(blocker->CurrentDirection(), expected);
    EXPECT_EQ(gear->AllMotionBlockDirections, expected);
  }
  // The shown rotation eases toward the new side.
  ShopPhase();
  // Four turns brought the blocker back to Down, so this fifth phase leads to Left, at 90. The
  // target changes at once and the shown angle only catches up over the following seconds.
  EXPECT_FLOAT_EQ(blocker->RotationTarget(), 90);
  Seconds(3);
  EXPECT_NEAR(blocker->RotationCurrent(), 90, 0.01f);
}

class BlockerKeepsItsSideTest : public BlockersTest,
                                public ::testing::WithParamInterface<std::pair<const char*, int32_t>> {};

TEST_P(BlockerKeepsItsSideTest, ThroughEveryShopPhase) {
  const auto& [information, sides] = GetParam();
  BuildWith(3, 3, "Board/Blockers/Blocker", information, {1, 1});
  auto* blocker = Only<BlockerGearController>();
  ASSERT_NE(blocker, nullptr);
  // Three turns cannot end on the starting side: a clockwise blocker from Up would stand at Left.
  // Four would return to Up and hide the turning.
  for (int phase = 0; phase < 3; ++phase) ShopPhase();
  EXPECT_EQ(blocker->AttachedGear()->AllMotionBlockDirections, sides);
}

// No rotation type, or a side of several flags (which has no quarter turn).
INSTANTIATE_TEST_SUITE_P(Blockers, BlockerKeepsItsSideTest,
                         ::testing::Values(std::pair{"GearProductionOne,Up,None", int32_t{GearController::Up}},
                                           std::pair{"GearProductionOne,3,Clockwise", int32_t{3}},
                                           std::pair{"GearProductionOne,All,AntiClockwise",
                                                     int32_t{GearController::All}}));

TEST_F(BlockersTest, AnAntiClockwiseBlockerTurnsTheOtherWay) {
  // The rotation may also be given as a number; 2 selects the anticlockwise turn, which leads from
  // Down to Right.
  BuildWith(3, 3, "Board/Blockers/Blocker", "GearProductionOne,Down,2", {1, 1});
  auto* blocker = Only<BlockerGearController>();
  ASSERT_NE(blocker, nullptr);
  ShopPhase();
  EXPECT_EQ(blocker->CurrentDirection(), GearController::Right);
}

class BadBlockerInformationTest : public BlockersTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadBlockerInformationTest, IsLoggedAndLeavesTheCellEmpty) {
  // The errors are expected here, so they are kept off the console; the fixture's log still
  // receives them for the check below.
  engine::Log::SetConsoleEnabled(false);
  BuildWith(3, 3, "Board/Blockers/Blocker", GetParam(), {1, 1});
  Settle();
  EXPECT_EQ(Only<BlockerGearController>(), nullptr);
  // The failure has to take the held gear along with the blocker, or the peg would remain
  // occupied.
  EXPECT_EQ(PegAt(1, 1)->GearDisplay, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Information validation failed"));
}

// Too few tokens, an unknown or wrongly cased gear id, a side or rotation that is none.
INSTANTIATE_TEST_SUITE_P(Blockers, BadBlockerInformationTest,
                         ::testing::Values("GearProductionOne,Down", "NoSuchGear,Down,None",
                                           "gearproductionone,Down,None", "GearProductionOne,Sideways,None",
                                           "GearProductionOne,16,None", "GearProductionOne,Down,Spin"));

class CoinBlockerTest : public BlockersTest {
 protected:
  // Leaves the game in Store with a frame run, since taps do not buy during a fight. The blocker
  // pointer stays null if the price was refused, and Tap must not be called then.
  void Open(const std::string& object, const std::string& price, Vector2Int at = {1, 1}) {
    input = engine::GameObject::Create("Input")->AddComponent<GearInputController>();
    BuildWith(3, 3, object, price, at);
    blocker = Only<CoinBlockerController>();
    SetState(GameState::Store);
    Frame();
  }
  // Presses on the blocker's peg and releases after `seconds`.
  void Tap(double seconds = 0.1) {
    const engine::Vector3 at = blocker->GetTransform().Position();
    input->PointerPressed({at.x, at.y});
    // The time between press and release decides whether this counts as a tap: 0.1 and 0.15 s are
    // accepted, 0.2 s is not.
    Seconds(seconds);
    input->PointerReleased({at.x, at.y});
  }
  GearInputController* input = nullptr;
  CoinBlockerController* blocker = nullptr;
};

TEST_F(CoinBlockerTest, ATapWithEnoughCoinsPaysAndOpensItsPegs) {
  Open("Board/Blockers/CoinBlockerWide", "5");
  ASSERT_NE(blocker, nullptr);
  EXPECT_EQ(blocker->CostText(), "5<sprite=0>");
  // The wide blocker locks its own peg and the one to its right, but not the one to its left.
  EXPECT_TRUE(PegAt(1, 1)->Locked);
  EXPECT_TRUE(PegAt(2, 1)->Locked);
  EXPECT_FALSE(PegAt(0, 1)->Locked);
  context.coins = 5;
  // The frame lets the blocker notice the new coins before its affordable state is read.
  Frame();
  EXPECT_TRUE(blocker->CostAffordable());
  engine::Ref<CoinBlockerController> held = blocker;
  Tap();
  EXPECT_TRUE(blocker->HasPurchased());
  EXPECT_TRUE(blocker->BuyPlayed());
  EXPECT_EQ(context.coins, 0);
  EXPECT_FALSE(PegAt(1, 1)->Locked);
  EXPECT_FALSE(PegAt(2, 1)->Locked);
  // The blocker outlives its purchase by some seconds, so it can be tapped again; that must
  // neither charge twice nor push the coins below 0.
  Tap();
  EXPECT_EQ(context.coins, 0) << "bought once";
  Seconds(5.1);
  EXPECT_FALSE(held);
}

TEST_F(CoinBlockerTest, TapsThatCannotBuyChangeNothing) {
  Open("Board/Blockers/CoinBlocker", "5");
  ASSERT_NE(blocker, nullptr);
  context.coins = 4;
  Frame();
  EXPECT_FALSE(blocker->CostAffordable());
  Tap();
  EXPECT_EQ(blocker->Bounces(), 1) << "an unaffordable price only bounces";
  context.coins = 5;
  // From here on the price of 5 is covered, so each refusal comes from the one condition being
  // tried: duration, game state or held input.
  Tap(0.2);  // too long for a tap
  SetState(GameState::Combat);
  Tap();  // not in a fight
  SetState(GameState::Store);
  // The hold is registered under a name, and the same name has to be given to release it.
  ASSERT_TRUE(input->BlockInput("tutorial"));
  Tap();  // not while the board's input is held
  EXPECT_EQ(context.coins, 5);
  EXPECT_FALSE(blocker->HasPurchased());
  EXPECT_TRUE(PegAt(1, 1)->Locked);
  // Still the one bounce from the unaffordable tap; the three later ones were ignored altogether.
  EXPECT_EQ(blocker->Bounces(), 1);
  ASSERT_TRUE(input->UnblockInput("tutorial"));
  // The same tap now succeeds, which shows that the hold was what stopped the one before.
  Tap();
  EXPECT_TRUE(blocker->HasPurchased());
}

TEST_F(CoinBlockerTest, AFreeBlockerOpensOnAnyShortTap) {
  // Zero is a valid price, so the tap opens the blocker although the player has no coins.
  Open("Board/Blockers/CoinBlocker", "0");
  ASSERT_NE(blocker, nullptr);
  Tap(0.15);
  EXPECT_TRUE(blocker->HasPurchased());
  EXPECT_EQ(context.coins, 0);
}

TEST_F(CoinBlockerTest, OffsetsOffTheGridCoverNothing) {
  // From column 2 the second peg would be (3, 0), outside a board of three columns. It is skipped,
  // and the blocker still locks and frees its own peg.
  Open("Board/Blockers/CoinBlockerWide", "5", {2, 0});
  ASSERT_NE(blocker, nullptr);
  EXPECT_TRUE(PegAt(2, 0)->Locked);
  context.coins = 5;
  Tap();
  EXPECT_FALSE(PegAt(2, 0)->Locked);
}

class BadCoinBlockerPriceTest : public CoinBlockerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadCoinBlockerPriceTest, IsRefusedAndNeverPays) {
  engine::Log::SetConsoleEnabled(false);
  Open("Board/Blockers/CoinBlocker", GetParam());
  // The coin blocker removes itself, and the peg must not stay locked without anything left to
  // open it.
  EXPECT_EQ(blocker, nullptr);
  EXPECT_FALSE(PegAt(1, 1)->Locked);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Information validation failed"));
  EXPECT_EQ(context.coins, 0);
}

// A negative price would pay the player for opening it.
INSTANTIATE_TEST_SUITE_P(CoinBlockers, BadCoinBlockerPriceTest, ::testing::Values("-5", "five", "", "5,5"));

class CrippledGearTest : public BlockersTest {
 protected:
  void SetUp() override {
    BlockersTest::SetUp();
    // One row of six pegs: the crippled gear takes the first, which leaves room for the five
    // others of the largest case.
    Build(6, 1);
    crippled = Place<CrippledGearController>("Board/Gears/GearCrippledOne", 0, 0);
    Settle();
  }
  CrippledGearController* crippled = nullptr;
};

TEST_F(CrippledGearTest, LosesAQuarterPointForEveryOtherGearOfItsChain) {
  // The text shows quarters, 4 minus the number of others, and stops at 0: two others give "2",
  // five would give -1 and show "0". Gears are only ever added between cases, so the counts have
  // to rise.
  const std::pair<int, const char*> cases[] = {{0, "4"}, {1, "3"}, {2, "2"}, {4, "0"}, {5, "0"}};
  int placed = 0;
  for (const auto& [others, shown] : cases) {
    for (; placed < others; ++placed) Place("Board/Gears/GearProductionOne", placed + 1, 0);
    EXPECT_EQ(crippled->NumTouching(), others);
    EXPECT_EQ(crippled->DisplayText(), shown) << others;
  }
  // With five others the gear's own share is 0, so an incoming score of 1 comes out as 1.
  EXPECT_FLOAT_EQ(crippled->GetScoreValue(1), 1);
  crippled->AddFreezeEnforcer(this);
  EXPECT_FLOAT_EQ(crippled->GetScoreValue(1), 1) << "frozen or not, it adds its value";
}

TEST_F(CrippledGearTest, CountingItsChainTurnsNothing) {
  GearController* neighbour = Place("Board/Gears/GearProductionOne", 1, 0);
  SetState(GameState::Combat);
  const float neighbourBefore = neighbour->TargetRotation;
  const float ownBefore = crippled->TargetRotation;
  // Refresh counts by walking the chain. The target rotations were noted before it, because the
  // walk must not turn either gear.
  crippled->Refresh();
  EXPECT_EQ(crippled->NumTouching(), 1);
  // One other gear costs a quarter: 0 coming in plus (4 - 1) / 4 gives 0.75.
  EXPECT_FLOAT_EQ(crippled->GetScoreValue(0), 0.75f);
  EXPECT_EQ(neighbour->TargetRotation, neighbourBefore);
  EXPECT_EQ(crippled->TargetRotation, ownBefore);
}

}  // namespace

namespace {

// The authored puzzle: spinner, production gear, a blocker holding a
// production gear with its left side blocked (turning clockwise), a troop
// spawner, and a coin blocker under the spawner covering two pegs.
TEST_F(BlockersTest, TheBlockerPuzzleCutsTheChainUntilItsBlockerTurns) {
  std::optional<ScriptableGridData> grid = ScriptableGridData::Load("Board/Grids/PuzzleBlockers");
  ASSERT_TRUE(grid);
  board->defaultGridData = *grid;
  board->Initialize();
  Settle();
  // The displayed value is read only after a frame has run, here and again after the turn.
  Frame();
  auto* spawner = dynamic_cast<GearSpawnerController*>(PegAt(3, 1)->GearDisplay);
  ASSERT_NE(spawner, nullptr);
  ASSERT_NE(Only<BlockerGearController>(), nullptr);
  EXPECT_TRUE(PegAt(3, 2)->Locked);
  EXPECT_TRUE(PegAt(4, 2)->Locked);
  EXPECT_EQ(spawner->LastDisplayValue(), 0) << "the blocked side keeps the spinner's chain away";
  // One clockwise turn moves the closed side from Left to Up, which opens the way from the
  // production gear on the left.
  ShopPhase();
  Frame();
  EXPECT_EQ(Only<BlockerGearController>()->CurrentDirection(), GearController::Up);
  // The three ones stand for the spinner, the production gear and the blocker's gear; the spawner
  // adds its own scoreValue. With a scoreValue of 1 this would be 0.25 * 4 = 1.
  EXPECT_FLOAT_EQ(spawner->LastDisplayValue(), 0.25f * (1 + 1 + 1 + spawner->scoreValue));
}

}  // namespace
