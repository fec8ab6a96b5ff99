// The main menu in its window, as a returning player sees it between
// battles: the tab bar and the fight button drawn with their labels, and a
// click on the fight button entering the battle.
#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/boot/BuildList.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/meta/menu/screens/PreGameRootCanvasController.h"
#include "WindowTest.h"

namespace {

using State = GameStateManager::GameState;

class MainMenuWindowTest : public testing_support::WindowTest {
 protected:
  // Boots a player who has played before, so the menu comes up between battles.
  void BootToTheMenu() {
    ASSERT_NO_FATAL_FAILURE(StartReturningPlayer());
    ASSERT_TRUE(ShowUntil([] { return CurrentState() == State::Pregame; }));
    // The start-up image over the middle of the screen dissolves.
    ASSERT_TRUE(ShowUntil([] { return engine::GameObject::Find("BurnAwayCanvas") == nullptr; }));
    menu = MainMenuScreen::Instance();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsActiveAndEnabled());
  }

  MainMenuScreen* menu = nullptr;
};

TEST_F(MainMenuWindowTest, TheMenusButtonsShowTheirLabelsWhereTheyStandAndPlayEntersTheBattle) {
  BootToTheMenu();
  auto* home = MainMenuScreenExtensions::GetMainMenuSubScreen<PreGameRootCanvasController>();
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(home->IsActiveAndEnabled()) << "the menu opens on its home tab";
  engine::PixelBuffer shown = Screenshot();

  // Every tab and the fight button: drawn, with a label of text pixels inside.
  std::vector<engine::GameObject*> buttons{&home->_normalButtonFight->GetGameObject()};
  for (const auto& tab : menu->TabsController()->_tabs) buttons.push_back(&tab->GetGameObject());
  for (engine::GameObject* button : buttons) {
    SCOPED_TRACE(button->GetName());
    const engine::Rect rect = ScreenRect(*button);
    ASSERT_GT(rect.width, 0);
    const uint32_t fill = PixelAt(shown, {rect.x + 3, rect.y + 3});
    EXPECT_NE(fill, kBackground) << "the button is drawn";
    auto* label = button->GetComponentInChildren<engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->GetText().empty());
    const engine::Rect text = ScreenRect(label->GetGameObject());
    EXPECT_TRUE(rect.Overlaps(text)) << "the label lies on its button";
    EXPECT_GT(CountOther(shown, text, fill), 20) << "'" << label->GetText() << "' is drawn as text";
  }
  auto* fightLabel = home->_normalButtonFight->GetComponentInChildren<engine::Text>();
  EXPECT_EQ(fightLabel->GetText(), "Play");
  ExpectEverySpriteDrawnFromItsArt("the menu");

  Click(ScreenRect(home->_normalButtonFight->GetGameObject()).center());
  ASSERT_TRUE(ShowUntil([] { return PurchaseShopController::OpenShop != nullptr; }, 600)) << "the battle's shop opens";
  EXPECT_FALSE(menu->IsActiveAndEnabled()) << "the battle's screen replaces the menu";
  EXPECT_EQ(CurrentState(), State::Store);
  std::vector<GearPeg*> pegs;
  GearGridController::Instance()->GetAllPegs(pegs);
  std::erase(pegs, nullptr);
  ASSERT_FALSE(pegs.empty());
  WindowFrames(5);
  ExpectEverySpriteDrawnFromItsArt("the battle's shop");
}

}  // namespace
