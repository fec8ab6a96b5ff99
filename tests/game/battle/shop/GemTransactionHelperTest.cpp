/*
 * Checks paying with diamonds: a sufficient balance is charged and reported through
 * PurchaseSuccessful, while a short one raises GemShopRequested and stays as it was.
 */
#include <gtest/gtest.h>

#include "game/battle/shop/GemTransactionHelper.h"
#include "game/items/CurrencyTest.h"

namespace {

using namespace items_test;

class GemTransactionHelperTest : public CurrencyTest {
 protected:
  void SetUp() override {
    CurrencyTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this check the
    // lines below would go on with an unfinished fixture.
    if (HasFatalFailure()) return;
    helper = engine::GameObject::Create("GemGear")->AddComponent<GemTransactionHelper>();
    helper->gemCurrency = &catalogue->Get<CurrencySO>(ItemNames::Diamonds);
    paid = helper->PurchaseSuccessful.Subscribe([this] { ++payments; });
    shop = helper->GemShopRequested.Subscribe([this] { ++shopRequests; });
  }

  GemTransactionHelper* helper = nullptr;
  int32_t payments = 0, shopRequests = 0;
  engine::Subscription paid, shop;
};

TEST_F(GemTransactionHelperTest, PaysWhenTheDiamondsSufficeAndOtherwiseOpensTheGemShopChangingNothing) {
  currencies->Add(ItemNames::Diamonds, 9);
  EXPECT_FALSE(helper->TryBuy(10));
  EXPECT_EQ(currencies->GetAmount(ItemNames::Diamonds), 9);
  EXPECT_EQ(payments, 0);
  EXPECT_EQ(shopRequests, 1);
  currencies->Add(ItemNames::Diamonds, 1);
  // The balance is now exactly 10, which is enough; the press charges the same price that TryBuy
  // was refused a moment ago.
  helper->PressBuyButton();
  EXPECT_EQ(currencies->GetAmount(ItemNames::Diamonds), 0);
  EXPECT_EQ(payments, 1);
  EXPECT_FALSE(helper->TryBuy(-5));  // a negative price is invalid, never a payment to the player
  EXPECT_EQ(currencies->GetAmount(ItemNames::Diamonds), 0);
}

}  // namespace
