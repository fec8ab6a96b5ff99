#include <gtest/gtest.h>

#include "game/battle/shop/GemTransactionHelper.h"
#include "game/core/CoreTestContext.h"
#include "game/core/events/NotificationService.h"
#include "game/data/DataTestSupport.h"
#include "game/data/records/EconomyRecords.h"
#include "game/items/ItemsTestSupport.h"
#include "game/items/currencies/CurrencyService.h"

namespace {

using namespace items_test;

class GemTransactionHelperTest : public data_testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    StartAndLoad();
    auto* context = engine::GameObject::Create("Context")->AddComponent<testing_support::CoreTestContext>();
    context->registerServices = [this](Services::ServiceLocator& registry) {
      registry.Add(std::make_unique<NotificationService>());
      registry.Add(std::make_unique<RecordingAnalytics>());
      auto service = std::make_unique<Items::CurrencyService>(
          catalogue.get(), [this]() -> CurrencySave* { return manager->GetData<CurrencySave>(); });
      currencies = service.get();
      registry.Add(std::move(service));
    };
    ASSERT_TRUE(RunUntil([&] { return context->Startup().Valid() && context->Startup().IsCompleted(); }));
    helper = engine::GameObject::Create("GemGear")->AddComponent<GemTransactionHelper>();
    helper->gemCurrency = &catalogue->Get<CurrencySO>(ItemNames::Diamonds);
    paid = helper->PurchaseSuccessful.Subscribe([this] { ++payments; });
    shop = helper->GemShopRequested.Subscribe([this] { ++shopRequests; });
  }

  std::unique_ptr<ItemService> catalogue = MakeCatalogue();
  Items::CurrencyService* currencies = nullptr;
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
  helper->PressBuyButton();
  EXPECT_EQ(currencies->GetAmount(ItemNames::Diamonds), 0);
  EXPECT_EQ(payments, 1);
  EXPECT_FALSE(helper->TryBuy(-5));  // a negative price is invalid, never a payment to the player
  EXPECT_EQ(currencies->GetAmount(ItemNames::Diamonds), 0);
}

}  // namespace
