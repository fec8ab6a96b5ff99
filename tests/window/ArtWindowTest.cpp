// The game's screens drawn from their art: the main menu, the battle a
// returning player enters from it and its fight show every sprite on screen
// from its SVG, none as a labelled shape. With BRASSMOOR_SCREENSHOTS set to a
// folder the test writes what it saw there (menu.png, battle.png, fight.png).
#include <cstdlib>
#include <filesystem>

#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/window/Png.h"
#include "game/app/boot/BuildList.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/scene/CharacterManager.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/meta/menu/screens/PreGameRootCanvasController.h"
#include "WindowTest.h"

namespace {

using State = GameStateManager::GameState;

class ArtWindowTest : public testing_support::WindowTest {
 protected:
  // The UI images that show a sprite inside the window: there must be some, or nothing was checked.
  static int SpritesOnScreen() {
    int count = 0;
    const engine::Rect screen{0, 0, 720, 1280};
    for (engine::Image* image : engine::Object::FindObjectsOfType<engine::Image>())
      if (image->IsActiveAndEnabled() && !image->sprite.empty() && image->color.a > 0 &&
          screen.Overlaps(ScreenRect(image->GetGameObject())))
        ++count;
    return count;
  }
  // Draws a few frames and what they showed: no sprite fell back to its
  // shape, then or on any frame before (a sprite warns only once).
  void ExpectArtOnly(const char* screen) {
    WindowFrames(5);
    engine::PixelBuffer shown = Screenshot();
    for (const std::string& warning : log.Texts(engine::LogLevel::Warning))
      EXPECT_EQ(warning.find("The sprite "), std::string::npos) << screen << ": " << warning;
    log.Clear();
    if (const char* folder = std::getenv("BRASSMOOR_SCREENSHOTS"))
      EXPECT_TRUE(engine::WritePng((std::filesystem::path(folder) / (std::string(screen) + ".png")).string(), shown));
  }

  engine::LogCapture log;
};

TEST_F(ArtWindowTest, TheMenuTheBattleItEntersAndItsFightDrawEverySpriteOnScreenFromItsArt) {
  ASSERT_NO_FATAL_FAILURE(StartReturningPlayer());
  ASSERT_TRUE(ShowUntil([] { return CurrentState() == State::Pregame; }));
  ASSERT_TRUE(ShowUntil([] { return engine::GameObject::Find("BurnAwayCanvas") == nullptr; }));
  auto* home = MainMenuScreenExtensions::GetMainMenuSubScreen<PreGameRootCanvasController>();
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(home->IsActiveAndEnabled());
  EXPECT_GT(SpritesOnScreen(), 0);
  ExpectArtOnly("menu");

  Click(ScreenRect(home->_normalButtonFight->GetGameObject()).center());
  ASSERT_TRUE(ShowUntil([] { return PurchaseShopController::OpenShop != nullptr; }, 600));
  ASSERT_TRUE(ShowUntil([] { return engine::GameObject::Find("BurnAwayCanvas") == nullptr; }));
  ExpectArtOnly("battle");

  PurchaseShopController* shop = PurchaseShopController::OpenShop;
  shop->Close(false);
  shop->StartFight();
  EnemyManager* enemies = engine::Object::FindObjectOfType<EnemyManager>();
  ASSERT_NE(enemies, nullptr);
  ASSERT_TRUE(RunUntil([&] { return enemies->AllCharacters.size() >= 3; }, 3600)) << "the fight's enemies come";
  ExpectArtOnly("fight");
}

}  // namespace
