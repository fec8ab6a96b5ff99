#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/text/Format.h"
#include "game/core/CoreTestContext.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/data/DataTestSupport.h"
#include "game/data/records/EconomyRecords.h"
#include "game/items/ItemsTestSupport.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/getmore/GetCurrencyPopup.h"
#include "game/items/getmore/GetMoreService.h"

namespace {

using namespace items_test;

constexpr const char* kGetMoreCatalogue = R"({
  "Items": [
    {"$type": "CurrencySO", "Id": "BlueCoins", "SubType": "soft_currency", "SpriteIndex": 0,
     "GetMoreOptions": ["Convert", "CompleteLevel"]},
    {"$type": "CurrencySO", "Id": "GreenCoins", "SubType": "soft_currency", "SpriteIndex": 1,
     "GetMoreOptions": ["Convert"]},
    {"$type": "CurrencySO", "Id": "Diamonds", "SubType": "hard_currency", "SpriteIndex": 2,
     "GetMoreOptions": ["Shop"]},
    {"$type": "CurrencySO", "Id": "RankToken", "SubType": "soft_currency", "SpriteIndex": 3,
     "GetMoreOptions": ["CompleteQuest"]},
    {"$type": "CurrencySO", "Id": "SkipTicket", "SubType": "consumable", "SpriteIndex": 6}
  ]})";

class TestNavigation final : public Interfaces::IService, public IGetMoreNavigation {
 public:
  std::string Name() const override { return "TestNavigation"; }
  bool IsInitialized() const override { return true; }
  engine::Task<> InitializeAsync(IInitializeData*) override { co_return; }
  bool IsMainMenuCurrent() const override { return inMenu; }
  void OpenGemPacks() override { opened.push_back("gem packs"); }
  void OpenShopSection(ItemNames item) override {
    opened.push_back("shop " + std::string(engine::json::EnumToString(item)));
  }
  bool inMenu = true;
  std::vector<std::string> opened;
};

// Balances on a data session; the context holds the registry (built-in
// records: the coin-per-gem tables), the catalogue, the currencies and the
// menu stand-in.
class GetMoreTest : public data_testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    StartAndLoad();
    auto* object = engine::GameObject::Create("Context");
    auto* context = object->AddComponent<testing_support::CoreTestContext>();
    context->registerServices = [this](Services::ServiceLocator& registry) {
      registry.Add(std::make_unique<RemoteConfigService>(1));
      auto items = std::make_unique<ItemService>(ItemServiceSO::FromText(kGetMoreCatalogue));
      catalogue = items.get();
      registry.Add(std::move(items));
      auto service =
          std::make_unique<Items::CurrencyService>(catalogue, [this] { return manager->GetData<CurrencySave>(); });
      currencies = service.get();
      registry.Add(std::move(service));
      auto menu = std::make_unique<TestNavigation>();
      navigation = menu.get();
      registry.Add(std::move(menu));
    };
    ASSERT_TRUE(RunUntil([&] { return context->Startup().Valid() && context->Startup().IsCompleted(); }));
    catalogue->Reward().RegisterClaimProcessor(*currencies);
  }
  const CurrencySO& Currency(ItemNames id) { return catalogue->Get<CurrencySO>(id); }
  std::vector<std::string> Requests() const { return requests; }

  ItemService* catalogue = nullptr;
  Items::CurrencyService* currencies = nullptr;
  TestNavigation* navigation = nullptr;
  std::vector<std::string> requests;
  GetMoreService getMore{[this](const CurrencySO& currency, double needed, const std::vector<GetMoreOption>&) {
    requests.push_back(std::string(engine::json::EnumToString(currency.Id)) + " " +
                       engine::Strings::ToString(needed));
  }};
};

TEST_F(GetMoreTest, MissingDiamondsTakeTheShopPathAlone) {
  getMore.GetMoreCurrencies({CurrencyPrice(Currency(ItemNames::BlueCoins), 30),
                             CurrencyPrice(Currency(ItemNames::Diamonds), 2)});
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(navigation->opened, std::vector<std::string>{"shop Diamonds"});
}

TEST_F(GetMoreTest, OtherMissingCurrenciesOpenOnePopupEachInPriorityOrder) {
  currencies->Add(ItemNames::GreenCoins, 10);
  getMore.GetMoreCurrencies({CurrencyPrice(Currency(ItemNames::RankToken), 5),
                             CurrencyPrice(Currency(ItemNames::GreenCoins), 50),
                             CurrencyPrice(Currency(ItemNames::SkipTicket), 1),
                             CurrencyPrice(Currency(ItemNames::BlueCoins), 30)});
  EXPECT_EQ(Requests(), (std::vector<std::string>{"BlueCoins 30", "GreenCoins 40", "RankToken 5"}))
      << "a currency without options opens nothing";

  requests.clear();
  navigation->inMenu = false;
  getMore.GetMoreCurrencies({CurrencyPrice(Currency(ItemNames::BlueCoins), 30)});
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(navigation->opened.back(), "gem packs") << "outside the menu";
}

TEST_F(GetMoreTest, NothingOpensWhenNothingIsMissing) {
  currencies->Add(ItemNames::BlueCoins, 30);
  getMore.GetMoreCurrencies({CurrencyPrice(Currency(ItemNames::BlueCoins), 30)});
  getMore.GetMoreCurrencies({CurrencyPrice(Currency(ItemNames::BlueCoins), -4)});
  EXPECT_TRUE(requests.empty());
  EXPECT_TRUE(navigation->opened.empty());
}

TEST_F(GetMoreTest, TheConversionGrantsTheWholeAmountItChargedFor) {
  currencies->Add(ItemNames::Diamonds, 5);
  auto* popup = engine::GameObject::Create("GetCurrencyPopup")->AddComponent<GetCurrencyPopup>();
  auto* shown = engine::GameObject::Create("Conversion");
  popup->_conversionObjects.push_back(shown);
  popup->Initialize(Currency(ItemNames::BlueCoins), 12.6, {GetMoreOption::Convert});
  ASSERT_NE(popup->Conversion(), nullptr);
  EXPECT_EQ(popup->Conversion()->Amount(), 1) << "12.6 coins at 133 per gem";
  EXPECT_TRUE(shown->ActiveSelf());
  popup->Convert();
  EXPECT_EQ(currencies->GetAmount(ItemNames::BlueCoins), 13);
  EXPECT_EQ(currencies->GetAmount(ItemNames::Diamonds), 4);

  popup->Initialize(Currency(ItemNames::RankToken), 3, {});
  EXPECT_EQ(popup->Conversion(), nullptr) << "no converter into rank tokens";
  EXPECT_FALSE(shown->ActiveSelf());
}

}  // namespace
