/*
 * Exercises the gear board from layout to teardown. Building it decides scale, peg positions,
 * spinner cells and whether a puzzle grid replaces the default one. Later tests query pegs by
 * index or position, place gears at random or by force, and reach the board through BoardPort as
 * the battle does. Settings such as the seed, target position, level and default grid are set
 * before the build, because the build reads them. Coordinates are column first, then row, with row
 * 0 at the top.
 */
#include "game/battle/board/GearGridController.h"

#include <gtest/gtest.h>

#include "game/battle/board/GearTroopSpawnerController.h"
#include "game/battle/board/GearGridControllerHelpers.h"
#include "game/battle/board/BoardTest.h"

using testing_support::BoardTest;

TEST(GearGridScale, FollowsTheSizeStepsAndStaysPositiveBeyondThem) {
  struct Case {
    int32_t columns, rows;
    float scale;
  };
  // The expected values fit a step equal to the larger of columns above 6 and rows above 4. 7 x 4
  // and 6 x 5 are both one step over and share 0.8282, while 9 x 6 is three over in columns and
  // two in rows, so it takes the third step, 0.6226.
  for (Case c : {Case{6, 4, 1}, Case{3, 3, 1}, Case{7, 4, 0.8282f}, Case{6, 5, 0.8282f}, Case{8, 4, 0.709f},
                 Case{9, 6, 0.6226f}, Case{10, 4, 0.5492f}, Case{11, 4, 0.469f}, Case{12, 4, 0.3622f},
                 Case{13, 4, 0.209f}})
    EXPECT_NEAR(GearGridController::BoardScale(c.columns, c.rows), c.scale, 1e-4f) << c.columns << "x" << c.rows;
  // Beyond the supported sizes the polynomial would turn negative: the board keeps the smallest scale.
  EXPECT_NEAR(GearGridController::BoardScale(14, 4), 0.209f, 1e-4f);
  EXPECT_NEAR(GearGridController::BoardScale(30, 4), 0.209f, 1e-4f);
}

TEST_F(BoardTest, FiveByFiveGridMarksTheInnerEvenCellsForSpinnersAndAlternatesRotations) {
  Build(5, 5);
  std::vector<Vector2Int> spinnerCells;
  // Rows run in the outer loop, so the cells are collected row by row and the expected list must
  // be in that order.
  for (int32_t row = 0; row < 5; ++row)
    for (int32_t column = 0; column < 5; ++column)
      if (PegAt(column, row)->CanSpawnSpinner) spinnerCells.push_back({column, row});
  // A spinner cell is off the border and has an even sum of column and row. (2, 2) sums to 4 and
  // qualifies, (2, 1) sums to 3 and does not, and (0, 0) is on the border.
  EXPECT_EQ(spinnerCells, (std::vector<Vector2Int>{{1, 1}, {3, 1}, {2, 2}, {1, 3}, {3, 3}}));
  // Rotation follows the same parity, border included: an even sum gives 0 and an odd sum gives
  // 22.3, so neighbouring pegs always differ.
  EXPECT_FLOAT_EQ(PegAt(0, 0)->DefaultRotation(), 0);
  EXPECT_FLOAT_EQ(PegAt(1, 1)->DefaultRotation(), 0);
  EXPECT_FLOAT_EQ(PegAt(0, 1)->DefaultRotation(), 22.3f);
  EXPECT_FLOAT_EQ(PegAt(1, 0)->DefaultRotation(), 22.3f);
}

TEST_F(BoardTest, ScattersNoMoreSpinnersThanCandidateCells) {
  context.level.NumberOfSpinners = 5;
  Build(5, 3);  // inner even cells: (1,1) and (3,1)
  std::vector<GearController*> gears;
  board->GetAllGearsOnBoard(gears);
  // Five were asked for but only two cells qualify. The surplus is dropped instead of spilling
  // onto other cells.
  ASSERT_EQ(gears.size(), 2u);
  for (GearController* gear : gears) EXPECT_NE(dynamic_cast<GearSpinnerController*>(gear), nullptr);
}

