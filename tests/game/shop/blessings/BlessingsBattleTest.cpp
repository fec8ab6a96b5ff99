// The played battle multiplies by the running blessings: the board's gears
// turn and produce faster under the speed boost, and a battle started under
// the health boost has the higher base health.
#include <gtest/gtest.h>

#include "game/battle/board/GearGridController.h"
#include "game/battle/board/IBoardBattleContext.h"
#include "game/battle/flow/PlayedBattleFixture.h"
#include "game/shop/BlessingsManager.h"

namespace {

class BlessingsBattleTest : public testing_support::PlayedBattleTest {};

TEST_F(BlessingsBattleTest, TheBoardAndTheBaseFollowTheRunningBoosts) {
  BootIntoFirstFight();
  IBoardBattleContext* board = GearGridController::CurrentBattleContext();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->SpeedBoostMultiplier(), 1.0f);
  const int32_t health = GameWorldStatsManager::Instance()->MaxHealth();
  BlessingsManager* blessings = BlessingsManager::Instance();
  ASSERT_NE(blessings, nullptr);
  ASSERT_TRUE(blessings->ActivateBlessing(BlessingType::Speed));
  EXPECT_EQ(board->SpeedBoostMultiplier(), 1.5f);

  ASSERT_TRUE(blessings->ActivateBlessing(BlessingType::Health));
  Battle()->Waves()->CompleteWave(CompletionStatus::SUCCESS, std::numeric_limits<int32_t>::max());
  WaitForPopup<WinGameCanvasController>()->_collectClicks.front()->Press();
  ASSERT_TRUE(RunUntil([] { return InMenu(); }, 900));
  ASSERT_TRUE(dynamic_cast<MainMenu*>(engine::Object::FindObjectOfType<ModeManager>()->CheatCurrentMode())
                  ->PlayNormalGameplay());
  StartFight();
  EXPECT_GT(GameWorldStatsManager::Instance()->MaxHealth(), health);
}

}  // namespace
