// The booted game's shop with the small coin pack's video option: three
// videos an hour each give the pack for free, one show at a time; after the
// last one the pack sells for gems again until the placement reopens.
#include <gtest/gtest.h>

#include "game/items/currencies/CurrencyService.h"
#include "game/meta/menu/BootedMenuTest.h"
#include "game/sdk/OrvanePimentra.h"
#include "game/items/rewarded/RvPlacementService.h"
#include "game/shop/purchase/RvSmallPack.h"
#include "game/shop/purchase/PurchaseButton.h"

namespace {

class RvSmallPackTest : public testing_support::BootedMenuTest {
 protected:
  void SetUp() override {
    BootedMenuTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(BootIntoMenu(4));
    CurrencyServiceExtensions::Find()->Add(ItemNames::Diamonds, 100);
    ASSERT_TRUE(MainMenuScreen::Instance()->SimulateClickOnTab(TabId::IAPShop));
    Frame();
    option = engine::Object::FindObjectOfType<RvSmallPack>();
    ASSERT_NE(option, nullptr) << "the small coin pack carries the option";
    ASSERT_TRUE(RunUntil([] { return OrvanePimentra::IsRewardedVideoAvailable(); }, 120));
  }
  static double Balance(ItemNames item) { return CurrencyServiceExtensions::Find()->GetAmount(item); }
  bool PriceShown() const { return option->_parentPurchaseButton->_priceText->GetGameObject().ActiveSelf(); }
  bool VideoMarkShown() const { return option->GetTransform().GetChild(0)->GetGameObject().ActiveSelf(); }
  // A press on the pack, and the video (if one starts) played to its end.
  void PressPack(int presses = 1) {
    for (int i = 0; i < presses; ++i) option->_button->Press();
    ASSERT_TRUE(RunUntil([&] { return !option->IsShowInFlight(); }, 300));
    Frames(2);
  }

  RvSmallPack* option = nullptr;
};

TEST_F(RvSmallPackTest, ThreeVideosAnHourGiveThePackThenItSellsForGemsUntilThePlacementReopens) {
  ASSERT_TRUE(option->IsOffered());
  EXPECT_TRUE(VideoMarkShown());
  EXPECT_FALSE(PriceShown()) << "the video stands in for the price";
  const double gems = Balance(ItemNames::Diamonds), coins = Balance(ItemNames::BlueCoins);
  RvPlacementService* placements = RvPlacementServiceExtensions::GetRvPlacementService();
  ASSERT_NE(placements, nullptr);

  ASSERT_NO_FATAL_FAILURE(PressPack(2));  // the second press comes during the show
  EXPECT_EQ(Balance(ItemNames::BlueCoins), coins + 1000) << "one show, one pack";
  EXPECT_EQ(placements->GetPlacementCounter(option->_placementId), 1);
  EXPECT_EQ(option->_rvCounterText->GetText(), "1");
  ASSERT_NO_FATAL_FAILURE(PressPack());
  ASSERT_NO_FATAL_FAILURE(PressPack());
  EXPECT_EQ(Balance(ItemNames::BlueCoins), coins + 3000);
  EXPECT_EQ(Balance(ItemNames::Diamonds), gems) << "the videos cost nothing";

  EXPECT_FALSE(option->IsOffered()) << "the third video closes the placement";
  EXPECT_FALSE(VideoMarkShown());
  EXPECT_TRUE(PriceShown());
  EXPECT_TRUE(option->HasTimer());
  ASSERT_NO_FATAL_FAILURE(PressPack());
  EXPECT_EQ(Balance(ItemNames::Diamonds), gems - 10) << "the pack's own purchase again";
  EXPECT_EQ(Balance(ItemNames::BlueCoins), coins + 4000);
  EXPECT_EQ(placements->GetPlacementCounter(option->_placementId), 3);

  Frame(3601);
  Frames(2);
  EXPECT_TRUE(option->IsOffered()) << "the placement reopens after its hour";
  EXPECT_FALSE(option->HasTimer());
  EXPECT_FALSE(PriceShown());
}

}  // namespace
