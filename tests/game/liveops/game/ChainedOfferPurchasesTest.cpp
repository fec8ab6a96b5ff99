// Store-paid steps of a chained offer on the store's grant path: recorded at
// the tap, granted and advanced once whatever the store's deliveries, and
// settled at the next start when the game stopped in between.
#include "game/liveops/game/ChainedOfferPurchases.h"

#include <gtest/gtest.h>

#include "engine/platform/Store.h"
#include "game/data/records/EconomyRecords.h"
#include "game/liveops/game/LiveOpsManager.h"
#include "game/liveops/sdk/TimeProvider.h"
#include "harness/StoreSession.h"
#include "game/liveops/game/ChainStore.h"
#include "support/EngineTest.h"

namespace {

using engine::Store::Script;
using chained_offer_test::kStep4;
using chained_offer_test::kStep5;
using store_testing::StoreSession;

constexpr const char* kKey = "chain_spring|638000000000000000";

// The 5 is the number of steps in the chain. Indexes run from 0 to 4, so finishing step 4
// completes the offer and leaves its index at 5.
PendingStep Step(const char* product, int32_t index, std::vector<PendingStepReward> rewards) {
  return PendingStep{product, index, 5, std::move(rewards)};
}

class ChainedOfferPurchasesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    StartPlayer();
    Restart();
  }
  void TearDown() override {
    // The session holds a plain pointer to the resolver, so it has to go first. Both go before the
    // base fixture is torn down.
    session.reset();
    resolver.reset();
    EngineTest::TearDown();
  }
  void Restart() {
    // The old session is closed before the new one is built. A plain assignment would build the
    // new one first, with two sessions open on the same folder. The call also replaces the
    // resolver, so current steps set on the old one are lost and have to be set again.
    session.reset();
    session = chained_offer_test::StartChainStore(DataFolder(), resolver);
  }
  // The offer's stored state, as the record holds it.
  std::string Stored() const {
    const auto& offers = session->manager->GetData<LiveOpsSave>()->Offers;
    auto found = offers.find(kKey);
    return found == offers.end() ? "<none>" : found->second.dump();
  }
  void SaveState(int32_t currentStep) {
    // The record belongs to the manager of the running session. A pointer to it must not be kept
    // across Restart, which is why each helper fetches it again.
    auto* save = session->manager->GetData<LiveOpsSave>();
    ChainedOfferSave state;
    state.CurrentStepIndex = currentStep;
    state.WriteTo(save->Offers[kKey]);
    // The state is committed and not just changed in memory, so that the next Restart reads it
    // back.
    ASSERT_TRUE(session->manager->CommitNow(*save));
  }
  // Does what a tap does, in the order that matters: the step is recorded first so that a delivery
  // can find it, and the script is queued before the purchase whose delivery it decides.
  void Buy(const char* product, int32_t step, std::vector<PendingStepReward> rewards, Script script) {
    ASSERT_TRUE(resolver->RecordPendingStep(kKey, Step(product, step, std::move(rewards))));
    engine::Store::QueueScript(product, script);
    engine::Store::Purchase(product);
  }
  // The offer's current store step as the live-ops manager finds it: step 3
  // sold as kStep4 for 80 diamonds, the last step as `lastProduct` for 200.
  void CurrentStepsOfAChainEndingWith(const char* lastProduct) {
    // The stored state is looked up at each call, so the answer follows the offer as it advances.
    // Nothing is returned when the offer has no state, is completed, or has a current step sold as
    // another product.
    resolver->SetCurrentSteps([this, lastProduct](const std::string& productId) {
      std::optional<ChainedOfferPurchases::StoreStep> found;
      const auto& offers = session->manager->GetData<LiveOpsSave>()->Offers;
      const auto stored = offers.find(kKey);
      const std::optional<ChainedOfferSave> state =
          stored == offers.end() ? std::nullopt : ChainedOfferSave::From(stored->second);
      if (!state || state->IsCompleted) return found;
      const PendingStep step = state->CurrentStepIndex == 3   ? Step(kStep4, 3, {{"Diamonds", 80}})
                               : state->CurrentStepIndex == 4 ? Step(lastProduct, 4, {{"Diamonds", 200}})
                                                              : PendingStep{};
      if (step.ProductId == productId) found = ChainedOfferPurchases::StoreStep{kKey, step};
      return found;
    });
  }
  double Diamonds() const { return session->Balance(ItemNames::Diamonds); }
  static size_t Unfinished() { return engine::Store::UnfinishedTransactions().size(); }

  // Declared before the session so that it is destroyed after it, since the session points to it.
  std::unique_ptr<ChainedOfferPurchases> resolver;
  std::unique_ptr<StoreSession> session;
};

