// The sample shop in its window: the served catalogue's sections drawn one
// under the other with their product tiles inside the scroll view, and
// nothing of the shop once it is closed.
#include <cstdlib>

#include "engine/io/Resources.h"
#include "game/liveops/sample/GameShopUI.h"
#include "game/liveops/sample/SampleTemplates.h"
#include "game/liveops/sdk/OrvaneLive.h"
#include "game/liveops/sdk/ShopManager.h"
#include "UiBuilder.h"
#include "WindowTest.h"

namespace {

using namespace testing_support;

constexpr uint32_t kTile = 0x38405700;  // the product tile's fill, without its alpha

bool Near(uint32_t pixel, uint32_t rgb) {
  for (int shift : {24, 16, 8})
    if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > 1) return false;
  return true;
}

class SampleShopWindowTest : public WindowTest {};

TEST_F(SampleShopWindowTest, TheServedSectionsDrawTheirProductTilesOneSectionUnderTheOtherUntilTheShopCloses) {
  auto catalogue = GameShop::Read(engine::Resources::ReadText("LiveOps/Served/Shops/default.json").value());
  ASSERT_TRUE(catalogue);
  OrvaneLive::ShopManager().GameShop() = *catalogue;
  engine::GameObject* canvas = RootCanvas("SampleShop");
  SampleTemplates::BuildGameShop(*canvas);
  auto* shop = canvas->GetComponent<GameShopUI>();
  shop->Init();
  shop->OpenShop("MainMenuBtn", "Main Menu");
  // A shop screen that shows products makes their views in its sections' places.
  std::vector<std::vector<ProductUI*>> tiles;
  for (size_t s = 0; s < shop->Sections().size(); ++s) {
    tiles.emplace_back();
    for (const Product& product : catalogue->sections[s].products) {
      auto* view = engine::Instantiate<ProductBundleUI>(SampleTemplates::ProductBundle(),
                                                        shop->Sections()[s]->GetFirstProductContainer());
      view->Init(product, &OrvaneLive::ShopManager().GameShop(), {}, shop->_scrollViewRect.Get(), nullptr);
      tiles.back().push_back(view);
    }
  }
  ASSERT_EQ(tiles.size(), 2u);
  WindowFrames(3);
  engine::PixelBuffer open = Screenshot();

  const engine::Rect gems = ScreenRect(tiles[0][0]->GetGameObject());
  const engine::Rect bundle = ScreenRect(tiles[1][0]->GetGameObject());
  EXPECT_LT(bundle.yMax(), gems.yMin()) << "the second section below the first";
  int seen = 0;
  for (const auto& section : tiles)
    for (ProductUI* tile : section) {
      const engine::Rect at = ScreenRect(tile->GetGameObject());
      const uint32_t corner = PixelAt(open, {at.xMin() + 4, at.yMin() + 4});
      if (at.yMin() + 4 < ScreenRect(shop->_scrollViewRect->GetGameObject()).yMin()) continue;  // scrolled out
      EXPECT_TRUE(Near(corner, kTile)) << std::hex << corner << " at " << tile->productNameTxt->GetText();
      ++seen;
    }
  EXPECT_EQ(seen, 5) << "every tile of both sections inside the view";

  shop->CloseShop();
  WindowFrame();
  engine::PixelBuffer closed = Screenshot();
  EXPECT_EQ(CountOther(closed, ScreenRect(*shop->_shopGO), kBackground), 0) << "nothing of the closed shop is drawn";
}

}  // namespace
