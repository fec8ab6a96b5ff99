// Live-ops purchases through the registry and its transactions file: what is
// pending and archived, what a restart relaunches, and a paid purchase whose
// grant failed, which is granted at the next start rather than lost.
#include "game/liveops/commerce/TransactionRegistry.h"

#include <filesystem>

#include "engine/io/File.h"
#include "engine/loop/Application.h"
#include "engine/loop/Player.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

namespace {

// The wallet, the granted total and the list of products asked for live in the fixture, outside
// the engine. They survive Restart, so a test can tell what was granted before it from what was
// granted after.
class TransactionRegistryTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::create_directories(DataFolder());
  }
  // A new process on the same data folder.
  void Restart() {
    // The reset clears what the registry holds in memory and the engine's clock and data path,
    // which are set again at once. The file stays on disk, and the registry reads it when LinkHost
    // is called next.
    engine::ResetEngine();
    engine::Time::SetClock(&clock);
    engine::Application::SetPersistentDataPath(DataFolder());
  }
  static std::string FilePath() { return engine::File::Combine(DataFolder(), TransactionRegistry::kFileName); }
  static std::string FileText() { return engine::File::ReadAllText(FilePath()).value_or(""); }
  static Offers::Reward Gems(int32_t quantity) { return {"r", {{"gems", quantity, "Gems", std::nullopt}}}; }
  static std::shared_ptr<IPrice> Store(const std::string& product) {
    auto price = std::make_shared<RealCurrencyPrice>();
    price->type = "IAP";
    price->productId = product;
    return price;
  }
  static std::shared_ptr<IPrice> Currency(int32_t amount) {
    auto price = std::make_shared<VirtualCurrencyPrice>();
    price->type = "VIRTUAL_CURRENCY";
    price->currencyType = "Diamonds";
    price->amount = amount;
    return price;
  }
  // The host: a wallet of diamonds and the rewards it granted.
  void LinkHost(bool grants = true) {
    // The payment hooks are set before the registry is initialized, because initializing takes up
    // the pending receipts of the file and may need them right away.
    PurchaseFactory::currencyAvailability = [this](const std::string&, int32_t amount) { return diamonds >= amount; };
    PurchaseFactory::currencyDebit = [this](const std::string&, int32_t amount) { diamonds -= amount; };
    // The store only notes the request and does not answer. A test plays its answer by calling
    // ValidatePayment.
    PurchaseFactory::purchaseIAP = [this](const std::string& product) { asked.push_back(product); };
    TransactionRegistry::Initialize([this, grants](Transaction& t) {
      // Refusing the grant leaves a purchase that is paid but not delivered.
      if (!grants) return false;
      for (const auto& entry : t.Rewards()) granted += entry.quantity;
      return true;
    });
  }

  int32_t diamonds = 100;
  int32_t granted = 0;
  std::vector<std::string> asked;
};

TEST_F(TransactionRegistryTest, FreeAndCurrencyPurchasesCompleteInsideStartAndAreArchived) {
  LinkHost();
  auto free = std::make_shared<Transaction>("free_offer", std::make_shared<FreePrice>(), Gems(5));
  auto paid = std::make_shared<Transaction>("gem_offer", Currency(30), Gems(50));
  bool completed = false;
  // Subscribed before Start, since a currency purchase completes inside it and a later listener
  // would miss the event.
  auto listen = paid->transactionCompleted.Subscribe([&](Transaction&, bool success) { completed = success; });
  TransactionRegistry::Start(free);
  TransactionRegistry::Start(paid);
  EXPECT_TRUE(completed);
  EXPECT_TRUE(free->IsSuccess() && paid->IsSuccess());
  // 100 diamonds less the price of 30 leave 70. The rewards add up to 5 + 50 = 55.
  EXPECT_EQ(diamonds, 70);
  EXPECT_EQ(granted, 55);
  EXPECT_TRUE(TransactionRegistry::Receipts().pendingTransactions.empty());
  ASSERT_EQ(TransactionRegistry::Receipts().archivedTransactions.size(), 2u);
  const std::string file = FileText();
  // Checked in the file itself, because a restart has nothing else to go by.
  EXPECT_NE(file.find(R"("pendingTransactions":[],"archivedTransactions":[{"purchaseId":"free_offer","price":{"type":"FREE"})"),
            std::string::npos)
      << file;
  EXPECT_NE(file.find(R"("price":{"currencyType":"Diamonds","amount":30,"type":"VIRTUAL_CURRENCY"})"), std::string::npos);

  // 500 is more than the 70 left, so the availability check refuses and the debit hook is not
  // called.
  auto tooDear = std::make_shared<Transaction>("gem_offer", Currency(500), Gems(50));
  TransactionRegistry::Start(tooDear);
  EXPECT_FALSE(tooDear->IsSuccess());
  EXPECT_EQ(tooDear->State(), PaymentState::Failed);
  EXPECT_EQ(diamonds, 70) << "nothing is debited";
}