TEST_F(ChainedOfferPurchasesTest, AStepDeliveredTwiceOrLateIsGrantedAndAdvancedOnce) {
  struct Case {
    const char* name;
    Script script;
    // Time let pass in one frame before the checks. The late case lets 131 seconds pass, one more
    // than its delivery needs.
    double secondsBeforeAFrame;
  };
  // The buy button gives up after 120 s; the grant path does not.
  const Case cases[] = {
      {"twice in a frame", Script{Script::Kind::DeliverTwice}, 1.0 / 60.0},
      {"130 s after the tap", Script{Script::Kind::DeliverAfterSeconds, 1, 130.0}, 131.0},
  };
  // The session is not restarted between the cases, so the balance carries over: 80 after the
  // first and 160 after the second.
  double expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the offer back on step 3, which the case before has moved to 4.
    SaveState(3);
    Buy(kStep4, 3, {{"Diamonds", 80}}, c.script);
    Frame(c.secondsBeforeAFrame);
    Frames(2);
    expected += 80;
    EXPECT_EQ(Diamonds(), expected);
    EXPECT_EQ(Stored(), R"({"$type":"ChainedOfferSave","CurrentStepIndex":4})") << "advanced once, nothing pending";
    EXPECT_EQ(Unfinished(), 0u);
  }
}

