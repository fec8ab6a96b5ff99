#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Object.h"
#include "engine/platform/PublisherSdk.h"
#include "game/core/CoreTestContext.h"
#include "game/data/DataTestSupport.h"
#include "game/data/records/EconomyRecords.h"
#include "game/items/ItemsTestSupport.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/sdk/analytics/GameAnalyticsService.h"

namespace {

using engine::json::Json;

// The currency service reports to the analytics service it finds in the context.
class ItemAnalyticsTest : public data_testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    StartAndLoad();
    engine::PublisherSdk::Configure({.initFrames = 0});
    auto* context = engine::GameObject::Create("Context")->AddComponent<testing_support::CoreTestContext>();
    context->registerServices = [this](Services::ServiceLocator& registry) {
      registry.Add(std::make_unique<GameAnalyticsService>());
      auto service = std::make_unique<Items::CurrencyService>(
          catalogue.get(), [this] { return manager->GetData<CurrencySave>(); });
      currencies = service.get();
      registry.Add(std::move(service));
    };
    ASSERT_TRUE(RunUntil([&] { return context->Startup().Valid() && context->Startup().IsCompleted(); }));
  }

  std::unique_ptr<ItemService> catalogue = items_test::MakeCatalogue();
  Items::CurrencyService* currencies = nullptr;
};

TEST_F(ItemAnalyticsTest, ASpendOf30GemsWritesOneRecordARefusedSpendAndAGrantAtNoLocationNone) {
  currencies->Add(ItemNames::Diamonds, 50, TransactionLocation::Freebies);
  const size_t afterGrant = engine::PublisherSdk::RecordedEvents().size();
  ASSERT_EQ(afterGrant, 1u);
  ASSERT_TRUE(currencies->Consume(ItemNames::Diamonds, 30, TransactionLocation::Summon));
  ASSERT_EQ(engine::PublisherSdk::RecordedEvents().size(), 2u);
  const Json& line = engine::PublisherSdk::RecordedEvents().back();
  EXPECT_EQ(line["event"], "OnItemTransaction");
  EXPECT_EQ(line["params"].dump(),
            R"({"item":{"itemName":"Diamonds","itemType":"hard_currency"},"nbUnits":30.0,"transactionType":"Out",)"
            R"("balance":20.0,"level":"0","placement":"Summon","eventContextProperties":{"Type":"Currency"}})");

  EXPECT_FALSE(currencies->Consume(ItemNames::Diamonds, 500, TransactionLocation::Summon));
  currencies->Add(ItemNames::Diamonds, 5);  // location None
  currencies->Add(ItemNames::Diamonds, 0, TransactionLocation::Freebies);
  EXPECT_EQ(engine::PublisherSdk::RecordedEvents().size(), 2u);
}

TEST_F(ItemAnalyticsTest, StoreEventsNameTheirPlacementAndOfferType) {
  auto* service = GameAnalyticsServiceManagerExtensions::GetGameAnalyticsService();
  service->IAPOpportunityShown("gems_pack_1", static_cast<OfferType>(0), TransactionLocation::Summon, true);
  const Json& line = engine::PublisherSdk::RecordedEvents().back();
  EXPECT_EQ(line["params"]["eventName"], "iap_shown");
  EXPECT_EQ(line["params"]["type"], "custom");
  const Json& properties = line["params"]["eventProperties"];
  EXPECT_EQ(properties["product_id"], "gems_pack_1");
  EXPECT_EQ(properties["entry_point"], "Summon");
  EXPECT_EQ(properties["is_repeat_offer"], true);
}

}  // namespace
