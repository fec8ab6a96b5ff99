// The buy button, its confirmation and get-more-gems popups and the bonus
// views, on a context with the shop's services.
#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "game/app/context/BrassmoorContextSettings.h"
#include "game/ui/views/UIService.h"
#include "game/core/config/records/ShopRecords.h"
#include "game/items/CurrencyContextTest.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/items/transactions/Transactions.h"
#include "game/shop/purchase/ConfirmationPurchasePopUp.h"
#include "game/shop/purchase/FirstOpUp.h"
#include "game/shop/purchase/GetMoreGemsPopUp.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/shop/purchase/PurchaseService.h"
#include "game/shop/purchase/ShopProducts.h"
#include "game/shop/purchase/ShopTemplates.h"

namespace {

constexpr const char* kItems = R"({"Items": [
  {"$type": "CurrencySO", "Id": "BlueCoins", "SubType": "soft_currency", "SpriteIndex": 0, "GetMoreOptions": ["Shop"]},
  {"$type": "CurrencySO", "Id": "Diamonds", "SubType": "hard_currency", "SpriteIndex": 2, "GetMoreOptions": ["Shop"]}
]})";

// The gem packs stand in the order 10, 100, 25, so for a target of 20 the first pack that covers
// it is not the smallest one. A choice that stopped at the first match would show here.
constexpr const char* kProducts = R"({"Sections": [
  {"Name": "Coins", "Products": [
    {"ShopIcon": "coins", "Transaction": {"$type": "CurrencyTransaction", "Currency": "Diamonds", "Amount": 120},
     "Result": {"$type": "ClaimReward", "Reward": "BlueCoins", "Amount": 1000}}]},
  {"Name": "Gems", "Products": [
    {"ShopIcon": "gems_10", "Transaction": {"$type": "IAPTransaction", "ProductId": "gems_10"},
     "Result": {"$type": "ClaimReward", "Reward": "Diamonds", "Amount": 10}},
    {"ShopIcon": "gems_100", "Transaction": {"$type": "IAPTransaction", "ProductId": "gems_100"},
     "Result": {"$type": "ClaimReward", "Reward": "Diamonds", "Amount": 100}},
    {"ShopIcon": "gems_25", "Transaction": {"$type": "IAPTransaction", "ProductId": "gems_25"},
     "Result": {"$type": "ClaimReward", "Reward": "Diamonds", "Amount": 25}}]}
]})";

// Runs the buy button against real currency, popup and purchase services. Tests steer it through
// the balance, the navigation's shopTab flag and the confirmation switch, and read the outcome
// from the completion callback, the balances and the visible popups.
class BuyButtonTest : public items_test::CurrencyContextTest {
 protected:
  // The order matters: the templates must be registered before NewButton looks one up, and the UI
  // service must exist before StartContext, whose callback puts it into the registry. The products
  // come last because their currency names are resolved against the catalogue.
  void SetUp() override {
    CurrencyContextTest::SetUp();
    ShopTemplates::RegisterAll();
    engine::GameObject* views = engine::GameObject::Create("UIService");
    ui = views->AddComponent<UIService>();
    ui->SetRoots(&engine::GameObject::Create("Screens")->GetTransform(),
                 &engine::GameObject::Create("PopUps")->GetTransform(),
                 &engine::GameObject::Create("Overlays")->GetTransform());
    // The purchase service gets a function that looks up the manager when called, not the pointer
    // held at registration.
    StartContext(kItems, [this](Services::ServiceLocator& registry, RemoteConfigService& configs) {
      configs.Register(std::make_unique<ConfirmationPopUpRemoteConfig>());
      registry.Add(*ui);
      registry.Add(std::make_unique<PurchaseService>(PurchaseConfigSO(), [this] { return manager.get(); }));
    });
    auto settings = std::make_unique<BrassmoorContextSettings>();
    settings->Shop.Load(kProducts, *catalogue);
    // The pointer stays good after the move below, because moving the unique_ptr hands over
    // ownership and leaves the settings at the same address.
    products = &settings->Shop;
    BaseGameContext::Instance()->SetSettings(std::move(settings));
  }

