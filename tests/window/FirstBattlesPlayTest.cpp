// A new player's first battle in the window, played as a person plays it:
// only SDL pointer and key events at screen points, each aimed at what the
// UI or the board says stands there (WindowReach), and each checked on a
// screenshot to be drawn. The player sees the first shop, follows the
// lesson's hand while a lesson shows (the peg, the move or the button),
// buys and places gears by drag, starts the fight from the shop's button,
// sees the troops on the battlefield at a readable size, pauses on Escape in the shop and in the fight, ends the run from the
// pause popup, and closes the window with every record saved. The same
// script runs in a phone's portrait at three sizes and in a landscape window.
#include "window/support/ScriptedPlayer.h"

namespace {

using testing_support::WindowSize;
using State = GameStateManager::GameState;
using engine::Rect;

class FirstBattlesPlayTest : public testing_support::ScriptedPlayerTest {};

TEST_P(FirstBattlesPlayTest, ANewPlayerSeesTheFirstShopBuysByDragFightsPausesOnEscapeAndEndsTheRun) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  Boot::RegisterBuildList();
  StartPlayer();
  WindowFrame();
  ASSERT_TRUE(ShowUntil([] { return BaseGameContext::Instance()->Startup().IsCompleted(); }));
  ASSERT_TRUE(ShowUntil([] { return PurchaseShopController::OpenShop != nullptr; }, 900))
      << "a new player starts in the first battle's shop";
  ASSERT_TRUE(ShowUntil([] { return engine::GameObject::Find("BurnAwayCanvas") == nullptr; }));

  // The first shop as a new player sees it: the HUD, every peg of the board
  // within reach, the shop's gears with their prices, and the lesson's hand
  // while a lesson runs.
  {
    const engine::PixelBuffer shown = Shot("first-shop");
    auto* screen = engine::Object::FindObjectOfType<GameplayScreen>();
    ASSERT_NE(screen, nullptr);
    for (const char* part : {"Coins", "BaseHealth", "Progress", "Pause", "Settings", "SpeedUp"}) {
      engine::Transform* found = screen->GetTransform().Find(part);
      ASSERT_NE(found, nullptr) << part;
      const Rect at = WindowReach::UiScreenRect(found->GetGameObject());
      EXPECT_TRUE(WindowReach::Inside(at, window->Width(), window->Height())) << part;
      ExpectDrawn(shown, at, part);
    }
    for (GearPeg* peg : Pegs()) {
      Rect at;
      EXPECT_TRUE(ReachOnBoard(*peg, *BattleCamera(), at));
    }
    for (GearStoreSlot* slot : PurchaseShopController::OpenShop->allSlots) {
      if (!slot->GearDisplay) continue;
      Rect at;
      EXPECT_TRUE(ReachOnBoard(*slot->GearDisplay, *BattleCamera(), at));
      EXPECT_FALSE(slot->costLabel->GetText().empty()) << "each offer shows its price, or that it is free";
      EXPECT_TRUE(WindowReach::Inside(WindowReach::UiScreenRect(slot->costLabel->GetGameObject()), window->Width(),
                                      window->Height()));
    }
    for (LessonHand* hand : engine::Object::FindObjectsOfType<LessonHand>())
      EXPECT_NE(hand->Current(), nullptr) << "a running lesson's hand points at its place";
  }

  // The HUD's pause button pauses the shop phase, and so does Escape; the
  // popup's resume goes back to it.
  ASSERT_NO_FATAL_FAILURE(
      Press(engine::Object::FindObjectOfType<GameplayScreen>()->pauseButton->GetGameObject(), "hud-pause"));
  ASSERT_TRUE(ShowUntil([&] { return ShownPause() != nullptr; }, 60)) << "the pause button opens the pause popup";
  ASSERT_NO_FATAL_FAILURE(Press(ShownPause()->_okButton->GetGameObject(), "pause-resume"));
  ASSERT_TRUE(ShowUntil([&] { return ShownPause() == nullptr; }, 60));
  ASSERT_NO_FATAL_FAILURE(PauseAndResume());
  EXPECT_EQ(CurrentState(), State::Store);

  // Gears bought by drag, the fight started from the shop's button.
  const float coins = GameWorldStatsManager::Instance()->Coins();
  ASSERT_NO_FATAL_FAILURE(ShopTurn());
  ASSERT_TRUE(ShowUntil([] { return CurrentState() == State::Combat; }, 600)) << "the fight starts";
  EXPECT_LT(GameWorldStatsManager::Instance()->Coins(), coins) << "the dragged gears are paid";
  ASSERT_NO_FATAL_FAILURE(ExpectTroopsOnTheBattlefield());

  // Escape pauses the fight, the popup's resume goes on with it; ending the
  // run from the pause popup leaves the battle.
  ASSERT_NO_FATAL_FAILURE(PauseAndResume());
  EXPECT_EQ(CurrentState(), State::Combat);
  ASSERT_NO_FATAL_FAILURE(EndTheRunFromThePause(State::Combat));
  ExpectEverySpriteDrawnFromItsArt("the first battle");
  ASSERT_NO_FATAL_FAILURE(CloseTheWindowWithTheRecordsSaved());
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, FirstBattlesPlayTest,
                         ::testing::Values(WindowSize{720, 1280}, WindowSize{1080, 1920}, WindowSize{540, 960},
                                           WindowSize{1280, 720}),
                         FirstBattlesPlayTest::SizeName);

}  // namespace

