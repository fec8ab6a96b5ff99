// The booted menu's blessings button and popup: each panel's level, boost
// and video, the running boost's timer, the top level, and the video offered
// again once a boost has ended.
#include <gtest/gtest.h>

#include "game/app/boot/BuildList.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/data/CairnManager.h"
#include "game/data/records/EconomyRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/shop/blessings/BlessingsPopUp.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/meta/menu/BootedMenuTest.h"

namespace {

using State = GameStateManager::GameState;

class BlessingsPopUpTest : public testing_support::BootedMenuTest {
 protected:
  // Boots to the menu and takes the manager that the main scene created, so the panels and the
  // test act on the same instance.
  void SetUp() override {
    BootedMenuTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(BootIntoMenu(1));
    blessings = BlessingsManager::Instance();
    ASSERT_NE(blessings, nullptr) << "the main scene carries the blessings";
  }
  // Returns null on failure instead of using ASSERT, which needs a void function. Callers
  // therefore assert on the result before touching a panel.
  BlessingsPopUp* OpenPopup() {
    auto* button = engine::Object::FindObjectOfType<BlessingsButton>();
    EXPECT_NE(button, nullptr);
    if (!button) return nullptr;
    button->_accessButton->_button->onClick.Invoke();
    BlessingsPopUp* popup = nullptr;
    EXPECT_TRUE(RunUntil([&popup] { return Popup::TryGetActive(popup); }, 30));
    return popup;
  }
  static SaveData::BlessingSave& Saved(BlessingType type) {
    return CairnManager::Instance()->GetData<SaveData::BlessingsData>()->Blessings[static_cast<size_t>(type)];
  }

  BlessingsManager* blessings = nullptr;
};

TEST_F(BlessingsPopUpTest, APanelShowsItsLevelAndBoostAndAWatchedVideoStartsTheBoost) {
  // Seeded before the popup opens, so the first drawing already shows 2/5 and the bar settles at 2
  // / 5 = 0.4 after a frame.
  Saved(BlessingType::Speed).SubLevel = 2;
  BlessingsPopUp* popup = OpenPopup();
  ASSERT_NE(popup, nullptr);
  BlessingsDisplay* speed = popup->_displays[0].Get();
  ASSERT_EQ(speed->Type(), BlessingType::Speed);
  EXPECT_EQ(speed->_nameText->GetText(), "Speed");
  EXPECT_EQ(speed->_bonusText->GetText(), "Speed <color=yellow>+50%</color>");
  EXPECT_EQ(speed->_levelText->GetText(), "1");
  EXPECT_EQ(speed->_subLevelText->GetText(), "2/5");
  EXPECT_TRUE(speed->_purchaseButton->GetGameObject().ActiveSelf());
  EXPECT_FALSE(speed->_activeBackground->ActiveSelf());
  EXPECT_EQ(speed->_timerText->GetText(), "");
  Frame();
  EXPECT_FLOAT_EQ(speed->_subLevelBar->Progress(), 0.4f);

  // Calls the panel's completion handler directly, standing in for a video watched to its end. The
  // background, button and timer text change within the call; the sub-level text is checked a
  // frame later.
  speed->ADCompleted();
  EXPECT_TRUE(blessings->IsActive(BlessingType::Speed));
  EXPECT_FALSE(speed->_purchaseButton->GetGameObject().ActiveSelf());
  EXPECT_TRUE(speed->_activeBackground->ActiveSelf());
  EXPECT_EQ(speed->_timerText->GetText(), "20:00");
  Frame();
  EXPECT_EQ(speed->_subLevelText->GetText(), "3/5");
  EXPECT_FALSE(popup->_displays[1]->_activeBackground->ActiveSelf()) << "the other boosts stay off";

  // The boost ends: within 30 frames the video is offered again.
  blessings->RunningTimer(BlessingType::Speed)->Complete();
  // Completing the timer does not redraw the panel by itself in this check; the panel is given one
  // full refresh interval to notice that the boost is over.
  Frames(BlessingsDisplay::kTimerRefreshFrames);
  EXPECT_TRUE(speed->_purchaseButton->GetGameObject().ActiveSelf());
  EXPECT_EQ(speed->_timerText->GetText(), "");
}

TEST_F(BlessingsPopUpTest, AMaxedBlessingBoostsAtTheTopAndSaysSoInsteadOfItsTime) {
  // The saved level counts from zero and the label from one, so 9 is shown as 10, with a boost of
  // 50 + 9 * 5 = 95%.
  Saved(BlessingType::Health).Level = 9;
  BlessingsPopUp* popup = OpenPopup();
  ASSERT_NE(popup, nullptr);
  BlessingsDisplay* health = popup->_displays[2].Get();
  EXPECT_EQ(health->_levelText->GetText(), "10");
  EXPECT_EQ(health->_bonusText->GetText(), "Health <color=yellow>+95%</color>");
  health->ADCompleted();
  EXPECT_TRUE(blessings->IsActive(BlessingType::Health));
  // The boost is running, as the check above shows, but at the top level the word takes the place
  // of the 20:00 countdown.
  EXPECT_EQ(health->_timerText->GetText(), "Maxed");
  EXPECT_EQ(Saved(BlessingType::Health).Level, 9);
  EXPECT_EQ(blessings->GetBlessingIncreaseMultiplier(BlessingType::Health), 1.95f);
}

}  // namespace