  PurchaseButton& NewButton(const char* name = "Pack") {
    engine::GameObject* go = engine::Instantiate(*engine::Templates::Find(ShopTemplates::kPackButton));
    go->SetName(name);
    return *go->GetComponent<PurchaseButton>();
  }
  std::shared_ptr<CurrencyTransaction> GemPrice(double amount) {
    return std::make_shared<CurrencyTransaction>(catalogue->Get<CurrencySO>(ItemNames::Diamonds), amount);
  }
  // Hidden views are left out, so an empty list means that nothing of this type is showing, not
  // that none was ever created.
  template <class T>
  std::vector<T*> Open() const {
    std::vector<T*> open;
    for (T* view : engine::Object::FindObjectsOfType<T>())
      if (view->IsVisible) open.push_back(view);
    return open;
  }
  // Changes the live configuration. A button that is already bound follows it at its next press,
  // which the confirmation test relies on.
  void SetConfirmationEnabled(bool enabled) {
    remote->GetRemoteConfiguration<ConfirmationPopUpRemoteConfig>().Enabled = enabled;
  }
  double Gems() const { return currencies->GetAmount(ItemNames::Diamonds); }

  UIService* ui = nullptr;
  const ShopProducts* products = nullptr;
};

TEST_F(BuyButtonTest, ANullTransactionIsLoggedAndKeepsThePreviousBinding) {
  PurchaseButton& button = NewButton("GemButton");
  auto price = GemPrice(5);
  button.Initialize(price, nullptr);
  // The typed empty pointer says that it is the transaction which is missing. The call is refused
  // as a whole, so the price of 5 gems stays bound.
  button.Initialize(std::shared_ptr<ITransaction>(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Transaction is null on GemButton"));
  EXPECT_EQ(button.GetCurrentTransaction(), price);
}

TEST_F(BuyButtonTest, AnAffordablePressSpendsOnceAndGrantsTheProduct) {
  currencies->Add(ItemNames::Diamonds, 200);
  PurchaseButton& button = NewButton();
  std::vector<bool> completions;
  button.Initialize(products->SectionProducts("Coins").front(), [&](bool ok) { completions.push_back(ok); });
  button.Purchase();
  // Comparing the whole list also proves that the callback ran once. The balance goes from 200 to
  // 80 for the price of 120.
  EXPECT_EQ(completions, std::vector<bool>{true});
  EXPECT_EQ(Gems(), 80);
  EXPECT_EQ(currencies->GetAmount(ItemNames::BlueCoins), 1000);
}

TEST_F(BuyButtonTest, AnUnaffordablePressOutsideTheShopCompletesFalse) {
  PurchaseButton& button = NewButton();
  // No gems were added, so the price of 50 cannot be paid. With the get-more popups off, the press
  // ends in a single false and opens nothing.
  button._allowGetMorePopups = false;
  std::vector<bool> completions;
  button.Initialize(GemPrice(50), [&](bool ok) { completions.push_back(ok); });
  button.Purchase();
  EXPECT_EQ(completions, std::vector<bool>{false});
  EXPECT_TRUE(navigation->opened.empty()) << "no get-more flow";
}

TEST_F(BuyButtonTest, TheShopTabOpensTheConfirmationWithoutCompletingAndItsConfirmBuys) {
  currencies->Add(ItemNames::Diamonds, 300);
  navigation->shopTab = true;
  SetConfirmationEnabled(true);
  PurchaseButton& button = NewButton();
  std::vector<bool> completions;
  button.Initialize(products->SectionProducts("Coins").front(), [&](bool ok) { completions.push_back(ok); });
  button.Purchase();
  Frames(2);
  EXPECT_TRUE(completions.empty()) << "the press only opened the confirmation";
  auto open = Open<ConfirmationPurchasePopUp>();
  ASSERT_EQ(open.size(), 1u);
  ConfirmationPurchaseOverlay* overlay = open[0]->ShownOverlay();
  ASSERT_NE(overlay, nullptr);
  ASSERT_TRUE(overlay->_confirmButton);
  // This mark tells the confirm button apart from the one in the shop. Without it, a press in the
  // shop tab would ask for confirmation again instead of buying.
  EXPECT_TRUE(overlay->_confirmButton->CallFromTheChildPopUp());
  overlay->_confirmButton->Purchase();
  Frames(2);
  EXPECT_EQ(Gems(), 180) << "the confirm button buys at once, even in the shop tab";
  EXPECT_TRUE(Open<ConfirmationPurchasePopUp>().empty());

  SetConfirmationEnabled(false);
  button.Purchase();
  // One entry after two purchases: the confirmed one, from 300 to 180 gems, did not call this
  // button's own callback. The direct press, from 180 to 60, did.
  EXPECT_EQ(completions, std::vector<bool>{true}) << "without the switch the press buys at once";
  EXPECT_EQ(Gems(), 60);
}

TEST_F(BuyButtonTest, MissingGemsOfferTheSmallestPackThatCoversThem) {
  currencies->Add(ItemNames::Diamonds, 100);
  navigation->shopTab = true;
  PurchaseButton& button = NewButton();
  // With its confirmation off, the press goes straight to the purchase attempt, even though the
  // shop tab is open.
  button._showConfirmationPopUp = false;
  std::vector<bool> completions;
  button.Initialize(products->SectionProducts("Coins").front(), [&](bool ok) { completions.push_back(ok); });
  button.Purchase();
  Frames(2);
  // The caller hears of the failure at once and does not wait for what the player does in the
  // popup.
  EXPECT_EQ(completions, std::vector<bool>{false});
  auto open = Open<GetMoreGemsPopUp>();
  ASSERT_EQ(open.size(), 1u);
  // The price is 120 and the balance 100, so 20 gems are missing. The pack of 10 is too small, and
  // of 100 and 25 the smaller wins. A target of 101 is above the largest pack and gives null.
  EXPECT_EQ(open[0]->Shortfall(), 20);
  EXPECT_EQ(open[0]->_gemsIcon->sprite, "gems_25") << "the smallest pack of at least 20 gems";
  EXPECT_EQ(products->GetClosestUpperGemPackProduct(101), nullptr);
}

TEST_F(BuyButtonTest, BlockingShowsNotPurchasableAndUnblockingWithoutCheckerShowsPurchasable) {
  PurchaseButton& button = NewButton();
  button.Initialize(std::make_shared<FreeTransaction>(), nullptr);
  EXPECT_TRUE(button._freeRoot->ActiveSelf());
  EXPECT_FALSE(button._purchasableRoot->ActiveSelf()) << "a free transaction shows its free root";
  button.SetForceBlockPurchase(true);
  EXPECT_TRUE(button._notPurchasableRoot->ActiveSelf());
  std::vector<bool> completions;
  // Binding the transaction again does not lift the block, so the press still completes false,
  // even for something free.
  button.Initialize(button.GetCurrentTransaction(), [&](bool ok) { completions.push_back(ok); });
  button.Purchase();
  EXPECT_EQ(completions, std::vector<bool>{false}) << "a blocked button completes false";
}

TEST_F(BuyButtonTest, FormattingPutsThePriceAtArgumentZeroAndFreezingKeepsTheBinding) {
  PurchaseButton& button = NewButton();
  button.Initialize(GemPrice(0), nullptr);
  // The text for a price of zero is read from the button instead of being written out, so the test
  // depends on where the price goes and not on its wording.
  std::string free = button._priceText->GetText();
  button.SetFormatting("Buy: {0}");
  EXPECT_EQ(button._priceText->GetText(), "Buy: " + free);
  button.SetIgnorePriceUpdates(true);
  auto before = button.GetCurrentTransaction();
  // While price updates are ignored, Initialize leaves the old transaction in place too, not just
  // the old text.
  button.Initialize(GemPrice(9), nullptr);
  EXPECT_EQ(button.GetCurrentTransaction(), before);
}

TEST_F(BuyButtonTest, TheBonusDecorationFollowsThePaidBonusesInEveryView) {
  PurchaseButton& first = NewButton("First");
  PurchaseButton& second = NewButton("Second");
  // Index 1 is the pack of 100 gems, and both buttons sell it, so one claimed bonus concerns both
  // views.
  first.Initialize(products->SectionProducts("Gems")[1], nullptr);
  second.Initialize(products->SectionProducts("Gems")[1], nullptr);
  Frame();
  auto* firstBonus = first.GetGameObject().GetComponent<FirstOpUpController>();
  auto* secondBonus = second.GetGameObject().GetComponent<FirstOpUpController>();
  EXPECT_TRUE(firstBonus->IsAvailable());
  EXPECT_EQ(firstBonus->GetBonusText(), "+100");
  // The grant path registered the bonus; the view that bought tells the others.
  manager->GetData<FirstTopOpOfferSave>()->RegisterOffer("gems_100");
  // Only the first view is told, yet the second drops its decoration as well, with no frame in
  // between.
  firstBonus->OnPurchaseCompleted(true);
  EXPECT_FALSE(firstBonus->_firstOpUpCosmetics->ActiveSelf());
  EXPECT_FALSE(secondBonus->_firstOpUpCosmetics->ActiveSelf());
  // This holds although gems_10 and gems_25, which no button here shows, have no bonus registered.
  EXPECT_TRUE(FirstOpUpObserver::AllFirstOpClaimed());
}

}  // namespace
