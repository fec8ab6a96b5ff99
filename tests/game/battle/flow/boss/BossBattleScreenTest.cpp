/*
 * Drives the boss screen through paging, closing and redisplay, and checks the mission shown, the
 * arrows, the input lock and the power panel. The fixture starts boss mode, registers the view
 * templates and then instantiates the screen from them. Each test sets its first mission itself
 * and moves time on by frames, because a page change is animated.
 */
#include "game/battle/flow/boss/screens/BossBattleCanvasController.h"

#include <gtest/gtest.h>

#include "game/battle/flow/boss/BossTestSupport.h"
#include "game/battle/flow/boss/screens/BossViewTemplates.h"
#include "game/items/views/ItemViewTemplates.h"
#include "game/battle/flow/boss/screens/PowerPanelView.h"

namespace {

class BossBattleScreenTest : public boss_test::BossContextTest {
 protected:
  void SetUp() override {
    BossContextTest::SetUp();
    Save().FirstTimePlaying = true;
    StartBossMode();
    ItemViewTemplates::RegisterAll();  // the reward rows' cells
    BossViewTemplates::RegisterAll();
    screen = engine::Instantiate<BossBattleCanvasController>(*BossViewTemplates::BattleScreen());
    ASSERT_NE(screen, nullptr);
  }
  bool Arrows(bool left, bool right) const {
    return screen->leftArrowRoot->ActiveSelf() == left && screen->rightArrowRoot->ActiveSelf() == right;
  }
  const BossMissionSO* Shown() const { return screen->bossBattleDisplay->CurrentBossMission(); }
  BossBattleCanvasController* screen = nullptr;
};

TEST_F(BossBattleScreenTest, PagingStaysInsideTheListAndTheArrowsShowTheWayLeft) {
  screen->SetBossMission(MissionAt(0));
  EXPECT_EQ(Shown(), &MissionAt(0));
  EXPECT_TRUE(Arrows(false, true));
  // A left press on the first mission must change nothing, so the index stays at 0.
  screen->OnLeftPressed();
  Frames(15);
  EXPECT_EQ(screen->DisplayOn(), 0);
  // Three steps lead from mission 0 to mission 3, so the surplus presses must not run past the end
  // of the list.
  for (int i = 0; i < 6; ++i) {
    screen->OnRightPressed();
    Frames(6);  // 0.1 s: faster than a change
  }
  EXPECT_FALSE(screen->_inputGroup->interactable);
  Frames(15);
  EXPECT_EQ(screen->DisplayOn(), 3);
  EXPECT_EQ(Shown(), &MissionAt(3));
  EXPECT_TRUE(Arrows(true, false));
  EXPECT_EQ(screen->bossBattleDisplay->State(), BossUIState::Foreshadowed);
  EXPECT_TRUE(screen->_inputGroup->interactable);
}

TEST_F(BossBattleScreenTest, ClosingDuringAChangeLeavesTheScreenUsableOnTheNextOpen) {
  screen->SetBossMission(MissionAt(1));
  EXPECT_EQ(screen->bossBattleDisplay->State(), BossUIState::Locked);
  // The change to mission 2 is still running when the screen closes, so the next open must show
  // that mission and take input again.
  screen->OnRightPressed();
  screen->Close();
  Frames(30);
  screen->Open();
  EXPECT_TRUE(screen->_inputGroup->interactable);
  EXPECT_EQ(Shown(), &MissionAt(2));
}

TEST_F(BossBattleScreenTest, ThePowerPanelMarksADeckShortOfTheBossAsLowUnlessTheTextsAgree) {
  // The first boss's second level requires 11,675.
  Save().BossProgress["Wolf"] = 1;
  // The panel goes by the shortened texts: 11,650 is below 11,675, yet both are cut to 11.6K. At
  // 10,500 the texts differ and the deck counts as low.
  double deck = 11650;
  // Captured by reference, so a new value of deck is read at the next SetDisplay.
  boss->deckPower = [&] { return deck; };
  PowerPanelView* panel = screen->bossBattleDisplay->_powerPanelView.Get();
  screen->SetBossMission(MissionAt(0));
  EXPECT_FALSE(panel->IsLow()) << "both show 11.6K";
  EXPECT_EQ(panel->_powerText->GetText(), "11.6K <color=white>/ 11.6K");
  deck = 10500;
  screen->bossBattleDisplay->SetDisplay(MissionAt(0));
  EXPECT_TRUE(panel->IsLow());
  EXPECT_EQ(panel->_powerText->color, panel->_lowPowerColor);
  // A locked boss shows no number, and the low mark of the display before must go as well.
  screen->bossBattleDisplay->SetDisplay(MissionAt(1));
  EXPECT_EQ(panel->_powerText->GetText(), "??");
  EXPECT_EQ(panel->_powerText->alignment, engine::Text::Alignment::Center);
  EXPECT_FALSE(panel->IsLow());
  screen->bossBattleDisplay->SetDisplay(MissionAt(3));
  EXPECT_FALSE(panel->GetGameObject().ActiveSelf()) << "no power for a boss still to come";
}

}  // namespace