TEST_F(BoardTest, CentresThePegsOnTheTargetAndScalesLargeBoards) {
  board->middleTargetPosition = {2, -1};
  Build(9, 6);
  float sumX = 0, sumY = 0;
  std::vector<GearPeg*> pegs;
  board->GetAllPegs(pegs);
  for (GearPeg* peg : pegs) {
    sumX += peg->GetTransform().Position().x;
    sumY += peg->GetTransform().Position().y;
  }
  // The board has 9 x 6 = 54 pegs, so dividing the sum by 54 gives their mean position, which must
  // be the target.
  EXPECT_NEAR(sumX / 54, 2, 1e-4);
  EXPECT_NEAR(sumY / 54, -1, 1e-4);
  EXPECT_NEAR(PegAt(0, 0)->ScaleMultiplier(), 0.6226f, 1e-4f);
  // Neighbours stand one scaled offset apart; row 0 is the top.
  const float gap = PegAt(1, 0)->GetTransform().Position().x - PegAt(0, 0)->GetTransform().Position().x;
  // The unscaled offset shrinks with the pegs: 1.4131 x 0.6226 is about 0.88 units.
  EXPECT_NEAR(gap, 1.4131f * 0.6226f, 1e-4f);
  EXPECT_GT(PegAt(0, 0)->GetTransform().Position().y, PegAt(0, 1)->GetTransform().Position().y);
}

TEST_F(BoardTest, PrePlacedGearsTakeAnEighthOfTheRequiredPowerAndTheirLocks) {
  context.requiredPlayerPower = 100;
  ScriptableGridData grid = *ScriptableGridData::Load("Board/Grids/PuzzleLine");
  board->defaultGridData = grid;
  board->Initialize();
  GearController* producer = PegAt(2, 1)->GearDisplay;
  ASSERT_NE(producer, nullptr);
  // An eighth of the required 100 is 12.5.
  EXPECT_DOUBLE_EQ(producer->Power(), 12.5);
  EXPECT_FALSE(producer->Moveable());
  EXPECT_FALSE(producer->Mergeable());
  ASSERT_NE(PegAt(3, 1)->GearDisplay, nullptr);
  EXPECT_EQ(PegAt(3, 1)->GearDisplay->ScriptableGearId, "GearCaveman");
  // Locks belong to single cells of the grid: the neighbour from the same grid stays free to move.
  EXPECT_TRUE(PegAt(3, 1)->GearDisplay->Moveable());
  // Code that walks the grid has to expect a null peg, since a cell inside the bounds may have
  // none.
  EXPECT_EQ(PegAt(0, 0), nullptr);  // a hole
}

TEST_F(BoardTest, PuzzleGridIsUsedOnlyWhenTheRemoteValueAllowsItAndTheLevelIsNotIgnored) {
  struct Case {
    ABTestingPuzzlesConfig::PuzzleConfigs remote, level;
    std::vector<int32_t> ignored;
    bool puzzle;
  };
  using P = ABTestingPuzzlesConfig::PuzzleConfigs;
  // Control as the remote value turns puzzles off whatever the level says. Any other remote value
  // here turns them on, even for a Control level, unless the level index 7 is on the ignore list.
  for (const Case& c : {Case{P::Control, P::More, {}, false}, Case{P::More, P::More, {}, true},
                        Case{P::Many, P::Control, {}, true}, Case{P::Many, P::Control, {7}, false}}) {
    engine::Object::Destroy(&board->GetGameObject());
    // The old board has to be gone before its successor is created, because destruction only takes
    // effect when a frame runs.
    Frame(0);
    board = engine::GameObject::Create("Board")->AddComponent<GearGridController>();
    board->SetBattleContext(&context);
    context.puzzles.PuzzleConfigValue = c.remote;
    context.puzzles.LevelIndicesToIgnore = c.ignored;
    context.level = {{"Board/Grids/PuzzleLine"}, c.level, 2, 7};
    Build(5, 5);
    // The column count tells which grid was built: the puzzle grid has 6 columns, the requested
    // default has 5.
    EXPECT_EQ(board->NumberColumns(), c.puzzle ? 6 : 5);
    // The drawn grid is named even when the default board is built, unless the level is ignored.
    EXPECT_EQ(board->CustomLevelGrid().has_value(), c.ignored.empty());
  }
}

