// The main menu's tab bar and the battle HUD's buttons and health counter
// show their icons drawn from their art, each with its label still readable:
// the icon's rectangle lies in the window and shows the art's own colours
// (neither the labelled shape of a name without art, nor what lies under a
// hidden icon), and the label under it fits its rectangle and shows text.
#include <cmath>
#include <set>

#include "engine/loop/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/window/SpriteArt.h"
#include "game/battle/flow/scene/GameplayScreen.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/meta/menu/screens/PreGameRootCanvasController.h"
#include "game/ui/screens/AccessControlButton.h"
#include "game/ui/screens/Tab.h"
#include "game/ui/screens/TabsController.h"
#include "window/support/LayoutAudit.h"
#include "WindowTest.h"

namespace {

using State = GameStateManager::GameState;

// The art of `sprite` rasterised on its own at a size, as the window rasterises it.
struct OwnRaster {
  std::set<uint32_t> colours;  // of its fully covered pixels, as 0xRRGGBBAA
  int covered = 0;             // how many pixels it covers fully
};
OwnRaster RasteriseAlone(const std::string& sprite, int width, int height) {
  OwnRaster own;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    engine::SpriteArt art(renderer, engine::Application::assetsPath() + "/Art");
    if (const engine::SpriteArt::Raster* raster = art.Texture(sprite, static_cast<float>(width), static_cast<float>(height)))
      SDL_RenderCopy(renderer, raster->texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }
  for (int y = 0; y < height; ++y) {
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = row + x * 4;
      if (p[3] != 255) continue;
      ++own.covered;
      own.colours.insert(static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
                         static_cast<uint32_t>(p[2]) << 8 | 0xFF);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return own;
}

class IconWindowTest : public testing_support::WindowTest {
 protected:
  // The icon `sprite` is drawn from its art in `face`, over its `label`.
  void ExpectIcon(const engine::PixelBuffer& shown, const engine::GameObject& face, const std::string& sprite) {
    SCOPED_TRACE(face.GetName() + ": " + sprite);
    const engine::Image* icon = nullptr;
    for (const engine::Image* image : face.GetComponentsInChildren<engine::Image>())
      if (image->sprite == sprite && image->IsActiveAndEnabled()) icon = image;
    ASSERT_NE(icon, nullptr) << "an image shows the icon";
    const engine::Rect at = ScreenRect(icon->GetGameObject());
    ASSERT_TRUE(testing_support::WindowReach::Inside(at, window->Width(), window->Height()))
        << "the icon " << testing_support::WindowReach::Describe(at) << " lies in the window";
    ASSERT_GE(std::min(at.width, at.height), 30) << "big enough to make out";
    // Drawn from its art, the icon shows as many pixels of the art's own colours as the art covers.
    const OwnRaster own = RasteriseAlone(sprite, static_cast<int>(std::ceil(at.width)), static_cast<int>(std::ceil(at.height)));
    ASSERT_GT(own.covered, 100) << "the art covers part of its box";
    int shownOwn = 0;
    for (int32_t y = static_cast<int32_t>(at.yMin()); y < static_cast<int32_t>(at.yMax()); ++y)
      for (int32_t x = static_cast<int32_t>(at.xMin()); x < static_cast<int32_t>(at.xMax()); ++x)
        shownOwn += own.colours.contains(PixelAt(shown, {static_cast<float>(x), static_cast<float>(y)}));
    EXPECT_GT(shownOwn, own.covered * 8 / 10) << "of the " << own.covered << " pixels the art covers";

    const engine::Text* label = face.GetComponentInChildren<engine::Text>();
    ASSERT_NE(label, nullptr);
    const engine::Rect text = ScreenRect(label->GetGameObject());
    EXPECT_FALSE(text.Overlaps(at)) << "'" << label->GetText() << "' lies beside the icon, not under it";
    const uint32_t faceColour = PixelAt(shown, {text.xMin() + 1, text.yMin() + 1});
    EXPECT_GT(CountOther(shown, text, faceColour), 20) << "'" << label->GetText() << "' is drawn as text";
    std::string faults;
    for (const std::string& fault : audit.Check(face, {720, 1280})) faults += "\n  " + fault;
    EXPECT_EQ(faults, "");
  }

  testing_support::LayoutAudit audit;
};

TEST_F(IconWindowTest, TheTabBarAndTheBattleHudShowTheirIconsFromTheirArtAboveReadableLabels) {
  ASSERT_NO_FATAL_FAILURE(StartReturningPlayer());
  ASSERT_TRUE(ShowUntil([] { return CurrentState() == State::Pregame; }));
  ASSERT_TRUE(ShowUntil([] { return engine::GameObject::Find("BurnAwayCanvas") == nullptr; }));
  MainMenuScreen* menu = MainMenuScreen::Instance();
  ASSERT_NE(menu, nullptr);
  // A locked tab is dimmed under a cover: every tab is opened to the player, to be seen as it is.
  for (const auto& tab : menu->TabsController()->_tabs) tab->Button->SetAccessState(AccessState::Unlocked);
  WindowFrame();
  engine::PixelBuffer shown = Screenshot();
  ASSERT_EQ(menu->TabsController()->_tabs.size(), 6u);
  for (const auto& tab : menu->TabsController()->_tabs)
    ExpectIcon(shown, tab->GetGameObject(), "Icons/Tabs/" + tab->GetGameObject().GetName());

  auto* home = MainMenuScreenExtensions::GetMainMenuSubScreen<PreGameRootCanvasController>();
  ASSERT_NE(home, nullptr);
  Click(ScreenRect(home->_normalButtonFight->GetGameObject()).center());
  ASSERT_TRUE(ShowUntil([] { return PurchaseShopController::OpenShop != nullptr; }, 600));
  PurchaseShopController* shop = PurchaseShopController::OpenShop;
  shop->Close(false);
  shop->StartFight();
  ASSERT_TRUE(ShowUntil([] { return CurrentState() == State::Combat; }, 120));
  WindowFrames(30);  // the shop's fade is over
  auto* hud = engine::Object::FindObjectOfType<GameplayScreen>();
  ASSERT_NE(hud, nullptr);
  shown = Screenshot();
  ExpectIcon(shown, hud->pauseButton->GetGameObject(), "Icons/Hud/Pause");
  ExpectIcon(shown, hud->settingsButton->GetGameObject(), "Icons/Hud/Settings");
  for (const char* name : {"SpeedUp", "BaseHealth"}) {
    engine::GameObject* face = engine::GameObject::Find(name);
    ASSERT_NE(face, nullptr) << name;
    ExpectIcon(shown, *face, std::string("Icons/Hud/") + (face->GetName() == "SpeedUp" ? "Speed" : "Health"));
  }
}

}  // namespace