TEST_F(TransactionRegistryTest, AStorePurchaseWaitsForItsResultEvenAcrossARestart) {
  LinkHost();
  auto purchase = std::make_shared<Transaction>("chain", Store("com.brassmoor.chain.s4"), Gems(80));
  TransactionRegistry::Start(purchase);
  EXPECT_EQ(purchase->State(), PaymentState::Started);
  EXPECT_EQ(asked, (std::vector<std::string>{"com.brassmoor.chain.s4"}));
  // The uuid is kept to recognise the same purchase after the restart. Its 36 characters are 32
  // hexadecimal digits and 4 hyphens.
  const std::string uuid = purchase->Receipt().uuid;
  EXPECT_EQ(uuid.size(), 36u);

  Restart();  // killed before the store answered
  LinkHost();
  // If the second link built another transaction from the same receipt, the lookup by SKU further
  // down would still find one after the first had succeeded.
  LinkHost();  // linked twice, as a reload does: one transaction still
  auto relaunched = TransactionRegistry::GetTransactionBySKU("com.brassmoor.chain.s4");
  ASSERT_NE(relaunched, nullptr);
  EXPECT_EQ(relaunched->Receipt().uuid, uuid);
  // Both lookups must lead to the same object. Two objects for one receipt could each be paid and
  // grant twice.
  EXPECT_EQ(TransactionRegistry::GetTransactionByPurchaseId("chain"), relaunched);
  relaunched->ValidatePayment();
  EXPECT_TRUE(relaunched->IsSuccess());
  EXPECT_EQ(granted, 80);
  // Once finished, a transaction can no longer be found by its SKU.
  EXPECT_EQ(TransactionRegistry::GetTransactionBySKU("com.brassmoor.chain.s4"), nullptr) << "no second transaction";
  // The test still holds the finished transaction, so a repeated store result can reach it. The
  // total must stay at 80.
  relaunched->ValidatePayment();
  EXPECT_EQ(granted, 80) << "a second result finds nothing to pay";
}

TEST_F(TransactionRegistryTest, APaidPurchaseWhoseGrantFailsStaysPendingAndIsGrantedAtTheNextStart) {
  LinkHost(false);
  auto purchase = std::make_shared<Transaction>("chain", Store("com.brassmoor.chain.s5"), Gems(200));
  TransactionRegistry::Start(purchase);
  // The payment succeeds and the grant is refused, so the transaction as a whole does not count as
  // a success.
  purchase->ValidatePayment();
  EXPECT_FALSE(purchase->IsSuccess()) << "the store is not told it was delivered";
  ASSERT_EQ(TransactionRegistry::Receipts().pendingTransactions.size(), 1u);
  // The flag is what the next start relies on: it tells a purchase that only needs its grant from
  // one still waiting for the store.
  EXPECT_TRUE(TransactionRegistry::Receipts().pendingTransactions[0].paid);
  EXPECT_TRUE(TransactionRegistry::Receipts().archivedTransactions.empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "were not granted; the purchase stays pending"));

  Restart();
  // Now the host grants, and linking it is enough: 200 arrives without a call to ValidatePayment,
  // and the receipt moves from pending to archived.
  LinkHost(true);
  EXPECT_EQ(granted, 200) << "granted at the start, without a second store result";
  EXPECT_TRUE(TransactionRegistry::Receipts().pendingTransactions.empty());
  EXPECT_EQ(TransactionRegistry::Receipts().archivedTransactions.size(), 1u);
}