// The step is tapped again while its first purchase is not delivered; both
// are then delivered, the second tap's first. The record pays for the step
// once; the other delivery pays for the offer's current step when that step
// is sold as the same product, and else stays the store's.
TEST_F(ChainedOfferPurchasesTest, ASecondPaymentForATappedStepBuysTheCurrentStepOfThatProductOrStaysUnfinished) {
  struct Case {
    const char* name;
    const char* lastProduct;
    double diamonds;
    const char* stored;
    size_t unfinished;
  };
  // In the first case the second payment buys the last step, 80 + 200 = 280 diamonds, and
  // completes the offer. In the second it matches nothing, so the balance stays at 80 and one
  // transaction is left.
  const Case cases[] = {
      {"the last step is sold as the same product", kStep4, 280,
       R"({"$type":"ChainedOfferSave","IsCompleted":true,"CurrentStepIndex":5})", 0},
      {"the last step is another product", kStep5, 80, R"({"$type":"ChainedOfferSave","CurrentStepIndex":4})", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    session->manager->GetData<LiveOpsSave>()->Offers.clear();
    // Set after Restart, because each start makes a new resolver that knows no current steps.
    CurrentStepsOfAChainEndingWith(c.lastProduct);
    // Diamonds from the case before are still in the record, so the checks compare differences.
    const double before = Diamonds();
    SaveState(3);
    // The first tap is delivered after 130 seconds and the second after 5. The frame of 6 seconds
    // below lets just the second arrive, and it uses up the recorded step.
    Buy(kStep4, 3, {{"Diamonds", 80}}, Script{Script::Kind::DeliverAfterSeconds, 1, 130.0});
    Buy(kStep4, 3, {{"Diamonds", 80}}, Script{Script::Kind::DeliverAfterSeconds, 1, 5.0});
    Frame(6.0);
    Frames(2);
    EXPECT_EQ(Diamonds() - before, 80) << "the recorded step, once";
    EXPECT_EQ(Stored(), R"({"$type":"ChainedOfferSave","CurrentStepIndex":4})");
    // 6 + 130 seconds take the clock past the first tap's delivery. No step is recorded by then,
    // so the purchase is matched against the offer's current step, which is now step 4.
    Frame(130.0);
    Frames(2);
    EXPECT_EQ(Diamonds() - before, c.diamonds);
    EXPECT_EQ(Stored(), c.stored);
    EXPECT_EQ(Unfinished(), c.unfinished);
    // Whatever is left is the store's to deliver again; the offer is not moved by it twice.
    Restart();
    CurrentStepsOfAChainEndingWith(c.lastProduct);
    EXPECT_EQ(Stored(), c.stored);
  }
}

TEST_F(ChainedOfferPurchasesTest, AStepPaidWhileTheGameWasGoneIsSettledAtTheNextStart) {
  SaveState(3);
  // The payment is held back until the store starts again, so the frames below bring no diamonds
  // and the stored state still shows the step as pending.
  Buy(kStep4, 3, {{"Diamonds", 80}}, Script{Script::Kind::DeliverAtNextStart});
  Frames(2);
  EXPECT_EQ(Diamonds(), 0);
  EXPECT_EQ(Stored(), R"({"$type":"ChainedOfferSave","CurrentStepIndex":3,"PendingStep":{"ProductId":)"
                      R"("com.brassmoor.chain.s4","StepIndex":3,"StepCount":5,"Rewards":[{"Item":"Diamonds",)"
                      R"("Amount":80}]}})") << "recorded and committed at the tap";

  Restart();  // the store delivers the paid step during the start
  EXPECT_EQ(Diamonds(), 80);
  EXPECT_EQ(Stored(), R"({"$type":"ChainedOfferSave","CurrentStepIndex":4})");
  EXPECT_EQ(Unfinished(), 0u);
  // A further start must find neither an unfinished transaction nor a pending step, or the balance
  // would rise to 160.
  Restart();
  EXPECT_EQ(Diamonds(), 80) << "granted once";
}

TEST_F(ChainedOfferPurchasesTest, APurchaseTheStoreRefusedClearsItsStepAndTheEndedStateGoes) {
  SaveState(3);
  Buy(kStep4, 3, {{"Diamonds", 80}}, Script{Script::Kind::Fail});
  // The refusal removes the pending step but leaves the offer on step 3, so the player can try the
  // same step again.
  Frames(2);
  EXPECT_EQ(Diamonds(), 0);
  EXPECT_EQ(Stored(), R"({"$type":"ChainedOfferSave","CurrentStepIndex":3})") << "nothing is pending any more";
  Restart();
  EXPECT_EQ(Stored(), R"({"$type":"ChainedOfferSave","CurrentStepIndex":3})") << "cleared for good";

  // The offer ended long ago: with nothing owed, its state goes at the clean-up.
  struct In2026 : IDateTimeProvider {
    engine::DateTime Now() const override { return {2026, 6, 1, 10, 0, 0, engine::DateTimeKind::Utc}; }
    engine::DateTime Today() const override { return Now().Date(); }
  };
  // The clock is replaced before the manager is made, so the clean-up judges the offer's age by
  // the date in 2026.
  TimeProvider::SetCurrent(std::make_shared<In2026>());
  LiveOpsManager manager([] { return nullptr; }, [this] { return session->manager.get(); });
  manager.CleanupSave();
  EXPECT_EQ(Stored(), "<none>");
}

TEST_F(ChainedOfferPurchasesTest, AReceiptLeftReceivedIsGrantedAtTheNextStartAndItsRedeliveryOnlyFinishes) {
  SaveState(3);
  Buy(kStep4, 3, {{"Diamonds", 80}}, Script{Script::Kind::DeliverAtNextStart});
  // As a kill after the receipt was recorded leaves it: the receipt Received, nothing granted.
  auto* receipts = session->manager->GetData<IapReceiptsSave>();
  // An assertion, because the next line takes the first element, which an empty list does not
  // have.
  ASSERT_EQ(engine::Store::Transactions().size(), 1u);
  const std::string id = engine::Store::Transactions().front().Id;
  // Receipts are kept by transaction id and not by product, so the delivery at the next start is
  // matched to this very payment.
  receipts->Receipts[id] = {kStep4, IapReceiptState::Received, 0};
  ASSERT_TRUE(session->manager->CommitNow(*receipts));

  Restart();
  EXPECT_EQ(Diamonds(), 80);
  EXPECT_EQ(Stored(), R"({"$type":"ChainedOfferSave","CurrentStepIndex":4})");
  EXPECT_EQ(Unfinished(), 0u);
  // The receipt stays as granted after the transaction is finished. That lets a later delivery of
  // the same id be told from a new payment.
  EXPECT_TRUE(session->Receipts().IsGranted(id));
  Restart();
  EXPECT_EQ(Diamonds(), 80);
}

TEST_F(ChainedOfferPurchasesTest, TheLastStepGrantsEveryPrizeAndCompletesTheOfferInTheSameCommit) {
  // Step 4 is the last of the five, so granting it sets IsCompleted as well as moving the index to
  // 5.
  SaveState(4);
  Buy(kStep5, 4, {{"Diamonds", 200}, {"BlueCoins", 5000}}, Script{Script::Kind::Complete});
  Frame();
  EXPECT_EQ(Diamonds(), 200);
  EXPECT_EQ(session->Balance(ItemNames::BlueCoins), 5000);
  EXPECT_EQ(Stored(), R"({"$type":"ChainedOfferSave","IsCompleted":true,"CurrentStepIndex":5})");
  // Prizes and completion are read back from disk here, so a completion held just in memory would
  // show up as a difference.
  Restart();
  EXPECT_EQ(Stored(), R"({"$type":"ChainedOfferSave","IsCompleted":true,"CurrentStepIndex":5})");
}

TEST_F(ChainedOfferPurchasesTest, AFreeStepIsGrantedAndSavesTheNextStepAtOnce) {
  // A free step has no product and goes straight to GrantStep, with nothing recorded beforehand.
  // The offer has no stored state yet, and that counts as standing at step 0.
  const auto granted = resolver->GrantStep(kKey, Step("", 0, {{"BlueCoins", 1000}}), session->items->Reward());
  ASSERT_TRUE(granted);
  EXPECT_EQ(session->Balance(ItemNames::BlueCoins), 1000);
  // The whole record is compared, which also shows that no pending step or second offer was
  // written.
  EXPECT_EQ(session->manager->GetData<LiveOpsSave>()->ToJsonText(),
            R"({"Offers":{"chain_spring|638000000000000000":{"$type":"ChainedOfferSave","CurrentStepIndex":1}}})");
  Restart();
  EXPECT_EQ(Stored(), R"({"$type":"ChainedOfferSave","CurrentStepIndex":1})") << "committed with the coins";
  EXPECT_EQ(session->Balance(ItemNames::BlueCoins), 1000);
  // The stored index is now 1, so a request for step 0 is refused and pays nothing. A repeated tap
  // on a free step relies on this.
  EXPECT_FALSE(resolver->GrantStep(kKey, Step("", 0, {{"BlueCoins", 1000}}), session->items->Reward()))
      << "a step already bought is not bought again";
  EXPECT_EQ(session->Balance(ItemNames::BlueCoins), 1000);
}

TEST_F(ChainedOfferPurchasesTest, AStepThatCannotBeSoldIsRefusedBeforeTheStoreIsAsked) {
  // With the offer on step 3, each request below breaks one rule: an item the game does not know,
  // a step other than the current one, and a negative amount.
  SaveState(3);
  EXPECT_FALSE(resolver->RecordPendingStep(kKey, Step(kStep4, 3, {{"Gold bars", 1}})));
  EXPECT_FALSE(resolver->RecordPendingStep(kKey, Step(kStep4, 2, {{"Diamonds", 1}}))) << "not the current step";
  EXPECT_FALSE(resolver->RecordPendingStep(kKey, Step(kStep4, 3, {{"Diamonds", -1}})));
  auto* save = session->manager->GetData<LiveOpsSave>();
  // A state of another kind under its own key. It must be refused before anything is written, as
  // overwriting it would lose that offer's data.
  save->Offers["other|1"] = engine::json::Json::parse(R"({"$type": "OfferSave", "Seen": 2})");
  EXPECT_FALSE(resolver->RecordPendingStep("other|1", Step(kStep4, 0, {{"Diamonds", 1}})));
  EXPECT_EQ(save->Offers["other|1"].dump(), R"({"$type":"OfferSave","Seen":2})") << "another kind is left untouched";
  // The refused requests leave no PendingStep behind, so a later delivery cannot be matched to one
  // of them.
  EXPECT_EQ(Stored(), R"({"$type":"ChainedOfferSave","CurrentStepIndex":3})");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Gold bars\", which the game cannot grant"));

  // A delivery of that product with nothing recorded stays the store's: unknown, unfinished.
  engine::Store::Purchase(kStep4);
  Frame();
  EXPECT_EQ(Diamonds(), 0);
  EXPECT_EQ(Unfinished(), 1u);
}

}  // namespace
