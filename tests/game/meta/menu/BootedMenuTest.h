#pragma once
// A booted game whose player is past the first battle, brought to the main
// menu's pre-game state: the fixture of the tests that drive the menu's tabs
// and popups as a player does.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "game/app/boot/BuildList.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/patches/CompensationPopup.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/shop/offers/OfferPackTabPopup.h"
#include "game/tutorial/support/ShippedTutorial.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/UIManager.h"
#include "support/EngineTest.h"

namespace testing_support {

class BootedMenuTest : public EngineTest {
 protected:
  // `levelCounter` is the player's level counter; `beforeMenu` sets records
  // before the menu's first entry reads them.
  void BootIntoMenu(int32_t levelCounter, const std::function<void()>& beforeMenu = {}) {
    Boot::RegisterBuildList();
    StartPlayer();
    Frame();
    ASSERT_TRUE(RunUntil([] { return BaseGameContext::Instance()->Startup().IsCompleted(); }));
    CairnManager::Instance()->GetData<GameVariables>()->FirstTutorial = true;
    CairnManager::Instance()->GetData<GameParams>()->AnalyticsTracking = levelCounter;
    tutorial_testing::CompleteShippedTutorials();
    if (beforeMenu) beforeMenu();
    ASSERT_TRUE(RunUntil(
        [] {
          DismissEntryPopups();
          GameStateManager* states = GameStateManager::Instance();
          return states && states->CurrentGameState() == GameStateManager::GameState::Pregame &&
                 MainMenuScreen::Instance();
        },
        1200));
  }
  // The entry's own popups a player would close: the packs on offer and a due compensation.
  static void DismissEntryPopups() {
    if (!UIManager::Instance() || !UIManager::Instance()->PopupSystem()) return;  // the main scene is not there yet
    if (OfferPackTabPopup* offer = nullptr; Popup::TryGetActive(offer)) offer->Close();
    if (CompensationPopup* compensation = nullptr; Popup::TryGetActive(compensation)) compensation->Close();
  }
};

}  // namespace testing_support
