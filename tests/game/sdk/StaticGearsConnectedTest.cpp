#include <gtest/gtest.h>

#include "game/battle/board/BoardTest.h"
#include "game/battle/board/GearSpawnerController.h"
#include "game/sdk/analytics/GameAnalyticsService.h"

using testing_support::BoardTest;

namespace {

std::string Connected(GameAnalyticsService& service) {
  return service.GenerateGameFinishedParameters(0, false, false, false, true)
      .eventContextProperties["static_gears_connected"]
      .get<std::string>();
}

}  // namespace

// The record names the board's gears that a spinner drives through a producing
// chain, chain by chain: a chain with no spinner, one with no producer, and a
// gear that refuses the turn toward its neighbour are left out.
TEST_F(BoardTest, TheGameFinishedRecordNamesOnlyTheGearsOfDrivenChains) {
  Build(7, 3);
  Spinner(1, 1);
  Place("Board/Gears/GearProductionOne", 2, 1);             // touches the spinner
  Place<GearSpawnerController>("Board/Gears/GearCaveman", 3, 1);  // produces for it
  GearController* blocked = Place("Board/Gears/GearArrow", 4, 1);
  Place<GearSpawnerController>("Board/Gears/GearCaveman", 6, 0);  // an island of its own
  Place("Board/Gears/GearProductionTwo", 6, 1);
  Spinner(0, 2);
  Place("Board/Gears/GearMultiplierOne", 0, 1);  // a spinner's, with no producer

  GameAnalyticsService service;
  std::vector<GearPeg*> pegs;
  board->GetAllPegs(pegs);
  service.RegisterStaticGears(pegs);
  EXPECT_EQ(Connected(service), "GearProductionOne;GearCaveman;GearArrow");

  // Refusing the push from its left, the arrow leaves the chain; the others stay.
  blocked->AllMotionBlockDirections = GearController::Left;
  EXPECT_EQ(Connected(service), "GearProductionOne;GearCaveman");
}
