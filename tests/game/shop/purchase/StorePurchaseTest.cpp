// The grant path of store purchases against the store stand-in: every paid
// transaction is granted once, whatever the deliveries, and only then finished.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/io/BackgroundWriter.h"
#include "engine/platform/Store.h"
#include "game/core/CoreTestContext.h"
#include "game/items/ItemsTestSupport.h"
#include "game/items/transactions/Transactions.h"
#include "game/shop/purchase/IAPButtonController.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "harness/StoreSession.h"
#include "support/EngineTest.h"

namespace {

using engine::Store::Script;
using store_testing::StoreSession;

// Plays purchases through a StoreSession on the test's data folder. Restart replaces the session
// and keeps the folder, so what a later session knows of earlier purchases comes from the saved
// files. The conclusions list belongs to the fixture and goes on growing across restarts.
class StorePurchaseTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    StartPlayer();
  }
  void TearDown() override {
    // The session ends before the engine is torn down, since it still works with the store and the
    // data folder.
    session.reset();
    EngineTest::TearDown();
  }
  // A start of the game on the test's folder; the store reports its start after `initFrames` frames.
  void Restart(int32_t initFrames = 0) {
    // The old session must be gone before the new one is built. Assigning alone would construct
    // the new one first, and two sessions would share the folder for a moment.
    session.reset();
    engine::Store::Settings settings;
    settings.initFrames = initFrames;
    session = std::make_unique<StoreSession>(DataFolder(), settings);
    // The subscription is made once the session exists, so it comes after whatever was granted
    // while the session was being built. Tests of such grants check balances instead.
    concluded = session->handler->OnPurchaseConcluded().Subscribe(
        [this](PurchaseConclusion& conclusion) { conclusions.push_back(conclusion); });
  }
  void Buy(const std::string& productId, std::optional<Script> script = std::nullopt) {
    // The script has to be queued before the purchase that is to follow it. Without one, the store
    // answers in its default way.
    if (script) engine::Store::QueueScript(productId, *script);
    engine::Store::Purchase(productId);
  }
  double Diamonds() const { return session->Balance(ItemNames::Diamonds); }
  // Asks the store and not the save: a transaction counts here until the game has finished it.
  static size_t Unfinished() { return engine::Store::UnfinishedTransactions().size(); }

  std::unique_ptr<StoreSession> session;
  std::vector<PurchaseConclusion> conclusions;
  engine::Subscription concluded;
};

TEST_F(StorePurchaseTest, AGemPackDeliveredTwiceInAFrameAndAgainAfterARestartGrantsOnce) {
  Restart();
  Buy("gems_100", Script{Script::Kind::DeliverTwice});
  Frame();
  EXPECT_EQ(Diamonds(), 100);
  ASSERT_EQ(session->Receipts().Receipts.size(), 1u);
  EXPECT_EQ(session->Receipts().Receipts.begin()->second.State, IapReceiptState::Granted);
  EXPECT_EQ(Unfinished(), 0u);
  ASSERT_EQ(conclusions.size(), 1u) << "the second delivery tells nobody";
  EXPECT_TRUE(conclusions[0].Success);

  // The store forgets that it was finished (as after a crash of the store's own app) and delivers it again.
  std::string id = session->Receipts().Receipts.begin()->first;
  // The same transaction id comes once in the running session and once after a restart. The first
  // is caught by the receipts in memory, the second by those loaded from disk, and the balance
  // stays at 100.
  session->platform->PurchaseDelivered().Invoke(engine::StoreReceipt{id, "gems_100", true, {}});
  Restart();
  session->platform->PurchaseDelivered().Invoke(engine::StoreReceipt{id, "gems_100", true, {}});
  EXPECT_EQ(Diamonds(), 100);
  EXPECT_EQ(session->Receipts().Receipts.size(), 1u);
}

