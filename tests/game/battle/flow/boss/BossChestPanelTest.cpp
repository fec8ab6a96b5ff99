/*
 * Checks the chest row of the boss screen: which chests exist and are open, how far the bar is
 * filled, when a chest shows its rewards and where the row scrolls. The fixture builds the whole
 * boss screen and takes the chest panel out of its display, so a test writes progress into the
 * save, shows a mission and reads the panel. Progress has to be written before the mission is
 * shown. Tests of an animation call SetBossMission and count their own frames, while Show also
 * waits the animation out.
 */
#include "game/battle/flow/boss/screens/BossChestMissionPanel.h"

#include <gtest/gtest.h>

#include "game/battle/flow/boss/BossTestSupport.h"
#include "game/battle/flow/boss/screens/BossBattleCanvasController.h"
#include "game/battle/flow/boss/screens/BossDisplayParts.h"
#include "game/battle/flow/boss/screens/BossViewTemplates.h"
#include "game/items/views/ItemViewTemplates.h"
#include "game/data/records/ProgressRecords.h"

namespace {

// The boss screen's chest row (its bar is 600 wide, its right end 60 inside:
// a step of 0.09 a level for 10 levels).
class BossChestPanelTest : public boss_test::BossContextTest {
 protected:
  void SetUp() override {
    BossContextTest::SetUp();
    Save().FirstTimePlaying = true;
    StartBossMode();
    ItemViewTemplates::RegisterAll();  // the reward rows' cells
    BossViewTemplates::RegisterAll();
    screen = engine::Instantiate<BossBattleCanvasController>(*BossViewTemplates::BattleScreen());
    ASSERT_NE(screen, nullptr);
    panel = screen->bossBattleDisplay->_missionPanel->_bossChestMissionPanel.Get();
    ASSERT_NE(panel, nullptr);
  }
  void Show(size_t mission) {
    screen->SetBossMission(MissionAt(mission));
    Frames(30);  // any animation is over
  }
  // Both widths as shares of the full bar: first the level reached, then the lighter part behind
  // it that reaches to the next level.
  std::pair<float, float> Bar() const {
    return {panel->_progressBar->_fill->SizeDelta().x / 600, panel->_progressBar->_fillBackground->SizeDelta().x / 600};
  }
  BossBattleCanvasController* screen = nullptr;
  BossChestMissionPanel* panel = nullptr;
};

TEST_F(BossChestPanelTest, OneChestPerLevelOfTheTierWithTheBigChestLast) {
  Save().BossProgress = {{"Wolf", 5}, {"Golem", 1}};
  Show(1);
  ASSERT_EQ(panel->Chests().size(), 2u) << "Golem's three levels: two chests and the big chest";
  EXPECT_EQ(panel->Chests()[0]->AssociatedLevel(), 1);
  EXPECT_TRUE(panel->Chests()[0]->Opened());
  EXPECT_FALSE(panel->Chests()[1]->Opened());
  EXPECT_EQ(panel->_lastChest->AssociatedLevel(), 3);
  EXPECT_FALSE(panel->_lastChest->Opened());
  Show(0);
  EXPECT_EQ(panel->Chests().size(), 9u) << "the previous boss's chests are gone";
}

TEST_F(BossChestPanelTest, TheBarShowsTheLevelReachedAndTheNext) {
  struct Case {
    int progress;
    float fill, background;
  };
  // At 3 the fill is 3 * 0.09 = 0.27 and the next level ends at 0.36. The ends are special: at 0
  // the background is a stub of 0.05, and at 9 it covers the whole bar instead of stopping at
  // 0.90.
  for (Case c : {Case{3, 0.27f, 0.36f}, Case{0, 0, 0.05f}, Case{9, 0.81f, 1}}) {
    Save().BossProgress["Wolf"] = c.progress;
    Show(0);
    EXPECT_NEAR(Bar().first, c.fill, 1e-4) << c.progress;
    EXPECT_NEAR(Bar().second, c.background, 1e-4) << c.progress;
  }
  Save().BossHardModeLevel["Wolf"] = 3;
  Save().BossProgress["Wolf"] = 10;
  Show(0);
  EXPECT_EQ(screen->bossBattleDisplay->State(), BossUIState::Maxed);
  EXPECT_NEAR(Bar().first, 1, 1e-4);
  EXPECT_TRUE(panel->_lastChest->Opened());
}

TEST_F(BossChestPanelTest, AfterAWonBossBattleTheBarGrowsFromThePreviousLevel) {
  Save().BossProgress["Wolf"] = 4;
  cairn->GetData<GameVariables>()->LastBossCombatState = static_cast<int32_t>(GameStateManager::GameState::WinGame);
  // Not Show, whose 30 frames would run into the animation: the first two checks need the bar at
  // its start, level 3, before it grows to level 4.
  screen->SetBossMission(MissionAt(0));
  EXPECT_NEAR(Bar().first, 0.27f, 1e-4);
  EXPECT_NEAR(Bar().second, 0.36f, 1e-4);
  Frames(60);
  EXPECT_NEAR(Bar().first, 0.36f, 1e-4);
  EXPECT_NEAR(Bar().second, 0.45f, 1e-4);

  // Progress moves to 7, which would give 0.63, so a bar still at 0.36 proves that this state
  // skips the refresh.
  cairn->GetData<GameVariables>()->LastBossCombatState = static_cast<int32_t>(GameStateManager::GameState::Store);
  Save().BossProgress["Wolf"] = 7;
  Show(0);
  EXPECT_NEAR(Bar().first, 0.36f, 1e-4) << "a battle left in another state leaves the bar as it was";
}

TEST_F(BossChestPanelTest, TheNextLevelsChestOpensItsRewardsByItselfAndATapOrADragClosesThem) {
  Save().BossProgress["Wolf"] = 3;
  screen->SetBossMission(MissionAt(0));
  const auto& chests = panel->Chests();
  ASSERT_EQ(chests.size(), 9u);
  // Chest 3 counts from zero, so it belongs to level 4, the next one after progress 3. Forty
  // frames end before the 0.75 s delay, and ten more pass it at 0.83 s.
  Frames(40);  // 0.67 s
  EXPECT_FALSE(chests[3]->RewardViewShown());
  Frames(10);
  EXPECT_TRUE(chests[3]->RewardViewShown()) << "0.75 s after the refresh";
  EXPECT_EQ(chests[3]->_bossChestRewardView->RewardViews().size(), 3u) << "the level's three win rewards";

  // Only one chest shows its rewards at a time, so opening chest 1 closes chest 3.
  chests[1]->_rewardButton->Press();
  EXPECT_FALSE(chests[3]->RewardViewShown());
  EXPECT_TRUE(chests[1]->RewardViewShown());
  engine::PointerEventData drag;
  panel->_uiDragListener->OnBeginDrag(drag);
  for (const auto& chest : chests) EXPECT_FALSE(chest->RewardViewShown());

  // A maxed boss's chests are all open, and none opens its rewards by itself.
  Save().BossHardModeLevel["Wolf"] = 3;
  Save().BossProgress["Wolf"] = 10;
  Show(0);
  // With the 30 frames of Show this makes 1.5 s, well past the delay at which a chest would open.
  Frames(60);
  for (const auto& chest : panel->Chests()) EXPECT_FALSE(chest->RewardViewShown());
}

TEST_F(BossChestPanelTest, TheRowScrollsFromAFewChestsAheadBackToTheNextLevelsChest) {
  // Chests 150 wide and 20 apart: a row 1,510 wide in a view 730 wide (the
  // big chest stands beside it), each position measured from the view's
  // middle less the 160 offset.
  Save().BossProgress["Wolf"] = 3;
  // Counted from zero, chest 6 has its middle at 6 * 170 + 75 = 1095. Less half the view (365) and
  // the offset (160) that leaves 570 of the 1510 - 730 = 780 that can scroll. Chest 5 gives 925 -
  // 525 = 400 in the same way.
  screen->SetBossMission(MissionAt(0));
  Frames(2);
  EXPECT_NEAR(panel->_scrollRect->HorizontalNormalizedPosition(), 570.0f / 780, 1e-3) << "at chest 6";
  Frames(90);  // the 1 s pause and the 0.2 s scroll
  EXPECT_NEAR(panel->_scrollRect->HorizontalNormalizedPosition(), 400.0f / 780, 1e-3) << "at chest 5";
  EXPECT_EQ(panel->ComputeNormalizedPosition(99), 1) << "past the last chest: the end of the row";
  Show(1);
  // Two chests take 320 of the 730, so there is nothing to scroll and the position is 0.
  EXPECT_EQ(panel->ComputeNormalizedPosition(1), 0) << "Golem's two chests fit the view";
}

}  // namespace
