// Store results of the live-ops client's own purchases on the store's one
// grant path: a paid result completes the transaction that waits for it
// once, however often it is delivered, a failed one fails it, and one left
// with the store while the game was gone is settled once live-ops started.
#include "game/liveops/game/OrvaneLivePurchaseManager.h"

#include <gtest/gtest.h>

#include "engine/loop/Application.h"
#include "game/liveops/commerce/TransactionRegistry.h"
#include "game/liveops/game/ChainedOfferPurchases.h"
#include "harness/StoreSession.h"
#include "support/EngineTest.h"

namespace {

using engine::Store::Script;

constexpr const char* kProduct = "com.brassmoor.sample.gems";

class OrvaneLivePurchaseManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    StartPlayer();
    Start();
  }
  void TearDown() override {
    Stop();
    EngineTest::TearDown();
  }
  // One start of the game: the store and its grant path, then live-ops,
  // whose transactions registry relaunches what the last run left pending.
  void Start() {
    engine::Store::Settings settings;
    settings.initFrames = 0;
    settings.products = store_testing::Products();
    settings.products.push_back({kProduct, "€0.99", true});
    session = std::make_unique<store_testing::StoreSession>(DataFolder(), settings, [this](auto& s) {
      chained = std::make_unique<ChainedOfferPurchases>([&s] { return s.manager.get(); });
      results = std::make_unique<OrvaneLivePurchaseManager>(*chained, *s.purchases, *s.platform);
      s.purchases->SetProductResolver(results.get());
    });
    PurchaseFactory::purchaseIAP = [](const std::string& product) { engine::Store::Purchase(product); };
    TransactionRegistry::Initialize([this](Transaction& transaction) {
      for (const auto& entry : transaction.Rewards()) granted += entry.quantity;
      return true;
    });
    completions = TransactionRegistry::transactionCompleted().Subscribe(
        [this](const TransactionReceipt&, bool success) { completed.push_back(success); });
  }
  void Stop() {
    completions.Reset();
    session.reset();
    results.reset();
    chained.reset();
  }
  // A kill and a new process on the same folder.
  void Restart() {
    Stop();
    engine::ResetEngine();
    engine::Time::SetClock(&clock);
    engine::Application::SetPersistentDataPath(DataFolder());
    StartPlayer();
    Start();
  }
  static void Buy(Script script) {
    auto price = std::make_shared<RealCurrencyPrice>();
    price->type = "IAP";
    price->productId = kProduct;
    engine::Store::QueueScript(kProduct, script);
    TransactionRegistry::Start(std::make_shared<Transaction>(
        "sample_gems", price, Offers::Reward{"r", {{"gems", 25, "Gems", std::nullopt}}}));
  }
  static size_t Unfinished() { return engine::Store::UnfinishedTransactions().size(); }

  std::unique_ptr<store_testing::StoreSession> session;
  std::unique_ptr<ChainedOfferPurchases> chained;
  std::unique_ptr<OrvaneLivePurchaseManager> results;
  engine::Subscription completions;
  int32_t granted = 0;
  std::vector<bool> completed;
};

TEST_F(OrvaneLivePurchaseManagerTest, APaidResultCompletesItsTransactionOnceAndAFailedOneFailsIt) {
  struct Case {
    const char* name;
    Script script;
    int32_t granted;
    std::vector<bool> completed;
  };
  const Case cases[] = {
      {"delivered twice", Script{Script::Kind::DeliverTwice}, 25, {true}},
      {"declined", Script{Script::Kind::Fail}, 0, {false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    granted = 0;
    completed.clear();
    Buy(c.script);
    Frames(3);
    EXPECT_EQ(granted, c.granted);
    EXPECT_EQ(completed, c.completed);
    EXPECT_EQ(Unfinished(), 0u);
    EXPECT_TRUE(TransactionRegistry::Receipts().pendingTransactions.empty());
  }
}

TEST_F(OrvaneLivePurchaseManagerTest, AResultLeftWithTheStoreIsSettledOnceLiveOpsHasStarted) {
  Buy(Script{Script::Kind::DeliverAtNextStart});
  Frames(2);
  EXPECT_EQ(granted, 0);
  Restart();
  EXPECT_EQ(granted, 0) << "the store delivered it before live-ops knew the purchase";
  EXPECT_EQ(Unfinished(), 1u);
  results->SettleUnfinished();
  EXPECT_EQ(granted, 25);
  EXPECT_EQ(Unfinished(), 0u);
  EXPECT_TRUE(TransactionRegistry::Receipts().pendingTransactions.empty());
  results->SettleUnfinished();
  Restart();
  results->SettleUnfinished();
  EXPECT_EQ(granted, 25) << "granted once";
}

}  // namespace