TEST_F(StorePurchaseTest, APurchaseWithTwoViewsWaitingIsGrantedAtTheStoreAndReportedOnce) {
  // A context whose analytics record what the purchase reports.
  items_test::RecordingAnalytics analytics;
  auto* context = engine::GameObject::Create("Context")->AddComponent<testing_support::CoreTestContext>();
  context->registerServices = [&](Services::ServiceLocator& services) { services.Add(analytics); };
  // The services must be up before the session starts and the button shows, or the purchase would
  // find no analytics to report to.
  ASSERT_TRUE(RunUntil([&] { return context->Startup().Valid() && context->Startup().IsCompleted(); }));
  Restart();
  // The buy button's store transaction waits, and a store pack of the same product is on screen.
  auto* pack = engine::GameObject::Create("Pack")->AddComponent<CurrencyPurchaseIAPButtonController>();
  pack->iapProductKey = "gems_100";
  pack->collectionType = CurrencyPurchaseIAPButtonController::CollectionType::SimpleIncrement;
  Frame();
  // Drops what was reported while the pack came on screen, so the list below holds the purchase
  // alone.
  analytics.store.clear();
  IAPTransaction transaction("gems_100", OfferType::None, false);
  std::vector<bool> completions;
  engine::Store::QueueScript("gems_100", Script{Script::Kind::DeliverTwice});
  transaction.ExecuteTransaction([&](bool success) { completions.push_back(success); },
                                 TransactionLocation::IAPStore);
  Frames(2);

  EXPECT_EQ(completions, std::vector<bool>{true});
  EXPECT_EQ(Diamonds(), 100);
  EXPECT_EQ(Unfinished(), 0u);
  // Two views wait and the store delivers twice, yet one purchase is reported, as is one gain of
  // 100 diamonds.
  EXPECT_EQ(analytics.store, std::vector<std::string>{"purchased gems_100"});
  ASSERT_EQ(analytics.events.size(), 1u);
  EXPECT_EQ(analytics.events[0].id, ItemNames::Diamonds);
  EXPECT_EQ(analytics.events[0].amount, 100);
  EXPECT_EQ(analytics.events[0].location, TransactionLocation::IAPStore);

  // Delivered once more after a restart, with nobody waiting: nothing is granted, nothing reported.
  std::string id = session->Receipts().Receipts.begin()->first;
  Restart();
  session->platform->PurchaseDelivered().Invoke(engine::StoreReceipt{id, "gems_100", true, {}});
  Frame();
  EXPECT_EQ(Diamonds(), 100);
  EXPECT_EQ(analytics.store, std::vector<std::string>{"purchased gems_100"});
}