TEST_F(TransactionRegistryTest, WithoutAStoreAStorePaymentFailsAtOnce) {
  // The registry is initialized directly, not through LinkHost, so no purchase hook is set and
  // there is nobody to ask for the product.
  TransactionRegistry::Initialize([](Transaction&) { return true; });
  auto purchase = std::make_shared<Transaction>("chain", Store("p"), Gems(1));
  TransactionRegistry::Start(purchase);
  EXPECT_EQ(purchase->State(), PaymentState::Failed);
  // Failed purchases are archived as well, so an entry in the archive does not by itself mean
  // success.
  EXPECT_EQ(TransactionRegistry::Receipts().archivedTransactions.size(), 1u);
  // A transaction without a price is refused on construction, so it cannot reach the registry.
  EXPECT_THROW(Transaction("x", nullptr, Gems(1)), std::invalid_argument);
}

TEST_F(TransactionRegistryTest, AnUnfinishedPurchaseOfAnotherKindIsFailedAtTheNextStart) {
  LinkHost();
  // The receipt is written by hand to put the registry in front of a file whose process ended in
  // the middle of a rewarded video.
  TransactionReceipts file;
  TransactionReceipt receipt;
  receipt.purchaseId = "video_offer";
  auto video = std::make_shared<RewardedVideoPrice>();
  video->type = "REWARD_VIDEO";
  video->amount = 1;
  receipt.price = video;
  receipt.uuid = "0f8fad5b-d9cb-469f-a165-70867728950e";
  file.pendingTransactions.push_back(receipt);
  ASSERT_TRUE(engine::File::WriteAllText(FilePath(), engine::json::ToCompactText(file)));
  Restart();
  LinkHost();
  EXPECT_TRUE(TransactionRegistry::Receipts().pendingTransactions.empty());
  // Unlike a store purchase it is not relaunched: it leaves the pending list for the archive and
  // grants nothing.
  ASSERT_EQ(TransactionRegistry::Receipts().archivedTransactions.size(), 1u);
  EXPECT_EQ(granted, 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "was not a store purchase; it is failed."));
}

TEST_F(TransactionRegistryTest, AnUnreadableFileIsKeptAsideAndTheArchiveKeepsItsNewest) {
  ASSERT_TRUE(engine::File::WriteAllText(FilePath(), R"({"pendingTransactions":[{"price":{"type":"iap"}}]})"));
  LinkHost();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error deserializing transaction receipts: "));
  // The copy must hold the exact text that failed to read, so that its receipts are not lost when
  // the registry writes its own file again.
  EXPECT_EQ(engine::File::ReadAllText(FilePath() + ".corrupt").value_or(""),
            R"({"pendingTransactions":[{"price":{"type":"iap"}}]})");

  TransactionReceipts full;
  // Fills the archive to its limit of 500, numbered from the oldest, old0, to the newest, old499.
  for (int i = 0; i < 500; ++i) {
    TransactionReceipt old;
    old.purchaseId = "old" + std::to_string(i);
    old.price = std::make_shared<FreePrice>();
    full.archivedTransactions.push_back(old);
  }
  ASSERT_TRUE(engine::File::WriteAllText(FilePath(), engine::json::ToCompactText(full)));
  Restart();
  LinkHost();
  // One more makes 501, so the oldest entry has to go: old0 is dropped, old1 becomes the front and
  // the new purchase stands at the back.
  TransactionRegistry::Start(std::make_shared<Transaction>("new", std::make_shared<FreePrice>(), Gems(1)));
  const auto& archive = TransactionRegistry::Receipts().archivedTransactions;
  ASSERT_EQ(archive.size(), 500u);
  EXPECT_EQ(archive.front().purchaseId, "old1");
  EXPECT_EQ(archive.back().purchaseId, "new");
}

}  // namespace
