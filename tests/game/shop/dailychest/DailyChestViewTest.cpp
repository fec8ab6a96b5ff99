// The booted game's pre-game screen with the daily-chest strip: its slots
// and countdown from the service, the tooltips of a tapped slot, and the
// tutorials reaching the daily chest through the strip.
#include <gtest/gtest.h>

#include <string>

#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/ShopRecords.h"
#include "game/data/records/CollectionRecords.h"
#include "game/meta/menu/BootedMenuTest.h"
#include "game/shop/dailychest/DailyChestService.h"
#include "game/shop/dailychest/DailyChestView.h"
#include "game/tutorial/seams/IDailyChestPort.h"
#include "game/tutorial/seams/TutorialPort.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/UIManager.h"

namespace {

class DailyChestViewTest : public testing_support::BootedMenuTest {
 protected:
  // A player at the first chapter's first level, where the chest opens.
  void Enter(bool enabled, bool lockRecorded) {
    ASSERT_NO_FATAL_FAILURE(BootIntoMenu(3, [&] {
      DailyChestConfig& config = RemoteConfigOrDefaults<DailyChestConfig>();
      config.Enable = enabled;
      config.UnlockChapter = 1;
      config.UnlockLevel = 1;
      if (lockRecorded) CairnManager::Instance()->GetData<UIUnlockSave>()->Unlock(DailyChestService::FEATURE_LOCK_ID);
    }));
    Frame();
    strip = engine::Object::FindObjectOfType<DailyChestView>();
    ASSERT_NE(strip, nullptr) << "the home tab holds the strip";
  }
  static bool Shown(const std::vector<engine::Ref<engine::GameObject>>& look) {
    return !look.empty() && look.front()->ActiveSelf();
  }

  DailyChestView* strip = nullptr;
};

TEST_F(DailyChestViewTest, TheStripShowsTheSlotsAndTheirCountdownAndTellsWhatAnEmptySlotWaitsFor) {
  ASSERT_NO_FATAL_FAILURE(Enter(true, true));
  ASSERT_EQ(strip->SlotViews().size(), 4u);
  for (const auto& slot : strip->SlotViews()) {
    EXPECT_TRUE(Shown(slot->_unLocked)) << "a first load unlocks four empty slots";
    EXPECT_FALSE(Shown(slot->_locked));
    EXPECT_FALSE(Shown(slot->_hasChest));
  }
  EXPECT_EQ(strip->Canvas()->alpha, 1.0f);
  EXPECT_EQ(strip->_refreshTimer->GetText().rfind("Refresh in 23:59:", 0), 0u) << strip->_refreshTimer->GetText();

  strip->SlotViews()[1]->Button()->Press();
  Frame();
  ASSERT_TRUE(strip->_toolTip->GetGameObject().ActiveSelf());
  EXPECT_EQ(strip->_toolTipText->GetText(), "Play to earn a chest");
  EXPECT_GT(strip->_toolTip->Position().y, strip->SlotViews()[1]->GetTransform().Position().y);
  UIManager::Instance()->_popupSystem->_backdrop->Press();
  ASSERT_TRUE(RunUntil([&] { return !strip->_toolTip->GetGameObject().ActiveSelf(); }, 60))
      << "the next tap closes it";

  IDailyChestPort* port = TutorialPort<IDailyChestPort>::Current();
  ASSERT_EQ(port, static_cast<IDailyChestPort*>(strip));
  EXPECT_TRUE(port->IsFeatureEnabled());
  EXPECT_TRUE(port->IsFeatureEnableAndIsUnlockLevel()) << "the player stands at its first level";
}

TEST_F(DailyChestViewTest, UntilTheLockIsRecordedTheStripHasItsSlotsButIsInvisible) {
  ASSERT_NO_FATAL_FAILURE(Enter(true, false));
  EXPECT_EQ(strip->SlotViews().size(), 4u);
  EXPECT_EQ(strip->Canvas()->alpha, 0.0f);
  EXPECT_FALSE(strip->Canvas()->interactable);
}

TEST_F(DailyChestViewTest, WithTheFeatureOffTheStripHasNoSlotsAndTheTutorialsSeeItOff) {
  ASSERT_NO_FATAL_FAILURE(Enter(false, false));
  EXPECT_TRUE(strip->SlotViews().empty());
  ASSERT_NE(TutorialPort<IDailyChestPort>::Current(), nullptr);
  EXPECT_FALSE(TutorialPort<IDailyChestPort>::Current()->IsFeatureEnabled());
}

}  // namespace
