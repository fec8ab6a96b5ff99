// Players converted from the older game who are past the summon portal's
// level get the portal one level later, through the upgrading players'
// tutorial; the menu's entry moves the portal's locker there.
#include <gtest/gtest.h>

#include "game/app/boot/BuildList.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/data/CairnManager.h"
#include "game/data/SaveGameService.h"
#include "game/meta/patches/CompensationPopup.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/KeptRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/menu/locks/FeatureUnlockerService.h"
#include "game/meta/menu/screens/MainMenuTemplates.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/Screen.h"
#include "game/ui/screens/TemplateParts.h"
#include "support/EngineTest.h"

namespace {

using State = GameStateManager::GameState;

class SummonTestScreen final : public UI::Screen {};

class PortalMigrationTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    // The screen template is registered outside the fixture, so it has to be dropped here or it
    // would outlast the test.
    engine::Templates::Clear();
    EngineTest::TearDown();
  }
  // The booted game with a summon screen in its tab, for a player at this
  // level counter, then entered into the menu until the entry flow ends.
  void EnterMenu(int32_t counter, bool compensationDue, MigrationHelperSave before) {
    Boot::RegisterBuildList();
    engine::Templates::Register(MainMenuTabs::ScreenPath(TabId::Gacha),
                                TemplateParts::UiPrefab("Summon", [](engine::GameObject& go) { go.AddComponent<SummonTestScreen>(); }));
    StartPlayer();
    Frame();
    // The save records are written only after startup has completed and before the menu is
    // reached, so that the entry flow sees the values of the test.
    ASSERT_TRUE(RunUntil([] { return BaseGameContext::Instance()->Startup().IsCompleted(); }));
    CairnManager* cairn = CairnManager::Instance();
    cairn->GetData<GameVariables>()->FirstTutorial = true;
    cairn->GetData<GameParams>()->AnalyticsTracking = counter;
    // Stored inverted: compensationDue leaves UserCompensated false, which is how these tests
    // describe a converted player.
    cairn->GetData<RollbackSave>()->UserCompensated = !compensationDue;
    Migration() = before;
    ASSERT_TRUE(RunUntil([] {
      // Nobody presses a button here, so each poll closes the compensation popup if it is open and
      // then looks at the state.
      if (CompensationPopup* compensation = nullptr; Popup::TryGetActive(compensation)) compensation->Close();
      GameStateManager* states = GameStateManager::Instance();
      return states && states->CurrentGameState() == State::Pregame;
    }, 3000));
  }
  static MigrationHelperSave& Migration() {
    return BaseGameContext::Get<SaveGameService>()->Records().MigrationHelperSave;
  }
  // The cast gives null when the locker has another type, so callers assert on the pointer before
  // they read _unlockLevel.
  static LevelFeatureLocker* Portal() {
    return dynamic_cast<LevelFeatureLocker*>(
        BaseGameContext::Get<FeatureUnlockerService>()->GetFeatureLockerByID(MainMenuTabs::PortalLockId));
  }
  static bool PortalUnlocked() { return CairnManager::Instance()->GetData<UIUnlockSave>()->IsUnlocked("portalunlock"); }
};

TEST_F(PortalMigrationTest, AConvertedPlayerPastThePortalGetsItAtTheNextLevel) {
  // The portal's own level is 3 and the counter stands at 5, so the new level is 5 + 1 = 6 and the
  // portal is not yet due.
  EnterMenu(5, true, {});
  EXPECT_TRUE(Migration().InMigrationTutorial);
  EXPECT_EQ(Migration().PortalUnlockIndex, 6);
  ASSERT_NE(Portal(), nullptr);
  EXPECT_EQ(Portal()->_unlockLevel, 6);
  EXPECT_FALSE(PortalUnlocked()) << "no longer due at 5";
}

TEST_F(PortalMigrationTest, APlayerStillInTheMigrationTutorialKeepsTheLevelGivenBefore) {
  // A fresh migration at 5 would give 6; the stored 8 has to survive, and the locker takes it over
  // from the record.
  EnterMenu(5, false, {.InMigrationTutorial = true, .PortalUnlockIndex = 8});
  EXPECT_EQ(Migration().PortalUnlockIndex, 8);
  ASSERT_NE(Portal(), nullptr);
  EXPECT_EQ(Portal()->_unlockLevel, 8);
  EXPECT_FALSE(PortalUnlocked());
}

TEST_F(PortalMigrationTest, APlayerNotConvertedMeetsThePortalAtItsOwnLevel) {
  // With no compensation due, the locker keeps level 3, and a counter of 3 is enough to unlock it.
  EnterMenu(3, false, {});
  EXPECT_FALSE(Migration().InMigrationTutorial);
  ASSERT_NE(Portal(), nullptr);
  EXPECT_EQ(Portal()->_unlockLevel, 3);
  EXPECT_TRUE(PortalUnlocked()) << "due at 3 and played in the entry flow";
}

TEST_F(PortalMigrationTest, AConvertedPlayerNotYetPastTheSecondLevelIsNotMigrated) {
  // Compensation is due, but a counter of 2 is still below the portal's level 3, so there is
  // nothing to postpone.
  EnterMenu(2, true, {});
  EXPECT_FALSE(Migration().InMigrationTutorial);
  ASSERT_NE(Portal(), nullptr);
  EXPECT_EQ(Portal()->_unlockLevel, 3);
}

}  // namespace
