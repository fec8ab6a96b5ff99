#include "game/battle/flow/boss/screens/BossBattleCanvasController.h"

#include <gtest/gtest.h>

#include "game/battle/flow/boss/BossTestSupport.h"
#include "game/battle/flow/boss/screens/BossViewTemplates.h"

namespace {

class BossBattleScreenTest : public boss_test::BossContextTest {
 protected:
  void SetUp() override {
    BossContextTest::SetUp();
    Save().FirstTimePlaying = true;
    StartBossMode();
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
  screen->OnLeftPressed();
  Frames(15);
  EXPECT_EQ(screen->DisplayOn(), 0);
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
  screen->OnRightPressed();
  screen->Close();
  Frames(30);
  screen->Open();
  EXPECT_TRUE(screen->_inputGroup->interactable);
  EXPECT_EQ(Shown(), &MissionAt(2));
}

}  // namespace
