// The soft-currency price button: what a press spends, and the
// not-purchasable state that follows the balance.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "game/core/CoreTestContext.h"
#include "game/core/events/NotificationService.h"
#include "game/data/DataTestSupport.h"
#include "game/data/records/EconomyRecords.h"
#include "game/items/ItemsTestSupport.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/views/CurrencyTransactionButton.h"

using engine::GameObject;

namespace {

// Is a service itself, so the registry can own it directly. It stores each price asked for in one
// flat list, without marking where a request ends.
class RecordingGetMore final : public Interfaces::IService, public IGetMoreCurrencies {
 public:
  std::string Name() const override { return "RecordingGetMore"; }
  bool IsInitialized() const override { return true; }
  engine::Task<> InitializeAsync(IInitializeData*) override { co_return; }
  void GetMoreCurrencies(const std::vector<CurrencyPrice>& prices) override {
    for (const CurrencyPrice& price : prices) asked.push_back(price.Price);
  }
  std::vector<double> asked;
};

class CurrencyTransactionButtonTest : public data_testing::DataTest {
 protected:
  // Loads the records, boots the services and builds the button by hand, subscribing to its
  // results last.
  void SetUp() override {
    DataTest::SetUp();
    StartAndLoad();
    auto* context = GameObject::Create("Context")->AddComponent<testing_support::CoreTestContext>();
    context->registerServices = [this](Services::ServiceLocator& registry) {
      registry.Add(std::make_unique<NotificationService>());
      registry.Add(std::make_unique<items_test::RecordingAnalytics>());
      auto currency = std::make_unique<Items::CurrencyService>(catalogue.get(), [this] { return manager->GetData<CurrencySave>(); });
      currencies = currency.get();
      registry.Add(std::move(currency));
      auto recording = std::make_unique<RecordingGetMore>();
      getMore = recording.get();
      registry.Add(std::move(recording));
    };
    ASSERT_TRUE(RunUntil([&] { return context->Startup().Valid() && context->Startup().IsCompleted(); }));
    GameObject* go = GameObject::CreateWith<engine::RectTransform>("Revive");
    // The object stays inactive until its references are assigned, so the button's activation does
    // not meet empty fields.
    go->SetActive(false);
    button = go->AddComponent<CurrencyTransactionButton>();
    button->_button = go->AddComponent<engine::Button>();
    button->_priceText = GameObject::CreateWith<engine::RectTransform>("Price", &go->GetTransform())->AddComponent<engine::Text>();
    button->_notPurchasableStateGameObject = GameObject::Create("NotPurchasable", &go->GetTransform());
    go->SetActive(true);
    completed = button->OnTransactionCompleted.Subscribe([this](bool spent) { results.push_back(spent); });
  }
  const CurrencySO& Gems() const { return catalogue->Get<CurrencySO>(ItemNames::Diamonds); }
  double Balance() const { return currencies->GetAmount(ItemNames::Diamonds); }
  // Reads the warning object and the price colour, and reports a failure if they disagree. Both
  // objects must exist, so a test that removes the warning cannot use it.
  bool ShowsNotPurchasable() const {
    const bool warned = button->_notPurchasableStateGameObject->ActiveSelf();
    const bool red = button->_priceText->color == button->_notPurchasableStateColor;
    EXPECT_EQ(warned, red) << "the warning and the price colour agree";
    return warned;
  }
  // Goes through the click event, so a listener left over from an earlier Initialize would show up
  // as an extra result.
  void Press() { button->_button->onClick.Invoke(); }

  std::unique_ptr<ItemService> catalogue = items_test::MakeCatalogue();
  Items::CurrencyService* currencies = nullptr;
  RecordingGetMore* getMore = nullptr;
  CurrencyTransactionButton* button = nullptr;
  std::vector<bool> results;
  engine::Subscription completed;
};

TEST_F(CurrencyTransactionButtonTest, APressSpendsThePriceOnceOrReportsFalseAndOpensTheGetMoreFlow) {
  struct Case {
    double balance;
    double price;
    bool spent;
    double after;
    bool notPurchasable;
  };
  const Case cases[] = {
      {0, 0, true, 0, false},      // free: paid at once, nothing spent
      {100, 50, true, 50, false},  // re-initialised at a higher price: the new price, once
      {30, 50, false, 30, true},   // short: nothing spent, the get-more flow for 50
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    // Drains what the last case left, so each case starts from exactly its own balance. Consuming
    // zero is allowed, which covers the first round.
    currencies->Consume(ItemNames::Diamonds, Balance());
    currencies->Add(ItemNames::Diamonds, c.balance);
    // The price of 10 must be fully replaced. With 100 diamonds and a price of 50, a leftover
    // listener would add a second result or leave 40 instead of 50.
    button->Initialize(Gems(), 10);
    button->Initialize(Gems(), c.price);
    // Cleared after both Initialize calls, so the lists hold only what the press causes.
    results.clear();
    getMore->asked.clear();
    EXPECT_EQ(ShowsNotPurchasable(), c.notPurchasable);
    Press();
    EXPECT_EQ(results, std::vector<bool>{c.spent});
    EXPECT_EQ(Balance(), c.after);
    EXPECT_EQ(getMore->asked, c.spent ? std::vector<double>{} : std::vector<double>{c.price});
  }
  button->Initialize(Gems(), 0);
  // The button writes a zero price as a number and not as a word.
  EXPECT_EQ(button->_priceText->GetText(), "0");
}

// The state follows the balance alone: 20 is short of 50, 60 covers it, and 45 is short again.
// UpdateGraphics must then reach the same answer as the balance change did.
TEST_F(CurrencyTransactionButtonTest, TheNotPurchasableStateFollowsTheBalanceWithoutANewInitialize) {
  currencies->Add(ItemNames::Diamonds, 20);
  button->Initialize(Gems(), 50);
  EXPECT_TRUE(ShowsNotPurchasable());
  currencies->Add(ItemNames::Diamonds, 40);
  EXPECT_FALSE(ShowsNotPurchasable()) << "60 covers 50";
  currencies->Consume(ItemNames::Diamonds, 15);
  EXPECT_TRUE(ShowsNotPurchasable());
  button->UpdateGraphics();
  EXPECT_TRUE(ShowsNotPurchasable());
}

// The missing warning object must not cut the update short: the error is logged, and the price
// still turns to the not-purchasable colour because the balance is below 50.
TEST_F(CurrencyTransactionButtonTest, AMissingWarningObjectIsLoggedAndThePriceStillTakesItsColour) {
  button->_notPurchasableStateGameObject = nullptr;
  button->Initialize(Gems(), 50);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "_notPurchasableStateGameObject is null"));
  EXPECT_EQ(button->_priceText->color, button->_notPurchasableStateColor);
}

}  // namespace
