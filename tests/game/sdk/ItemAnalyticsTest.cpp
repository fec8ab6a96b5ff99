/*
 * Spends, grants and direct analytics calls are driven through real services, and the JSON that
 * the publisher SDK recorded is compared with what each call should have sent. The fixture loads
 * the game data, then boots a context holding the analytics and the currency service. One test
 * goes through the currency service, the others call the analytics service fetched from the
 * context. The SDK's list of recorded events is the shared result, so the tests count its entries
 * as well as reading them.
 */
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
  // The data is loaded and the SDK configured before the context exists, so both are in place when
  // the services start.
  void SetUp() override {
    DataTest::SetUp();
    StartAndLoad();
    engine::PublisherSdk::Configure({.initFrames = 0});
    auto* context = engine::GameObject::Create("Context")->AddComponent<testing_support::CoreTestContext>();
    // The registry takes ownership of both services. The raw currency pointer is taken before the
    // move, because the unique_ptr is empty afterwards.
    context->registerServices = [this](Services::ServiceLocator& registry) {
      registry.Add(std::make_unique<GameAnalyticsService>());
      // The save is handed over as a function, so the record is looked up in the manager when the
      // service asks, not fixed at registration.
      auto service = std::make_unique<Items::CurrencyService>(
          catalogue.get(), [this] { return manager->GetData<CurrencySave>(); });
      currencies = service.get();
      registry.Add(std::move(service));
    };
    // Valid() comes first so that IsCompleted() is not asked of a startup task that does not exist
    // yet.
    ASSERT_TRUE(RunUntil([&] { return context->Startup().Valid() && context->Startup().IsCompleted(); }));
  }

  // The currency service is given a bare pointer to this catalogue, so the fixture has to keep it
  // alive while the service is in use.
  std::unique_ptr<ItemService> catalogue = items_test::MakeCatalogue();
  Items::CurrencyService* currencies = nullptr;
};

TEST_F(ItemAnalyticsTest, ASpendOf30GemsWritesOneRecordARefusedSpendAndAGrantAtNoLocationNone) {
  currencies->Add(ItemNames::Diamonds, 50, TransactionLocation::Freebies);
  const size_t afterGrant = engine::PublisherSdk::RecordedEvents().size();
  ASSERT_EQ(afterGrant, 1u);
  // The grant left 50, so spending 30 leaves the balance of 20.0 in the record. The amount is sent
  // as a positive 30.0, and only transactionType tells the direction.
  ASSERT_TRUE(currencies->Consume(ItemNames::Diamonds, 30, TransactionLocation::Summon));
  ASSERT_EQ(engine::PublisherSdk::RecordedEvents().size(), 2u);
  const Json& line = engine::PublisherSdk::RecordedEvents().back();
  EXPECT_EQ(line["event"], "OnItemTransaction");
  EXPECT_EQ(line["params"].dump(),
            R"({"item":{"itemName":"Diamonds","itemType":"hard_currency"},"nbUnits":30.0,"transactionType":"Out",)"
            R"("balance":20.0,"level":"0","placement":"Summon","eventContextProperties":{"Type":"Currency"}})");

  // Only 20 are left, so a spend of 500 is refused. The zero grant below has a valid location,
  // which shows that the amount alone can keep a record from being written.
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

TEST_F(ItemAnalyticsTest, ASummonTokenIsGainedThenSpentAndNeedsItsPlacement) {
  auto* service = GameAnalyticsServiceManagerExtensions::GetGameAnalyticsService();
  const ItemSO& token = catalogue->Get(ItemNames::SkipTicket);
  // One call writes two records of 3 units, first In and then Out. The empty placement and the
  // null item write nothing, so three calls leave two records.
  service->FakeItemTransaction(&token, 3, "DailyFreeSummon");
  service->FakeItemTransaction(&token, 1, "");
  service->FakeItemTransaction(nullptr, 1, "RVSummon");
  const auto& lines = engine::PublisherSdk::RecordedEvents();
  ASSERT_EQ(lines.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const Json& params = lines[i]["params"];
    EXPECT_EQ(params["transactionType"], i == 0 ? "In" : "Out");
    EXPECT_EQ(params["nbUnits"], 3.0);
    EXPECT_EQ(params["placement"], "DailyFreeSummon");
    EXPECT_EQ(params["item"]["itemName"], "SkipTicket");
  }
}

TEST_F(ItemAnalyticsTest, PlaceholderGearsAreOneDummyRecordWithTheirRarity) {
  auto* service = GameAnalyticsServiceManagerExtensions::GetGameAnalyticsService();
  const RaritySO* rare = catalogue->Settings().FindRarity("rare_rarity");
  ASSERT_TRUE(rare);
  // The sign of the amount becomes the direction: -4 is sent as 4.0 units with type Out. The same
  // call with location None adds nothing.
  service->DummyTransaction(*rare, -4, TransactionLocation::UpgradesCards);
  service->DummyTransaction(*rare, -4, TransactionLocation::None);
  ASSERT_EQ(engine::PublisherSdk::RecordedEvents().size(), 1u);
  // Comparing the dumped text also fixes the order of the keys and the number format, such as 4.0
  // for the units against a plain 1 for the rarity.
  EXPECT_EQ(engine::PublisherSdk::RecordedEvents().back()["params"].dump(),
            R"({"item":{"itemName":"GearDummy","itemType":"consumable"},"nbUnits":4.0,"transactionType":"Out",)"
            R"("balance":0.0,"level":"0","placement":"UpgradesCards","eventContextProperties":{"Type":"Gear","rarity":1}})");
}

TEST_F(ItemAnalyticsTest, ClaimsLevelUpsAndRewardedVideosSendTheirEvents) {
  auto* service = GameAnalyticsServiceManagerExtensions::GetGameAnalyticsService();
  service->IAPClaimed("starter_pack", static_cast<OfferType>(0), 2, 2);
  service->OnLevelUp(ItemNames::GearArrow, true, 5, 3);
  // Showing the button adds no entry to the recorded events. It is found in RewardedButtonsShown()
  // instead, which is why four calls leave three lines.
  service->RewardedADShown("shop_slot");
  service->RewardedADCompleted("shop_slot", "GearArrow");
  const auto& lines = engine::PublisherSdk::RecordedEvents();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["params"]["eventName"], "iap_reward_claim");
  EXPECT_EQ(lines[0]["params"]["type"], "custom");
  EXPECT_EQ(lines[0]["params"]["eventProperties"]["claim_day"], 2);
  EXPECT_EQ(lines[0]["params"]["eventProperties"]["claim_delay_days"], 2);
  // A level-up goes out through a different SDK call than the other two, and its values sit under
  // eventContextProperties, not eventProperties.
  EXPECT_EQ(lines[1]["event"], "TrackCustomEventWithContext");
  EXPECT_EQ(lines[1]["params"]["eventContextProperties"].dump(),
            R"({"card_id":"GearArrow","slider":true,"steps":5,"nb_level_up":3})");
  EXPECT_EQ(lines[2]["params"]["eventProperties"].dump(), R"({"id":"shop_slot","details":"GearArrow"})");
  EXPECT_EQ(engine::PublisherSdk::RewardedButtonsShown(), (std::vector<std::string>{"shop_slot"}));
}

}  // namespace
