// The booted game's shop screen with its freebies section: the shop tab's
// badge and the tutorials' view of the shop follow the gifts' countdowns,
// shown or not.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/meta/menu/BootedMenuTest.h"
#include "game/meta/menu/screens/TabBadgeControllers.h"
#include "game/shop/freebies/ShopFreebies.h"
#include "game/shop/purchase/IAPCanvasController.h"
#include "game/shop/freebies/IShopPort.h"
#include "game/ui/tutorial/TutorialPort.h"

namespace {

// Boots the menu, claims gifts through the port the tutorials use and moves time by frames, then
// compares that port with the tab badge. SetUp has to reach the menu before it looks up the badge,
// because the tabs it searches belong to the running menu screen. The tests fetch the port only
// after a click on the shop tab.
class ShopFreebiesTest : public testing_support::BootedMenuTest {
 protected:
  void SetUp() override {
    BootedMenuTest::SetUp();
    // Past the main tutorials, so the shop badge may show.
    ASSERT_NO_FATAL_FAILURE(BootIntoMenu(4));
    for (const auto& tab : MainMenuScreen::Instance()->TabsController()->_tabs)
      if (auto* badge = tab->GetComponent<ShopTabController>()) shopBadge = badge;
    ASSERT_NE(shopBadge, nullptr);
  }
  bool BadgeShown() const { return shopBadge->_notif && shopBadge->_notif->ActiveSelf(); }
  double Balance(ItemNames item) { return CurrencyServiceExtensions::Find()->GetAmount(item); }

  ShopTabController* shopBadge = nullptr;
};

TEST_F(ShopFreebiesTest, TheBadgeAndTheTutorialsFollowTheGiftsUntilTheirCountdownsEnd) {
  Frame();
  EXPECT_TRUE(BadgeShown()) << "the shop was never opened, and the gifts wait";
  EXPECT_EQ(TutorialPort<IShopPort>::Current(), nullptr) << "the shop screen installs it when first shown";
  ASSERT_TRUE(MainMenuScreen::Instance()->SimulateClickOnTab(TabId::IAPShop));
  Frame();
  IShopPort* port = TutorialPort<IShopPort>::Current();
  ASSERT_NE(port, nullptr);
  std::vector<TutorialFreebie> gifts = port->Freebies();
  ASSERT_EQ(gifts.size(), 4u);
  EXPECT_EQ(gifts[0].item, ItemNames::Diamonds);
  EXPECT_EQ(gifts[0].rewardValueText, "3");
  EXPECT_EQ(gifts[1].item, ItemNames::BlueCoins);
  EXPECT_EQ(gifts[2].item, ItemNames::GreenCoins);
  EXPECT_TRUE(gifts[3].random);
  EXPECT_TRUE(port->DoesHaveFreebie());
  const double gems = Balance(ItemNames::Diamonds);
  for (size_t k = 0; k < 3; ++k) {
    ASSERT_TRUE(gifts[k].claim);
    gifts[k].claim->Press();
  }
  Frame();
  EXPECT_EQ(Balance(ItemNames::Diamonds) - gems, 3);
  // The vector is a copy taken before the presses, so claimable has to be read from a new list.
  gifts = port->Freebies();
  for (size_t k = 0; k < 3; ++k) EXPECT_FALSE(gifts[k].claimable) << k;
  // The random gift was not pressed, and whether it is claimable is read, not assumed; with gifts
  // 0 to 2 taken, it alone decides the port's answer and the badge.
  const bool rotating = gifts[3].claimable;
  EXPECT_EQ(port->DoesHaveFreebie(), rotating);
  EXPECT_EQ(BadgeShown(), rotating);

  // Back on the home tab: the day passes and the badge hears the countdowns end.
  ASSERT_TRUE(MainMenuScreen::Instance()->SimulateClickOnTab(TabId::Root));
  Frame(86400);
  Frame();
  EXPECT_TRUE(BadgeShown());
  EXPECT_TRUE(port->DoesHaveFreebie());
  EXPECT_TRUE(port->Freebies()[0].claimable);
}

TEST_F(ShopFreebiesTest, TheTutorialsScrollTheShopToAGift) {
  ASSERT_TRUE(MainMenuScreen::Instance()->SimulateClickOnTab(TabId::IAPShop));
  Frame();
  IShopPort* port = TutorialPort<IShopPort>::Current();
  ASSERT_NE(port, nullptr);
  bool scrolled = false;
  // The list is a temporary, but the reference is to the transform of the claim control in the
  // scene, so it stays usable after this statement.
  engine::Transform& gift = port->Freebies()[2].claim->GetTransform();
  ASSERT_TRUE(port->MoveToPosition(gift, [&] { scrolled = true; }));
  // The callback must not run inside MoveToPosition; it comes in a later frame.
  EXPECT_FALSE(scrolled);
  ASSERT_TRUE(RunUntil([&] { return scrolled; }, 120));
  // Current() is asked again a frame later; the port pointer taken above is not to be used once
  // the screen is destroyed.
  engine::Object::Destroy(&IAPCanvasController::Instance()->GetGameObject());
  Frame();
  EXPECT_EQ(TutorialPort<IShopPort>::Current(), nullptr) << "gone with the screen";
}

}  // namespace