TEST_F(BoardTest, NearestPegAcceptsUpToTheLimitAndBreaksTiesByColumnThenRow) {
  Build(3, 3);
  const engine::Vector3 a = PegAt(0, 0)->GetTransform().Position();
  const engine::Vector3 b = PegAt(1, 0)->GetTransform().Position();
  GearPeg* found = nullptr;
  // Straight above the top row: the distance to (0, 0) is what is given.
  EXPECT_TRUE(board->TryGetNearestPeg({a.x, a.y + 2.5f}, found));
  EXPECT_EQ(found, PegAt(0, 0));
  // The reach is 2.5 units. Just beyond it the call fails and also clears the result, so the peg
  // found before does not linger.
  EXPECT_FALSE(board->TryGetNearestPeg({a.x, a.y + 2.6f}, found));
  EXPECT_EQ(found, nullptr);
  // Halfway between columns 0 and 1 both pegs are equally far away, and the smaller column wins.
  EXPECT_TRUE(board->TryGetNearestPeg({(a.x + b.x) / 2, a.y + 1}, found));
  EXPECT_EQ(found, PegAt(0, 0));
  // Equal distance to (0, 0) and (0, 1): the lower row wins.
  const engine::Vector3 below = PegAt(0, 1)->GetTransform().Position();
  // The point lies one unit left of column 0 and halfway between rows 0 and 1. Only the two pegs
  // of that column tie, and the smaller row index, which is the higher one on screen, wins.
  EXPECT_TRUE(board->TryGetNearestPeg({a.x - 1, (a.y + below.y) / 2}, found));
  EXPECT_EQ(found, PegAt(0, 0));
}

TEST_F(BoardTest, QueriesAnswerEmptyOffTheGridAndOnABoardNotBuilt) {
  // Nothing has been built yet, so these answers must come without a peg array.
  EXPECT_EQ(board->GetFreeSpaceCount(), 0);
  EXPECT_FALSE(board->HasPegArray());
  Build(4, 3);
  EXPECT_EQ(board->TryGetPegFromIndex({4, 0}), nullptr);
  EXPECT_EQ(board->TryGetPegFromIndex({0, -1}), nullptr);
  // Starts at a value that is not the expected one, to show that a failed lookup writes (0, 0) and
  // does not leave the argument alone.
  Vector2Int index{5, 5};
  EXPECT_FALSE(board->TryGetIndexFromPeg(nullptr, index));
  EXPECT_EQ(index, (Vector2Int{0, 0}));
  EXPECT_TRUE(board->TryGetIndexFromPeg(PegAt(2, 1), index));
  EXPECT_EQ(index, (Vector2Int{2, 1}));
  EXPECT_EQ(board->GetFreeSpaceCount(), 12);
  EXPECT_EQ(board->GetAllPegsInRow(1).size(), 4u);
  // A column is listed from the top, so its first peg is row 0.
  EXPECT_EQ(board->GetAllPegsInColumn(3).front(), PegAt(3, 0));
  EXPECT_EQ(board->SpawnCustomObjectToBoard("Board/Gears/GearArrow", {}, {9, 9}), nullptr);
}

TEST_F(BoardTest, RandomPlacementNeedsAProducingChainUnlessForced) {
  Build(4, 3);
  auto* gear = engine::Instantiate<GearController>(*engine::Templates::Find("Board/Gears/GearProductionOne"));
  Settle();
  // There is no spinner, so no cell belongs to a producing chain. The refusal leaves the gear
  // without a holder, and the same gear can be offered again by force.
  EXPECT_FALSE(board->TryPlaceGearRandomly(gear, false));
  EXPECT_EQ(gear->CurrentGearHolder(), nullptr);
  EXPECT_TRUE(board->TryPlaceGearRandomly(gear, true));
  EXPECT_NE(gear->CurrentPeg(), nullptr);
}

