// The first two levels as a new player plays them: the first battle's
// lessons followed, the gears bought and placed by drag, each fight watched
// to its win with the troops on the battlefield, the win popup's rewards
// collected and paid at the menu, the lessons the menu starts after each win
// followed through their blockers, the menu's tabs walked, and the next
// level started from the home tab; the third level's run is ended from the
// pause popup and the window closed.
#include "window/support/ScriptedPlayer.h"

namespace {

using testing_support::WindowSize;
using State = GameStateManager::GameState;

class FirstLevelsWinTest : public testing_support::ScriptedPlayerTest {
 protected:
  FirstLevelsWinTest() { shotFolder = "levels"; }
};

TEST_P(FirstLevelsWinTest, ANewPlayerFollowsTheLessonsAndWinsTheFirstTwoLevels) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  Boot::RegisterBuildList();
  StartPlayer();
  WindowFrame();
  ASSERT_TRUE(ShowUntil([] { return BaseGameContext::Instance()->Startup().IsCompleted(); }));
  ASSERT_TRUE(ShowUntil([] { return PurchaseShopController::OpenShop != nullptr; }, 900));
  ASSERT_TRUE(ShowUntil([] { return engine::GameObject::Find("BurnAwayCanvas") == nullptr; }));
  for (int level = 1; level <= 2; ++level) {
    ASSERT_NO_FATAL_FAILURE(WinLevel(level));
    ASSERT_NO_FATAL_FAILURE(CollectAndReturnToTheMenu(level));
    ASSERT_NO_FATAL_FAILURE(FollowTheMenusLessons(level));
    ASSERT_NO_FATAL_FAILURE(testing_support::TabWalk(*this, "win-" + std::to_string(level)).Walk());
    ASSERT_NO_FATAL_FAILURE(PlayFromTheMenu(level + 1));
  }
  Shot("level3-shop");
  ASSERT_NO_FATAL_FAILURE(EndTheRunFromThePause(State::Store));
  ASSERT_NO_FATAL_FAILURE(CloseTheWindowWithTheRecordsSaved());
}


INSTANTIATE_TEST_SUITE_P(WindowSizes, FirstLevelsWinTest,
                         ::testing::Values(WindowSize{720, 1280}, WindowSize{1080, 1920}, WindowSize{540, 960},
                                           WindowSize{1280, 720}),
                         FirstLevelsWinTest::SizeName);

}  // namespace