// Each row starts with an empty folder, buys once and lets the given number of frames pass before
// it compares balances and receipts. The receipt count tells a grant from a lucky balance: a
// payment that failed or has not arrived leaves no receipt.
TEST_F(StorePurchaseTest, DeliveryScriptsGrantExactlyWhatWasPaid) {
  struct Case {
    const char* name;
    const char* product;
    Script script;
    int frames;
    double diamonds;
    double coins;
    size_t receipts;
  };
  const Case cases[] = {
      {"single", "gems_100", {Script::Kind::Complete, 3}, 3, 100, 0, 1},
      {"twice in one frame", "gems_100", {Script::Kind::DeliverTwice, 1}, 1, 100, 0, 1},
      {"coin pack", "coins_1000", {}, 1, 0, 1000, 1},
      {"declined", "gems_100", {Script::Kind::Fail, 1, 0, engine::StoreFailureReason::PaymentDeclined}, 2, 0, 0, 0},
      {"cancelled", "gems_100", {Script::Kind::Fail, 1, 0, engine::StoreFailureReason::UserCancelled}, 2, 0, 0, 0},
      {"never answers", "gems_100", {Script::Kind::NeverAnswer}, 30, 0, 0, 0},
      {"paid, delivered only at the next start", "gems_100", {Script::Kind::DeliverAtNextStart}, 30, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The last case's session ends, and its files land, before its folder goes.
    session.reset();
    // Without this wait, a late write could put the old save back into the emptied folder, and the
    // next row would start with the balance of the one before.
    engine::BackgroundWriter::Shared().WaitIdle();
    std::filesystem::remove_all(DataFolder());
    Restart();
    Buy(c.product, c.script);
    Frames(c.frames);
    EXPECT_EQ(Diamonds(), c.diamonds);
    EXPECT_EQ(session->Balance(ItemNames::BlueCoins), c.coins);
    EXPECT_EQ(session->Receipts().Receipts.size(), c.receipts);
  }
}

TEST_F(StorePurchaseTest, APaymentTakenBeforeAQuitIsGrantedAtTheNextStart) {
  Restart();
  Buy("gems_100", Script{Script::Kind::DeliverAtNextStart});
  Frames(5);
  // The money is taken, but no delivery has come in this session, so the balance stays at 0 for
  // now.
  EXPECT_EQ(Diamonds(), 0);
  Restart();
  // No frame runs between the start and this check: with zero start frames, the waiting payment is
  // granted while the session is built. The third start finds it finished and adds nothing.
  EXPECT_EQ(Diamonds(), 100);
  EXPECT_EQ(Unfinished(), 0u);
  Restart();
  EXPECT_EQ(Diamonds(), 100);
}

TEST_F(StorePurchaseTest, AFailedOrCancelledPaymentGrantsNothingAndConcludesFalse) {
  Restart();
  Buy("gems_100", Script{Script::Kind::Fail, 1, 0, engine::StoreFailureReason::PaymentDeclined});
  Buy("coins_1000", Script{Script::Kind::Fail, 1, 0, engine::StoreFailureReason::UserCancelled});
  Frame();
  // A cancelled payment is concluded as well, though it shows no warning, so a listener that waits
  // for an outcome gets one in both cases.
  ASSERT_EQ(conclusions.size(), 2u);
  EXPECT_EQ(conclusions[0].ProductId, "gems_100");
  EXPECT_FALSE(conclusions[0].Success);
  EXPECT_EQ(conclusions[1].ProductId, "coins_1000");
  EXPECT_FALSE(conclusions[1].Success);
  EXPECT_EQ(Diamonds(), 0);
  EXPECT_TRUE(session->Receipts().Receipts.empty());
}

TEST_F(StorePurchaseTest, AnUnknownProductGrantsNothingAndStaysUnfinished) {
  Restart();
  Buy("ghost_pack");
  Frame();
  EXPECT_EQ(Diamonds(), 0);
  EXPECT_TRUE(session->Receipts().Receipts.empty());
  // Finishing the transaction would tell the store that the goods were handed over. As nothing was
  // granted, it has to stay open.
  EXPECT_EQ(Unfinished(), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No purchase found for productId ghost_pack"));
}

TEST_F(StorePurchaseTest, TheFirstPurchaseOfABonusPackPaysTwiceAndRedeliveryPaysNothing) {
  Restart();
  Buy("gems_100_first");
  Frame();
  // The pack's 100 and a bonus of another 100. The claim is saved with it, so the next purchase
  // adds just 100 and ends at 300.
  EXPECT_EQ(Diamonds(), 200);
  EXPECT_TRUE(session->manager->GetData<FirstTopOpOfferSave>()->IsAlreadyClaimed("gems_100_first"));
  // There is one receipt so far, so the first entry is the purchase above. Its redelivery must not
  // be taken for a second purchase, which would pay another 100.
  std::string id = session->Receipts().Receipts.begin()->first;
  session->platform->PurchaseDelivered().Invoke(engine::StoreReceipt{id, "gems_100_first", true, {}});
  EXPECT_EQ(Diamonds(), 200);
  Buy("gems_100_first");
  Frame();
  EXPECT_EQ(Diamonds(), 300) << "the second purchase pays once";
  Restart();
  EXPECT_EQ(Diamonds(), 300);
}

TEST_F(StorePurchaseTest, RestoringANonConsumableGrantsItOnce) {
  Restart();
  Buy("starter_pack");
  Frame();
  EXPECT_EQ(Diamonds(), 300);
  bool done = false;
  // Restoring hands the owned pack over again, and its receipt keeps the 300 diamonds and 2000
  // coins from doubling. The callback has run by the time the call returns, as no frame passes
  // before the check.
  session->platform->RestorePurchases([&] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_EQ(Diamonds(), 300);
  EXPECT_EQ(session->Balance(ItemNames::BlueCoins), 2000);
}

TEST_F(StorePurchaseTest, AnAnswerAfterTheButtonsTimeOutIsGrantedOnceWithoutAWaiter) {
  Restart();
  IAPTransaction transaction("gems_100", OfferType::None, false);
  std::vector<bool> completions;
  // The delivery is set for 130 s, ten seconds after the button stops waiting.
  engine::Store::QueueScript("gems_100", Script{Script::Kind::DeliverAfterSeconds, 0, 130});
  transaction.ExecuteTransaction([&](bool success) { completions.push_back(success); },
                                 TransactionLocation::IAPStore);
  // Frames of one second each: 121 of them pass the limit of 120 s, and the ten below reach 131 s,
  // just past the delivery.
  Frames(121, 1.0);
  EXPECT_EQ(completions, std::vector<bool>{false}) << "the button gave up at 120 s";
  EXPECT_EQ(Diamonds(), 0);
  Frames(10, 1.0);
  EXPECT_EQ(Diamonds(), 100);
  // The late success does not call the callback a second time: the caller was told false and that
  // stands. The grant itself does not depend on a waiter.
  EXPECT_EQ(completions, std::vector<bool>{false});
  ASSERT_EQ(conclusions.size(), 1u);
  EXPECT_TRUE(conclusions[0].Success);
  EXPECT_FALSE(conclusions[0].Shown) << "nobody waited: the rewards popup shows the grant";
}

TEST_F(StorePurchaseTest, AWaitingButtonIsToldAndTwoButtonsOfOneProductGrantOnce) {
  Restart();
  IAPTransaction first("gems_100", OfferType::None, false);
  IAPTransaction second("gems_100", OfferType::None, false);
  std::vector<bool> completions;
  // Both wait for the same product id, so the id alone cannot tell their purchases apart. The two
  // receipts keep the grants separate, and each callback is accounted for in the count of two.
  first.ExecuteTransaction([&](bool success) { completions.push_back(success); }, TransactionLocation::IAPStore);
  second.ExecuteTransaction([&](bool success) { completions.push_back(success); }, TransactionLocation::IAPStore);
  Frames(3);
  EXPECT_EQ(Diamonds(), 200) << "two purchases were paid, each granted once";
  EXPECT_EQ(session->Receipts().Receipts.size(), 2u);
  EXPECT_EQ(completions.size(), 2u);
}

TEST_F(StorePurchaseTest, AStoreButtonShownBeforeTheStoreStartsGetsItsPriceWhenItDoes) {
  // The store reports its start after three frames, so the button is bound while there is no price
  // to show.
  Restart(3);
  engine::GameObject* go = engine::GameObject::Create("Pack");
  auto* button = go->AddComponent<PurchaseButton>();
  button->_priceText = go->AddComponent<engine::Text>();
  button->Initialize(std::make_shared<IAPTransaction>("gems_100", OfferType::None, false), nullptr);
  EXPECT_EQ(button->_priceText->GetText(), "") << "no product list yet";
  // Four frames go past the store's start. The button is not bound again, so it must pick up the
  // price by itself.
  Frames(4);
  EXPECT_EQ(button->_priceText->GetText(), "$0.99");
}

TEST_F(StorePurchaseTest, AListenerThatThrowsReachesNeitherTheStoreNorTheGrant) {
  Restart();
  // The listener throws for the failed purchase and again for the paid one. The handler has to
  // catch and log it, because an exception that got out could stop the transaction from being
  // finished.
  engine::Subscription throwing = session->handler->OnPurchaseConcluded().Subscribe(
      [](PurchaseConclusion&) { throw std::runtime_error("a broken view"); });
  Buy("gems_100", Script{Script::Kind::Fail, 1, 0, engine::StoreFailureReason::PaymentDeclined});
  EXPECT_NO_THROW(Frames(2));
  Buy("gems_100");
  EXPECT_NO_THROW(Frames(2));
  EXPECT_EQ(Diamonds(), 100);
  EXPECT_EQ(Unfinished(), 0u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "A listener of the purchase of gems_100 failed: a broken view"));
}

TEST_F(StorePurchaseTest, ACommitThatFailsKeepsTheTransactionUnfinishedAndRetries) {
  Restart();
  // The journal's path taken by a folder: no commit can be written.
  std::string journal = session->manager->Storage().GetJournalPath();
  std::filesystem::remove(journal);  // the spent one of an earlier commit
  // A folder with something in it can neither be opened as a file nor be replaced by one, so
  // commits go on failing until the test removes it.
  std::filesystem::create_directories(journal + "/blocked");
  Buy("gems_100");
  Frames(3);
  EXPECT_EQ(Unfinished(), 1u) << "never finished before its grant is on disk";
  // Listeners are not told either: a success announced now could still be lost in a crash.
  EXPECT_TRUE(conclusions.empty());
  std::filesystem::remove_all(journal);
  // Nothing is bought or delivered again here. The pending grant is retried by itself within these
  // frames, then the transaction is finished and concluded once.
  Frames(2);
  EXPECT_EQ(Unfinished(), 0u);
  EXPECT_EQ(Diamonds(), 100);
  ASSERT_EQ(conclusions.size(), 1u);
  Restart();
  // The balance after a restart shows that the retried commit reached the disk and was not just
  // kept in memory.
  EXPECT_EQ(Diamonds(), 100);
}

TEST_F(StorePurchaseTest, AReceiptLeftReceivedByACrashIsGrantedAtStartEvenWithoutRedelivery) {
  Restart();
  auto* receipts = session->manager->GetData<IapReceiptsSave>();
  // Written by hand in the state between receiving a payment and granting it. The store knows no
  // transaction T77, so no delivery can bring the grant about.
  receipts->Receipts["T77"] = {"gems_100", IapReceiptState::Received, 0};
  receipts->Save();
  // The receipt must be on disk before Restart drops this session, or the next one would find
  // nothing to complete.
  ASSERT_TRUE(session->manager->CommitNow());
  // Starting goes through the saved receipts, grants the one still marked received and marks it
  // granted. That mark keeps the second start from paying another 100.
  Restart();
  EXPECT_EQ(Diamonds(), 100);
  EXPECT_TRUE(session->Receipts().IsGranted("T77"));
  Restart();
  EXPECT_EQ(Diamonds(), 100);
}

}  // namespace