TEST_F(BoardTest, RandomPlacementPutsTheGearNextToAProducingChain) {
  Build(5, 3);
  Spinner(1, 1);
  Place("Board/Gears/GearCaveman", 2, 1);
  Settle();
  Frame();  // the chain values settle
  auto* gear = engine::Instantiate<GearController>(*engine::Templates::Find("Board/Gears/GearProductionOne"));
  ASSERT_TRUE(board->TryPlaceGearRandomly(gear, false));
  Vector2Int at;
  ASSERT_TRUE(board->TryGetIndexFromPeg(gear->CurrentPeg(), at));
  // Steps are counted from the troop gear at (2, 1), not from the spinner. With (1, 1) taken, the
  // accepted cells are (2, 0), (2, 2) and (3, 1). A cell such as (1, 0) touches the spinner but is
  // 2 steps away and would fail.
  const int32_t distance = std::abs(at.x - 2) + std::abs(at.y - 1);
  EXPECT_EQ(distance, 1) << at.x << "," << at.y;
}

TEST_F(BoardTest, ForcedPlacementFindsTheLastFreeCellWhateverTheDiagonalWalksDraw) {
  // On 4 x 2 a diagonal walk visits only half the cells; a forced gear must still land.
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    // Every seed gets a fresh engine. The reset means the clock, templates, state manager and
    // board must be set up again, and the seed goes in before the build so that it governs all
    // random draws.
    engine::ResetEngine();
    engine::Time::SetClock(&clock);
    ASSERT_TRUE(BoardTemplates::RegisterAll());
    states = engine::GameObject::Create("GameStateManager")->AddComponent<GameStateManager>();
    board = engine::GameObject::Create("Board")->AddComponent<GearGridController>();
    board->SetSeed(seed);
    Build(4, 2);
    // Fills seven of the eight cells and leaves (3, 0) as the only possible answer.
    for (int32_t column = 0; column < 4; ++column)
      for (int32_t row = 0; row < 2; ++row)
        if (column != 3 || row != 0) Place("Board/Gears/GearProductionOne", column, row);
    auto* gear = engine::Instantiate<GearController>(*engine::Templates::Find("Board/Gears/GearProductionOne"));
    ASSERT_TRUE(board->TryRandomForcePlacement(gear)) << "seed " << seed;
    EXPECT_EQ(gear->CurrentPeg(), PegAt(3, 0));
  }
}

TEST_F(BoardTest, HighlightsStayOnWhileAnyGearIsHeld) {
  Build(3, 3);
  auto* a = Place("Board/Gears/GearProductionOne", 0, 0);
  auto* b = Place("Board/Gears/GearProductionOne", 1, 0);
  board->AddHighlighter(a);
  board->AddHighlighter(b);
  // One holder is still left, so the highlight stays. A plain on/off flag would already go dark
  // here.
  board->RemoveHighlighter(a);
  EXPECT_TRUE(PegAt(2, 2)->Highlighted());
  board->RemoveHighlighter(b);
  EXPECT_FALSE(PegAt(2, 2)->Highlighted());
}

TEST_F(BoardTest, DiamondPositionsAvoidNeighboursOfGearsAndFailOnAFullBoard) {
  Build(3, 3);
  Place("Board/Gears/GearProductionOne", 1, 1);
  std::vector<Vector2Int> positions;
  ASSERT_TRUE(GearGridControllerHelpers::TryGetAllAvailablePositions(*board, positions));
  // The four cells beside the centre gear are ruled out, while the diagonal ones count as free.
  // The list runs by column, then row.
  EXPECT_EQ(positions, (std::vector<Vector2Int>{{0, 0}, {0, 2}, {2, 0}, {2, 2}}));
  // With the corners taken, four cells are still empty, but each touches a gear. No position is
  // left although the board has room.
  for (auto [column, row] : positions) Place("Board/Gears/GearProductionOne", column, row);
  std::optional<Vector2Int> position;
  EXPECT_FALSE(GearGridControllerHelpers::TryPegIndexForDiamondGear(*board, board->Random(), position));
  EXPECT_FALSE(position.has_value());
}

