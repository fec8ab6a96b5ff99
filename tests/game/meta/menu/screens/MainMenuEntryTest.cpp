// The booted game's menu between battles: a feature due at the player's
// level opens at the next menu entry with its popup, and the shop tab then
// opens the shop.
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "game/app/boot/BuildList.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/menu/locks/FeatureUnlockedPopup.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/shop/purchase/IAPCanvasController.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/UIManager.h"
#include "support/EngineTest.h"

namespace {

using State = GameStateManager::GameState;

class MainMenuEntryTest : public testing_support::EngineTest {};

// Checks the order of an unlock: first the save record, then the popup, and the tab itself last.
TEST_F(MainMenuEntryTest, TheShopUnlocksAtTheFirstEntryItIsDueAndItsTabThenOpensTheShop) {
  Boot::RegisterBuildList();
  StartPlayer();
  Frame();
  ASSERT_TRUE(RunUntil([] { return BaseGameContext::Instance()->Startup().IsCompleted(); }));
  // A player with one level won comes back to the menu.
  CairnManager::Instance()->GetData<GameVariables>()->FirstTutorial = true;
  // At counter 1 the shop is due but the deck isn't, so one menu entry shows both outcomes.
  CairnManager::Instance()->GetData<GameParams>()->AnalyticsTracking = 1;
  bool popupSeen = false;
  bool savedBeforePopup = false;
  // The wait condition also acts as an observer. It is evaluated repeatedly while the game runs,
  // which lets it look at the state at the moment the popup is up, before Pregame ends the wait.
  ASSERT_TRUE(RunUntil([&] {
    FeatureUnlockedPopup* popup = nullptr;
    // The flag makes the checks run once, at the first sighting. The manager is tested first
    // because the wait begins before the menu's UI is sure to exist.
    if (!popupSeen && UIManager::Instance() && Popup::TryGetActive(popup)) {
      popupSeen = true;
      // Copied into a flag at that moment, because after the wait the record would be unlocked
      // either way and prove nothing about the order.
      savedBeforePopup = CairnManager::Instance()->GetData<UIUnlockSave>()->IsUnlocked("IAPShopDisplay");
      EXPECT_FALSE(MainMenuScreen::Instance()->IsTabUnlocked(TabId::IAPShop)) << "it opens when the flight lands";
    }
    GameStateManager* states = GameStateManager::Instance();
    return states && states->CurrentGameState() == State::Pregame;
  }, 1200));
  EXPECT_TRUE(popupSeen) << "the unlock popup plays in the entry flow";
  EXPECT_TRUE(savedBeforePopup);
  MainMenuScreen* menu = MainMenuScreen::Instance();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->IsTabUnlocked(TabId::IAPShop));
  EXPECT_FALSE(menu->IsTabUnlocked(TabId::Deck)) << "due at a later level";
  ASSERT_TRUE(menu->SimulateClickOnTab(TabId::IAPShop));
  Frame();
  ASSERT_NE(IAPCanvasController::Instance(), nullptr);
  EXPECT_TRUE(IAPCanvasController::Instance()->IsActiveAndEnabled()) << "the shop tab shows the shop";
  // Covers the whole run from boot to shop, not just the last step. The first error is printed on
  // failure, and the empty check keeps front from being called on an empty list.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u)
      << (log.Texts(engine::LogLevel::Error).empty() ? "" : log.Texts(engine::LogLevel::Error).front());
}

}  // namespace
