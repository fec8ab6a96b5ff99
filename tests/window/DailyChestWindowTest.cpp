// The daily chest's popup in its window: a gold chest tapped in the
// pre-game strip opens a popup that draws the five stars of its tier and,
// at the upgrade positions, the maximum mark first and the empty marks after.
#include <string>

#include "engine/ui/RectTransform.h"
#include "game/app/boot/BuildList.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/ShopRecords.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/ItemService.h"
#include "game/items/chests/Chest.h"
#include "game/kernel/BaseGameContext.h"
#include "game/kernel/ContextLookup.h"
#include "game/shop/dailychest/DailyChestPopup.h"
#include "game/shop/dailychest/DailyChestService.h"
#include "game/shop/dailychest/DailyChestUpgradeStatusView.h"
#include "game/shop/dailychest/DailyChestView.h"
#include "game/tutorial/support/ShippedTutorial.h"
#include "game/ui/screens/PopupSystem.h"
#include "WindowTest.h"

namespace {

using State = GameStateManager::GameState;

// Boots the game to its menu with the daily chest enabled, claims a gold chest, and reads colours
// back from the window once the popup is open. BootWithAGoldChest must run first: it sets `strip`,
// through which the test finds the slot to click. The checks sample one pixel at the centre of
// each element and accept a range of colours, so they tell golden, purple and dark apart without
// fixing exact shades.
class DailyChestWindowTest : public testing_support::WindowTest {
 protected:
  // Pixels are packed with red in the top byte and alpha in the lowest. The cast drops what lies
  // above the wanted byte: for 0xFFCC00FF, a shift by 16 leaves 0xFFCC and the cast keeps 0xCC,
  // the green.
  static uint8_t Channel(uint32_t pixel, int shift) { return static_cast<uint8_t>(pixel >> shift); }
  static uint8_t Red(uint32_t pixel) { return Channel(pixel, 24); }
  static uint8_t Green(uint32_t pixel) { return Channel(pixel, 16); }
  static uint8_t Blue(uint32_t pixel) { return Channel(pixel, 8); }

  // A player at the chest's first level, the strip shown, a gold chest in the first slot.
  void BootWithAGoldChest() {
    // A fatal assertion only returns from the function it stands in; the wrapper makes a failed
    // start end this function as well.
    ASSERT_NO_FATAL_FAILURE(StartReturningPlayer());
    CairnManager::Instance()->GetData<GameParams>()->AnalyticsTracking = 3;
    tutorial_testing::CompleteShippedTutorials();
    // Held by reference, so the assignments change the configuration itself and not a copy. They
    // are made before the wait for the menu below.
    DailyChestConfig& config = RemoteConfigOrDefaults<DailyChestConfig>();
    config.Enable = true;
    config.UnlockChapter = 1;
    config.UnlockLevel = 1;
    CairnManager::Instance()->GetData<UIUnlockSave>()->Unlock(DailyChestService::FEATURE_LOCK_ID);
    ASSERT_TRUE(ShowUntil([] {
      // The manager may not exist yet in the first frames, so a null instance counts as not there
      // yet.
      GameStateManager* states = GameStateManager::Instance();
      return states && states->CurrentGameState() == State::Pregame;
    }));
    ASSERT_TRUE(ShowUntil([] { return engine::GameObject::Find("BurnAwayCanvas") == nullptr; }));
    strip = engine::Object::FindObjectOfType<DailyChestView>();
    ASSERT_NE(strip, nullptr);
    // The first slot is indexed below and again in the test, so an empty strip must stop here.
    ASSERT_FALSE(strip->SlotViews().empty());
    auto* chests = ContextLookup::Find<DailyChestService>();
    chests->Claim(ContextLookup::Find<ItemService>()->Get<ChestSO>(ItemNames::ChestGold), 1, {}, {});
    // The claim changes the service; the slot's view is then refreshed by hand so that it is up to
    // date before the click.
    strip->SlotViews()[0]->UpdateView();
  }

  DailyChestView* strip = nullptr;
};

TEST_F(DailyChestWindowTest, AGoldChestTappedInTheStripDrawsFiveStarsTheMaximumMarkAndThreeEmptyPositions) {
  BootWithAGoldChest();
  Click(ScreenRect(strip->SlotViews()[0]->GetGameObject()).center());
  DailyChestPopup* popup = nullptr;
  // TryGetActive fills `popup` through the captured reference, so the pointer is set once the wait
  // succeeds. The assertion keeps a null one from being used below.
  ASSERT_TRUE(ShowUntil([&] { return Popup::TryGetActive(popup); }, 60)) << "a click on the slot opens its popup";
  WindowFrames(30);  // the popup's opening settles
  engine::PixelBuffer shown = Screenshot();

  for (const auto& star : popup->_stars) {
    const uint32_t pixel = PixelAt(shown, ScreenRect(*star).center());
    // Golden means much red and little blue: 0xFFC830FF passes with red 0xFF and blue 0x30, while
    // a white pixel fails the blue limit.
    EXPECT_GT(Red(pixel), 0xE0) << std::hex << pixel << ": a star is drawn golden";
    EXPECT_LT(Blue(pixel), 0x50) << std::hex << pixel;
  }
  // Fixes the count before positions 0 to 3 are indexed.
  ASSERT_EQ(popup->UpgradeViews().size(), 4u);
  const uint32_t maxMark = PixelAt(shown, ScreenRect(*popup->UpgradeViews()[0]->_emptyMax).center());
  // Blue above red and red above green makes a purple. A grey pixel, with all three equal, fails
  // both comparisons.
  EXPECT_GT(Blue(maxMark), Red(maxMark)) << std::hex << maxMark << ": the maximum mark covers the first position";
  EXPECT_GT(Red(maxMark), Green(maxMark)) << std::hex << maxMark;
  // Starts at 1 because position 0 shows the maximum mark. The blue limit is a little higher than
  // the others, which lets a dark, slightly bluish shade such as 0x303048FF pass.
  for (size_t i = 1; i < 4; ++i) {
    const uint32_t empty = PixelAt(shown, ScreenRect(*popup->UpgradeViews()[i]->_empty).center());
    EXPECT_LT(Red(empty), 0x40) << i << std::hex << " " << empty << ": an empty position is drawn dark";
    EXPECT_LT(Green(empty), 0x40) << i;
    EXPECT_LT(Blue(empty), 0x50) << i;
  }
}

}  // namespace
