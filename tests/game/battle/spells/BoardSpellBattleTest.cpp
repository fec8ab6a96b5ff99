/*
 * Boots a played battle up to its first fight, sets an arrow gear on the board and lets the battle
 * run until enemy troops have lost health, so the path from gear to arrow to hit is exercised as a
 * whole. The gear goes in before the wait for enemies, and their health is noted only once some
 * stand there.
 */
#include "engine/log/Log.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/board/GearSpellSpawnerController.h"
#include "game/battle/board/headless/HeadlessBoardRun.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/battle/troops/TroopHelper.h"
#include "tests/game/battle/flow/PlayedBattleFixture.h"

namespace {

class BoardSpellBattleTest : public testing_support::PlayedBattleTest {};

// An arrow gear of power 100 on the first free peg of the played board, spun as by a spinner.
GearSpellSpawnerController* PlaceArrowGear(GearGridController& board) {
  for (int32_t row = 0; row < board.NumberRows(); ++row)
    for (int32_t column = 0; column < board.NumberColumns(); ++column) {
      // A null peg and a peg already holding a gear are both passed over. The scan goes row by
      // row, so column 3 of row 0 is tried before column 0 of row 1.
      GearPeg* peg = board.PegAt(column, row);
      if (!peg || peg->GearDisplay) continue;
      auto* arrow = dynamic_cast<GearSpellSpawnerController*>(PlaceGear(board, "Board/Gears/GearArrow", column, row));
      if (!arrow) return nullptr;
      arrow->SetPower(100);
      arrow->DelaySpin(5);
      return arrow;
    }
  return nullptr;
}

double EnemyHealthLost(const std::vector<double>& before) {
  double lost = 0;
  const auto& enemies = TroopHelper::GetEnemyTroops(true);
  // Stops at the shorter list: enemies that joined beyond the snapshot's length are not counted.
  for (size_t i = 0; i < enemies.size() && i < before.size(); ++i)
    lost += before[i] - enemies[i]->HealthController()->Health;
  return lost;
}

TEST_F(BoardSpellBattleTest, TheArrowGearsArrowsReachTheFightAndHurtEnemies) {
  // Capturing starts ahead of the boot, so the last check covers the whole run.
  engine::LogCapture log;
  BootIntoFirstFight();
  GearGridController* board = GearGridController::Instance();
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(PlaceArrowGear(*board));
  // An empty snapshot would keep the sum at 0 for good.
  ASSERT_TRUE(RunUntil([] { return !TroopHelper::GetEnemyTroops(true).empty(); }, 600));
  std::vector<double> before;
  for (TroopController* enemy : TroopHelper::GetEnemyTroops(true)) before.push_back(enemy->HealthController()->Health);
  EXPECT_TRUE(RunUntil([&] { return EnemyHealthLost(before) > 0; }, 60 * 10));
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "No spawn template"));
}

}  // namespace