TEST_F(BoardTest, TheBattlesPortPlacesGearsByTemplateAndSumsTroopProduction) {
  Build(4, 1);
  ASSERT_EQ(BoardPort::Get(), board);
  Spinner(0, 0);
  Place("Board/Gears/GearCaveman", 1, 0);
  Settle();
  Frame();
  EXPECT_FLOAT_EQ(BoardPort::Get()->GetTroopSpawnerProduction(), 0.25f);
  // Cells 2 and 3 are free, and only 2 is next to the troop gear, so the unforced request has one
  // possible outcome. The forced one after it takes cell 3.
  EXPECT_TRUE(BoardPort::Get()->TryPlaceGearRandomly("Board/Gears/GearProductionOne", false));
  EXPECT_EQ(PegAt(2, 0)->GearDisplay->gearName, ItemNames::GearProductionOne);
  EXPECT_TRUE(BoardPort::Get()->TryPlaceGearRandomly("Board/Gears/GearProductionOne", true));
  // A full board: the gear made for the request goes again.
  EXPECT_FALSE(BoardPort::Get()->TryPlaceGearRandomly("Board/Gears/GearProductionOne", true));
  Frame();
  // Four cells, four gears. A fifth would mean the gear made for the refused request was left
  // behind.
  EXPECT_EQ(engine::Object::FindObjectsOfType<GearController>().size(), 4u);
  EXPECT_FALSE(BoardPort::Get()->TryPlaceGearRandomly("Board/Gears/NoSuchGear", true));
  engine::Object::Destroy(&board->GetGameObject());
  Frame();
  // The port must not keep pointing at a destroyed board, so callers have to be ready for null
  // between boards.
  EXPECT_EQ(BoardPort::Get(), nullptr);
}

TEST_F(BoardTest, TheBoardAndItsGearsMayGoInOneFrameInAnyOrder) {
  for (bool boardFirst : {true, false}) {
    Build(3, 1);
    GearController* a = Place("Board/Gears/GearCaveman", 0, 0);
    GearController* b = Place("Board/Gears/GearProductionOne", 1, 0);
    Settle();
    SetState(GameState::Store);
    // All three objects are destroyed before a single frame runs, so neither the board nor a gear
    // may count on the other still being there during its own teardown.
    if (boardFirst) engine::Object::Destroy(&board->GetGameObject());
    engine::Object::Destroy(&a->GetGameObject());
    engine::Object::Destroy(&b->GetGameObject());
    if (!boardFirst) engine::Object::Destroy(&board->GetGameObject());
    Frame();
    EXPECT_EQ(GearGridController::Instance(), nullptr);
    board = engine::GameObject::Create("Board")->AddComponent<GearGridController>();
    board->SetBattleContext(&context);
  }
}

TEST_F(BoardTest, CustomGearsGoWhereNoGearIsNearAndCountOnlyWhenPlaced) {
  board->gemGearPrefab = "Board/Gears/GearArrow";
  Build(3, 3);
  Place("Board/Gears/GearProductionOne", 1, 1);
  board->TrySpawnCustomGear("f825c341b450da242b3a0cd3032a08a3");
  EXPECT_EQ(board->NumberOfCustomGearsSpawned(), 1);
  std::vector<GearController*> gears;
  board->GetAllGearsOnBoard(gears);
  ASSERT_EQ(gears.size(), 2u);
  // The order of the gear list is not relied on: the custom gear is whichever of the two is not on
  // the centre peg.
  GearController* custom = gears[0] == PegAt(1, 1)->GearDisplay ? gears[1] : gears[0];
  EXPECT_FALSE(custom->Moveable());  // locked where the board put it
  EXPECT_DOUBLE_EQ(custom->Power(), context.maximumGearPower);
  // Fills the seven remaining cells, so the second request finds no place and the counter must
  // stay at 1.
  for (int32_t column = 0; column < 3; ++column)
    for (int32_t row = 0; row < 3; ++row)
      if (!PegAt(column, row)->GearDisplay) Place("Board/Gears/GearProductionOne", column, row);
  board->TrySpawnCustomGear("f825c341b450da242b3a0cd3032a08a3");
  EXPECT_EQ(board->NumberOfCustomGearsSpawned(), 1);
}
