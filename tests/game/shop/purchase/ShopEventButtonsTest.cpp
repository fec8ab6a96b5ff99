// The booted game's shop screen with the live chained offer of the build's
// default offers: its shop button above the sections, a tap that opens the
// offer from the shop, and the button gone once the offer is completed.
#include <gtest/gtest.h>

#include "game/items/currencies/CurrencyService.h"
#include "game/liveops/game/ChainedOfferPopup.h"
#include "game/liveops/game/EventButton.h"
#include "game/liveops/game/LiveOpsManager.h"
#include "game/meta/menu/BootedMenuTest.h"
#include "game/shop/purchase/IAPCanvasController.h"
#include "game/shop/purchase/PurchaseButton.h"

namespace {

class ShopEventButtonsTest : public testing_support::BootedMenuTest {
 protected:
  void SetUp() override {
    BootedMenuTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(BootIntoMenu(4));
    ASSERT_TRUE(MainMenuScreen::Instance()->SimulateClickOnTab(TabId::IAPShop));
    Frame();
    shop = IAPCanvasController::Instance();
    ASSERT_NE(shop, nullptr);
  }
  std::vector<ChainedOfferShopEventButton*> ShopButtons() const {
    std::vector<ChainedOfferShopEventButton*> buttons;
    for (const auto& button : shop->EventButtons())
      if (auto* chain = dynamic_cast<ChainedOfferShopEventButton*>(button.Get())) buttons.push_back(chain);
    return buttons;
  }
  ChainedOfferPopup* ActivePopup() const {
    ChainedOfferPopup* popup = nullptr;
    return Popup::TryGetActive(popup) ? popup : nullptr;
  }

  IAPCanvasController* shop = nullptr;
};

TEST_F(ShopEventButtonsTest, TheChainsButtonSitsAboveTheSectionsOpensItsPopupAndGoesWhenTheChainIsDone) {
  std::vector<ChainedOfferShopEventButton*> buttons = ShopButtons();
  ASSERT_EQ(buttons.size(), 1u) << "one button per live chained offer";
  ASSERT_NE(buttons[0]->Feature(), nullptr);
  EXPECT_EQ(buttons[0]->Feature()->id, "chain_default");
  EXPECT_EQ(buttons[0]->GetTransform().GetSiblingIndex(), 0) << "above every section";
  EXPECT_EQ(buttons[0]->TrackingParams().at("offer_source_type"), "shop_button");
  EXPECT_EQ(buttons[0]->_progressBar->_progressText->GetText(), "0/3");

  // An update of the offers replaces the button; the old one goes at the frame's end.
  engine::Ref<ChainedOfferShopEventButton> old = buttons[0];
  LiveOpsManager::Instance()->OnOffersUpdate.Invoke();
  Frame();
  EXPECT_FALSE(old);
  ASSERT_EQ(ShopButtons().size(), 1u);

  ShopButtons()[0]->_button->Press();
  ASSERT_TRUE(RunUntil([&] { return ActivePopup() != nullptr; }, 30));
  ChainedOfferPopup* popup = ActivePopup();
  EXPECT_EQ(popup->Source(), (std::pair<std::string, std::string>{"shop_button", "shop_banner"}));
  EXPECT_EQ(MainMenuScreen::Instance()->CurrentTab(), TabId::Root) << "the tap takes the menu home first";

  // The free step, the gems step, then the store's: the last completes the chain.
  CurrencyServiceExtensions::Find()->Add(ItemNames::Diamonds, 30);
  for (size_t step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    ASSERT_NE(ActivePopup(), nullptr);
    ASSERT_EQ(ActivePopup()->Buttons().at(step)->GetState(), ChainedOfferButton::State::Current);
    ActivePopup()->Buttons().at(step)->PurchaseButtonComponent()->Press();
    ASSERT_TRUE(RunUntil(
        [&] { return !ActivePopup() || ActivePopup()->Buttons().at(step)->GetState() == ChainedOfferButton::State::Bought; },
        120));
  }
  Frames(2);
  EXPECT_TRUE(shop->EventButtons().empty()) << "the completed chain has no button at the rebuild its completion raised";
  EXPECT_EQ(engine::Object::FindObjectOfType<ChainedOfferShopEventButton>(), nullptr);
}

}  // namespace
