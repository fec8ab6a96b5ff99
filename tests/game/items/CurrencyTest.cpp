/*
 * Exercises the currency service against the saved currency record, then the transactions, price
 * texts and conversion results built on it. The fixture loads the records before it boots a game
 * context, and the service reaches its balances through a callback into the loaded record. Two bus
 * subscriptions turn gains and spendings into one signed list, while a recording sink keeps the
 * analytics events, so a test can compare what one call saved, announced and tracked. Balances are
 * doubles but bus payloads are whole 32-bit numbers, and several tests hold the two apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/io/Preferences.h"
#include "game/core/CoreTestContext.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/core/localization/Localization.h"
#include "game/data/DataTestSupport.h"
#include "game/data/records/EconomyRecords.h"
#include "game/items/IFlyingCurrency.h"
#include "game/items/ItemsTestSupport.h"
#include "game/items/currencies/ConvertTransactionResult.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/transactions/CurrencyTransactions.h"

namespace {

using namespace items_test;
using engine::LogCapture;
using engine::LogLevel;

// Balances on the saved records of a data session, with a game context that
// holds the event bus, the analytics sink and the currency service.
class CurrencyTest : public data_testing::DataTest {
 protected:
  // The records are loaded before the context boots, so the callback handed to the currency
  // service already has a record to return.
  void SetUp() override {
    DataTest::SetUp();
    StartAndLoad();
    BootContext();
  }
  // Starts the services through the context's registration hook, runs frames until startup
  // completes and then listens on the bus. A failed ASSERT_TRUE leaves only this function and not
  // SetUp, so a step added after BootContext would still run on a failed boot.
  void BootContext() {
    auto* object = engine::GameObject::Create("Context");
    auto* context = object->AddComponent<testing_support::CoreTestContext>();
    // The hook is assigned before the frames below run, so startup finds it. The registry takes
    // ownership of what is added, and the fixture keeps plain pointers.
    context->registerServices = [this](Services::ServiceLocator& registry) {
      registry.Add(std::make_unique<NotificationService>());
      auto sink = std::make_unique<RecordingAnalytics>();
      // The pointer is taken before the move, because the unique_ptr is empty afterwards. The
      // currency service below follows the same order.
      analytics = sink.get();
      registry.Add(std::move(sink));
      // The service gets a callback instead of a record pointer, so a reload or a change of
      // recordsLoaded takes effect without building a new service.
      auto service = std::make_unique<Items::CurrencyService>(catalogue.get(), [this] { return Record(); });
      currencies = service.get();
      registry.Add(std::move(service));
    };
    // Valid() is tested first, so IsCompleted() is not asked of a startup task that does not exist
    // yet.
    ASSERT_TRUE(RunUntil([&] { return context->Startup().Valid() && context->Startup().IsCompleted(); }));
    bus = context->GetService<NotificationService>();
    earned = bus->Subscribe(NotificationGameplay::CollectableEarned, [this](NotificationEventData data) {
      notified.push_back(data.GetValue<int32_t>("amount"));
    });
    // Spendings arrive as positive amounts and are negated here: consuming 10 is listed as -10,
    // which keeps gains and spendings apart in one vector.
    spent = bus->Subscribe(NotificationGameplay::CollectableSpent, [this](NotificationEventData data) {
      notified.push_back(-data.GetValue<int32_t>("amount"));
    });
  }
  // Returns null while recordsLoaded is false, which plays a session without a record. Tests that
  // dereference the result need the flag to be true.
  CurrencySave* Record() { return recordsLoaded ? manager->GetData<CurrencySave>() : nullptr; }
  // Looks up the exact enum name and, through operator[], creates a missing entry. It does not
  // find a key in another letter case but adds a second one beside it.
  CurrencySerializer& Saved(ItemNames id) { return Record()->Currencies[std::string(engine::json::EnumToString(id))]; }

  // Built with the fixture, before SetUp runs, because the service is given a plain pointer to it.
  std::unique_ptr<ItemService> catalogue = MakeCatalogue();
  Items::CurrencyService* currencies = nullptr;
  RecordingAnalytics* analytics = nullptr;
  NotificationService* bus = nullptr;
  engine::Subscription earned, spent;
  // Whole amounts in the order they were announced, positive for gains and negative for spendings.
  std::vector<int32_t> notified;
  bool recordsLoaded = true;
};

// A gain of 2.7 shows the split between channels: the balance, the record, the change event and
// analytics carry 2.7, while the notification carries 2.
TEST_F(CurrencyTest, AGainIsSavedNotifiedWholeAndRaisedExactly) {
  std::vector<double> changes;
  // The subscription is held in a local so that it is still alive when the gain is raised.
  auto listening =
      currencies->GetOnAmountChanged(ItemNames::BlueCoins).Subscribe([&](double d) { changes.push_back(d); });
  EXPECT_FALSE(currencies->HasBeenCollected(ItemNames::BlueCoins));
  currencies->Add(ItemNames::BlueCoins, 2.7, TransactionLocation::Freebies);
  EXPECT_EQ(currencies->GetAmount(ItemNames::BlueCoins), 2.7);
  EXPECT_EQ(Saved(ItemNames::BlueCoins).Amount, 2.7);
  EXPECT_TRUE(currencies->HasBeenCollected(ItemNames::BlueCoins));
  EXPECT_EQ(notified, std::vector<int32_t>{2});
  EXPECT_EQ(changes, std::vector<double>{2.7});
  ASSERT_EQ(analytics->events.size(), 1u);
  EXPECT_EQ(analytics->events[0].amount, 2.7);
  EXPECT_EQ(analytics->events[0].location, TransactionLocation::Freebies);
  // The gain also queues the record for writing; without that the new balance would exist only in
  // memory.
  EXPECT_TRUE(manager->HasQueuedRecords());
}

TEST_F(CurrencyTest, SpendingTheWholeBalanceRunsOutAndOverspendingChangesNothing) {
  currencies->Add(ItemNames::Diamonds, 10);
  // Drops the +10 of the opening gain, so the list shows only what the spending attempts announce.
  notified.clear();
  // 10.5 against 10 is refused as a whole: there is no partial spend, no notification and no
  // second analytics event.
  EXPECT_FALSE(currencies->Consume(ItemNames::Diamonds, 10.5));
  EXPECT_EQ(currencies->GetAmount(ItemNames::Diamonds), 10);
  EXPECT_TRUE(notified.empty());
  EXPECT_EQ(analytics->events.size(), 1u);

  EXPECT_TRUE(currencies->Consume(ItemNames::Diamonds, 10, TransactionLocation::Summon));
  EXPECT_EQ(currencies->GetAmount(ItemNames::Diamonds), 0);
  EXPECT_TRUE(currencies->HasRanOut(ItemNames::Diamonds));
  // The previous amount is the balance before the last change, 10 here, not the amount spent.
  EXPECT_EQ(currencies->GetPreviousAmount(ItemNames::Diamonds), 10);
  EXPECT_EQ(notified, std::vector<int32_t>{-10});
  EXPECT_EQ(analytics->events.back().amount, -10);

  // Spending nothing succeeds even on an empty balance and leaves the ran-out flag set. The flag
  // is cleared by a gain, or by ResetRanOut while the balance stays at zero.
  EXPECT_TRUE(currencies->Consume(ItemNames::Diamonds, 0));
  EXPECT_TRUE(currencies->HasRanOut(ItemNames::Diamonds));
  currencies->Add(ItemNames::Diamonds, 1);
  EXPECT_FALSE(currencies->HasRanOut(ItemNames::Diamonds));
  currencies->Consume(ItemNames::Diamonds, 1);
  currencies->ResetRanOut(ItemNames::Diamonds);
  EXPECT_FALSE(currencies->HasRanOut(ItemNames::Diamonds));
}

// A negative gain must not act as a hidden spend, nor a negative spend as a hidden gain. A NaN or
// infinity let through would spoil the balance for later sums.
TEST_F(CurrencyTest, NegativeAndNonFiniteAmountsNeverMoveMoney) {
  currencies->Add(ItemNames::GreenCoins, 5);
  notified.clear();
  for (double amount :
       {-1.5, -5.0, std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    // A new capture for each amount starts the count at zero, so the expected two errors are one
    // from Add and one from Consume.
    LogCapture log;
    currencies->Add(ItemNames::GreenCoins, amount);
    EXPECT_FALSE(currencies->Consume(ItemNames::GreenCoins, amount));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u) << amount;
  }
  EXPECT_EQ(currencies->GetAmount(ItemNames::GreenCoins), 5);
  EXPECT_TRUE(notified.empty());
}

// 1e12 exceeds the 32-bit maximum of 2147483647, so the payload is clamped to that maximum instead
// of wrapping. The balance keeps the full value, which a double holds exactly.
TEST_F(CurrencyTest, HugeAmountsSaturateInEventPayloads) {
  currencies->Add(ItemNames::BlueCoins, 1e12);
  EXPECT_EQ(notified, std::vector<int32_t>{std::numeric_limits<int32_t>::max()});
  EXPECT_EQ(currencies->GetAmount(ItemNames::BlueCoins), 1e12);
}

TEST_F(CurrencyTest, BalancesSurviveARestartThroughTheSavedRecord) {
  currencies->Add(ItemNames::Diamonds, 42);
  currencies->Add(ItemNames::BlueCoins, 7);
  // Gaining 7 and spending 7 leaves a zero balance with the ran-out flag set, so the restart has
  // to bring back flags as well as amounts.
  currencies->Consume(ItemNames::BlueCoins, 7);
  // Tick writes the queued record before the preferences are read again. Only the data session
  // restarts here: the same service then reads the new record through its callback.
  manager->Tick();
  engine::Preferences::Reload();
  StartAndLoad();
  EXPECT_EQ(currencies->GetAmount(ItemNames::Diamonds), 42);
  EXPECT_TRUE(currencies->HasBeenCollected(ItemNames::Diamonds));
  EXPECT_TRUE(currencies->HasRanOut(ItemNames::BlueCoins));
  EXPECT_EQ(Record()->ToJson()["Currencies"]["Diamonds"]["Amount"], 42);
}

TEST_F(CurrencyTest, SavedEntriesOfAnyLetterCaseAndUnknownNamesAreKept) {
  // As a record written by another client reads back.
  Record()->Currencies.erase("BlueCoins");
  Record()->Currencies["bluecoins"] = {12, true, false};
  Record()->Currencies["RetiredCoins"] = {3, true, false};
  // The exact-case key was erased above, so this read has to match "bluecoins" without regard to
  // case. The gain below then turns 12 into 13 in that same entry.
  EXPECT_EQ(currencies->GetAmount(ItemNames::BlueCoins), 12);
  currencies->Add(ItemNames::BlueCoins, 1);
  EXPECT_EQ(Record()->Currencies["bluecoins"].Amount, 13);
  // Uses count because operator[] would create the very key whose absence is being checked.
  EXPECT_EQ(Record()->Currencies.count("BlueCoins"), 0u);
  EXPECT_EQ(Record()->Currencies["RetiredCoins"].Amount, 3);
}

TEST_F(CurrencyTest, ASavedBalanceThatIsNoNumberRestartsAtZero) {
  // Written straight into the record, since Add rejects an infinite amount and could not produce
  // this state.
  Saved(ItemNames::Diamonds).Amount = std::numeric_limits<double>::infinity();
  LogCapture log;
  EXPECT_EQ(currencies->GetAmount(ItemNames::Diamonds), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "saved balance of Diamonds is not a number"));
  // The gain shows that the bad value was replaced: 0 + 2 gives 2, whereas infinity + 2 would
  // still be infinity.
  currencies->Add(ItemNames::Diamonds, 2);
  EXPECT_EQ(currencies->GetAmount(ItemNames::Diamonds), 2);
}

TEST_F(CurrencyTest, AFirstReadCreatesTheEntryAndQueuesTheRecord) {
  Record()->Currencies.erase("SkipTicket");
  // Empties the queue after the erase, so a record queued later can only come from the read below.
  manager->Tick();
  ASSERT_FALSE(manager->HasQueuedRecords());
  // The read has a side effect: it returns 0, inserts the missing entry and queues the record for
  // saving.
  EXPECT_EQ(currencies->GetAmount(ItemNames::SkipTicket), 0);
  EXPECT_EQ(Record()->Currencies.count("SkipTicket"), 1u);
  EXPECT_TRUE(manager->HasQueuedRecords());
}

TEST_F(CurrencyTest, WithoutALoadedRecordBalancesReadZeroAndNothingMoves) {
  currencies->Add(ItemNames::Diamonds, 5);
  recordsLoaded = false;
  LogCapture log;
  EXPECT_EQ(currencies->GetAmount(ItemNames::Diamonds), 0);
  // This gain is dropped and not held back for later, which is why the balance is 5 and not 10
  // once the record returns.
  currencies->Add(ItemNames::Diamonds, 5);
  EXPECT_FALSE(currencies->Consume(ItemNames::Diamonds, 1));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No currency record is loaded"));
  recordsLoaded = true;
  EXPECT_EQ(currencies->GetAmount(ItemNames::Diamonds), 5);
}

// Preparing freezes the shown balance at 100 while the real one moves to 150. Animate releases it,
// so the display reads 150 while the previous amount stays at 100.
TEST_F(CurrencyTest, APreparedAnimationFreezesTheDisplayedBalance) {
  currencies->Add(ItemNames::BlueCoins, 100);
  currencies->PrepareAnimate(ItemNames::BlueCoins);
  currencies->Add(ItemNames::BlueCoins, 50);
  // A second prepare must keep the first frozen value. If it took a new snapshot, the display
  // would jump to 150 before the animation ran.
  currencies->PrepareAnimate(ItemNames::BlueCoins);
  EXPECT_EQ(currencies->GetDisplayAmount(ItemNames::BlueCoins), 100);
  EXPECT_EQ(currencies->GetPreviousAmount(ItemNames::BlueCoins), 100);
  currencies->Animate(ItemNames::BlueCoins, 50, {0, 0});
  EXPECT_EQ(currencies->GetDisplayAmount(ItemNames::BlueCoins), 150);
  EXPECT_EQ(currencies->GetPreviousAmount(ItemNames::BlueCoins), 100);
  currencies->PrepareAnimate(ItemNames::BlueCoins);
  // Loading a scene brings the previous amount up to the real balance of 150, although the
  // animation prepared just above was not played. The returned task is kept in a local until the
  // test ends.
  auto refreshed = currencies->OnBeforeSceneLoadAsync("MainScene");
  EXPECT_EQ(currencies->GetPreviousAmount(ItemNames::BlueCoins), 150);
}

TEST_F(CurrencyTest, PriceTextsAreColouredByTheBalance) {
  currencies->Add(ItemNames::BlueCoins, 100);
  EXPECT_EQ(currencies->GetPrice(ItemNames::BlueCoins, 150), "<color=#FF0000FF>150</color> <sprite=0>");
  // A price equal to the balance counts as affordable and is white. Passing false drops the
  // sprite, which is shown by default.
  EXPECT_EQ(currencies->GetPrice(ItemNames::BlueCoins, 100, false), "<color=#FFFFFFFF>100</color>");
  // The SkipTicket balance is zero, so both prices are red. Without its sprite this item gets a
  // trailing "x", and 1500 is shortened to 1.5K.
  EXPECT_EQ(currencies->GetPrice(ItemNames::SkipTicket, 1500, false), "<color=#FF0000FF>1.5K</color>x");
  EXPECT_EQ(currencies->GetPrice(ItemNames::SkipTicket, 2, true), "<color=#FF0000FF>2</color> <sprite=6>");
}

TEST_F(CurrencyTest, DefinitionsForwardToTheServiceAndNamesMapThroughTheCatalogue) {
  const CurrencySO& diamonds = catalogue->Get<CurrencySO>(ItemNames::Diamonds);
  // The definition is not handed a service here, yet its calls end up in the same balances that
  // the service reports.
  diamonds.Add(3, TransactionLocation::GetMore);
  EXPECT_EQ(diamonds.Amount(), 3);
  EXPECT_EQ(diamonds.GetBalance(), 3);
  EXPECT_TRUE(diamonds.Consume(1));
  EXPECT_EQ(diamonds.PreviousAmount(), 3);
  ASSERT_NE(diamonds.onAmountChanged(), nullptr);
  EXPECT_EQ(currencies->Get(ItemNames::Diamonds), &diamonds);
  EXPECT_EQ(currencies->Get(ItemNames::GearArrow), nullptr);
  LogCapture log;
  EXPECT_EQ(currencies->Get(std::string("rubies")), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Name not found: rubies."));
  const ICurrencyConverter* converter = nullptr;
  EXPECT_FALSE(currencies->GetConversion(ItemNames::Diamonds, ItemNames::BlueCoins, converter));
}

TEST_F(CurrencyTest, ClaimsGoThroughTheRewardSystem) {
  // The service must be registered as a claim processor before the claim, as the reward system
  // passes the grant on to it. The claim then reaches analytics as one event in one batch.
  catalogue->Reward().RegisterClaimProcessor(*currencies);
  auto granted = catalogue->Reward().Claim(ItemNames::GreenCoins, 25, TransactionLocation::LevelWinningRewards);
  ASSERT_EQ(granted.size(), 1u);
  EXPECT_EQ(granted[0].Item->Id(), ItemNames::GreenCoins);
  EXPECT_EQ(granted[0].Amount, 25);
  EXPECT_EQ(currencies->GetAmount(ItemNames::GreenCoins), 25);
  ASSERT_EQ(analytics->events.size(), 1u);
  EXPECT_EQ(analytics->batches, 1);
}

}  // namespace

namespace {

// Keeps how many prices each request carried, not the prices themselves.
class RecordingGetMore final : public IGetMoreCurrencies {
 public:
  void GetMoreCurrencies(const std::vector<CurrencyPrice>& prices) override { asked.push_back(prices.size()); }
  std::vector<size_t> asked;
};

// Follows the availability of a price of 150: false on registering with 100, true once 50 is
// added, and false again after the purchase empties the balance.
TEST_F(CurrencyTest, ACurrencyTransactionSpendsItsPriceOrFails) {
  const CurrencySO& coins = catalogue->Get<CurrencySO>(ItemNames::BlueCoins);
  currencies->Add(ItemNames::BlueCoins, 100);
  CurrencyTransaction price(coins, 150);
  std::vector<bool> availability;
  // Register calls the listener at once with the current answer, which accounts for the first
  // false in the list.
  auto listening = price.PurchasableChecker().Register([&](bool p) { availability.push_back(p); });
  EXPECT_EQ(price.GetPriceText(engine::Color(1, 1, 1), engine::Color(1, 0, 0)),
            "<color=#FF0000FF>150</color> <sprite=0>");
  // An optional tells a callback that did not run from one that reported false.
  std::optional<bool> result;
  price.ExecuteTransaction([&](bool success) { result = success; }, TransactionLocation::TroopUpgrade);
  EXPECT_EQ(result, false);
  currencies->Add(ItemNames::BlueCoins, 50);
  price.ExecuteTransaction([&](bool success) { result = success; }, TransactionLocation::TroopUpgrade);
  EXPECT_EQ(result, true);
  EXPECT_EQ(currencies->GetAmount(ItemNames::BlueCoins), 0);
  EXPECT_EQ(availability, (std::vector<bool>{false, true, false}));
  // After this the checker no longer listens: a gain of 500 would make the price affordable, but
  // the list stays at three answers.
  price.DisposeChecker();
  currencies->Add(ItemNames::BlueCoins, 500);
  EXPECT_EQ(availability.size(), 3u);
}

TEST_F(CurrencyTest, AFreePriceShowsTheFreeTextAndSpendsNothing) {
  // A zero price ignores both colours and succeeds on an empty balance. The ran-out flag reads
  // true afterwards.
  CurrencyTransaction free(catalogue->Get<CurrencySO>(ItemNames::Diamonds), 0);
  EXPECT_EQ(free.GetPriceText({}, {}), "Free");
  std::optional<bool> result;
  free.ExecuteTransaction([&](bool success) { result = success; }, TransactionLocation::None);
  EXPECT_EQ(result, true);
  EXPECT_TRUE(currencies->HasRanOut(ItemNames::Diamonds));
}

// Every currency is checked before one is spent. Coins cover 100 out of 150 but gems have 4 of 5,
// so the coins stay untouched. With one more gem both are paid, leaving 50 and 0.
TEST_F(CurrencyTest, AMultiCurrencyPriceIsPaidWhollyOrNotAtAll) {
  const CurrencySO& coins = catalogue->Get<CurrencySO>(ItemNames::BlueCoins);
  const CurrencySO& gems = catalogue->Get<CurrencySO>(ItemNames::Diamonds);
  currencies->Add(ItemNames::BlueCoins, 150);
  currencies->Add(ItemNames::Diamonds, 4);
  MultiCurrencyTransaction both({CurrencyPrice(coins, 100), CurrencyPrice(gems, 5)});
  EXPECT_EQ(both.GetPriceText(engine::Color(1, 1, 1), engine::Color(1, 0, 0)),
            "<color=#FFFFFFFF>100</color> <sprite=0>  <color=#FF0000FF>5</color> <sprite=2>");
  EXPECT_FALSE(both.PurchasableChecker().IsPurchasable());
  std::optional<bool> result;
  both.ExecuteTransaction([&](bool success) { result = success; }, TransactionLocation::Summon);
  EXPECT_EQ(result, false);
  EXPECT_EQ(currencies->GetAmount(ItemNames::BlueCoins), 150) << "nothing is spent when one currency falls short";

  // One currency named twice must cover the sum.
  MultiCurrencyTransaction twice({CurrencyPrice(coins, 100), CurrencyPrice(coins, 100)});
  // Each price of 100 alone fits into 150, but together they need 200. A check price by price
  // would wrongly pass.
  EXPECT_FALSE(twice.PurchasableChecker().IsPurchasable());
  twice.ExecuteTransaction([&](bool success) { result = success; }, TransactionLocation::Summon);
  EXPECT_EQ(result, false);
  EXPECT_EQ(currencies->GetAmount(ItemNames::BlueCoins), 150);

  currencies->Add(ItemNames::Diamonds, 1);
  EXPECT_TRUE(both.PurchasableChecker().IsPurchasable());
  both.ExecuteTransaction([&](bool success) { result = success; }, TransactionLocation::Summon);
  EXPECT_EQ(result, true);
  EXPECT_EQ(currencies->GetAmount(ItemNames::BlueCoins), 50);
  EXPECT_EQ(currencies->GetAmount(ItemNames::Diamonds), 0);
}

TEST_F(CurrencyTest, TheMultiCurrencyCheckerReportsEveryBalanceChange) {
  const CurrencySO& coins = catalogue->Get<CurrencySO>(ItemNames::BlueCoins);
  const CurrencySO& gems = catalogue->Get<CurrencySO>(ItemNames::Diamonds);
  currencies->Add(ItemNames::BlueCoins, 100);
  currencies->Add(ItemNames::Diamonds, 10);
  MultiCurrencyRefresher checker({CurrencyPrice(coins, 100), CurrencyPrice(gems, 5)});
  std::vector<bool> heard;
  auto listening = checker.Register([&](bool p) { heard.push_back(p); });
  currencies->Consume(ItemNames::BlueCoins, 1);
  currencies->Add(ItemNames::Diamonds, 1);
  // The answers are true on registering, false at 99 coins, and false again for the diamond gain.
  // An unchanged answer is repeated, so listeners must tolerate duplicates.
  EXPECT_EQ(heard, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(checker.GetBlockingCurrencies(), std::vector<const CurrencySO*>{&coins});
}

TEST_F(CurrencyTest, AnUnaffordablePriceOpensTheGetMoreFlow) {
  RecordingGetMore getMore;
  // The registry owns services, so this adapter is handed over while the recorder stays a local
  // that the test can read. The adapter holds only a reference, so the recorder must outlive its
  // calls.
  struct Holder final : Interfaces::IService, IGetMoreCurrencies {
    RecordingGetMore& inner;
    explicit Holder(RecordingGetMore& r) : inner(r) {}
    std::string Name() const override { return "GetMore"; }
    bool IsInitialized() const override { return true; }
    engine::Task<> InitializeAsync(IInitializeData*) override { co_return; }
    void GetMoreCurrencies(const std::vector<CurrencyPrice>& prices) override { inner.GetMoreCurrencies(prices); }
  };
  BaseGameContext::Instance()->Registry().Add(std::make_unique<Holder>(getMore));
  const CurrencySO& coins = catalogue->Get<CurrencySO>(ItemNames::BlueCoins);
  CurrencyTransaction(coins, 10).OnNotPurchasable();
  // Both prices travel in a single request, even though they name the same currency, hence the 2
  // after the 1.
  MultiCurrencyTransaction({CurrencyPrice(coins, 1), CurrencyPrice(coins, 2)}).OnNotPurchasable();
  EXPECT_EQ(getMore.asked, (std::vector<size_t>{1, 2}));
}

TEST_F(CurrencyTest, OtherItemTypesHaveNoPriceText) {
  // Built by hand instead of taken from the catalogue, to get a subtype the price text does not
  // handle. The answer is an empty text and a logged error.
  CurrencySO odd;
  odd.Id = ItemNames::GoldCoins;
  odd.SubType = ItemSubType::persistent;
  LogCapture log;
  EXPECT_EQ(CurrencyTransaction(odd, 5).GetPriceText({}, {}), "");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Unknown currency item type: persistent"));
}

}  // namespace

namespace {

// A flat 2.5 coins per diamond in both directions. The overloads with an integer ignore it, so the
// result does not depend on which one is called.
class FixedRate final : public ICurrencyConverter {
 public:
  ItemNames InCurrency() const override { return ItemNames::Diamonds; }
  ItemNames OutCurrency() const override { return ItemNames::BlueCoins; }
  double GetAmountOut(double in) const override { return in * 2.5; }
  double GetAmountOut(int32_t, double in) const override { return in * 2.5; }
  double GetAmountIn(double out) const override { return out / 2.5; }
  double GetAmountIn(int32_t, double out) const override { return out / 2.5; }
};

TEST_F(CurrencyTest, ADiamondConversionGrantsTheDiscountedAmountRoundedHalfToEven) {
  FixedRate rate;
  // 10 diamonds at 2.5 with a factor of 0.5 give 12.5. Half to even makes that 12, where rounding
  // half up would give 13.
  ConvertTransactionResult result(catalogue->Get<CurrencySO>(ItemNames::BlueCoins), 10, 0.5, &rate);
  EXPECT_EQ(result.AmountGranted(), 12);
  auto drops = result.GetDrops();
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0]->GetDropRange(), DropRange(12));
  EXPECT_EQ(drops[0]->Percentage, 100);

  LogCapture log;
  // Without a converter the amount falls back to 0 and an error names the target currency, so
  // nothing is granted.
  ConvertTransactionResult unconverted(catalogue->Get<CurrencySO>(ItemNames::GreenCoins), 10);
  EXPECT_EQ(unconverted.AmountGranted(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No converter from diamonds to GreenCoins"));
  // WholeAmount cuts towards zero, so -3.9 becomes -3 and not -4, and NaN becomes 0.
  EXPECT_EQ(Items::WholeAmount(-3.9), -3);
  EXPECT_EQ(Items::WholeAmount(std::nan("")), 0);
}

}  // namespace

namespace {

TEST_F(CurrencyTest, GainsWithAPositionFlyTheirIcons) {
  auto flight = std::make_unique<RecordingFlight>();
  RecordingFlight& calls = *flight;
  // The flight joins the registry after startup, so the currency service has to find it at the
  // time of use. The reference was taken before the move and stays valid while the registry owns
  // the object.
  BaseGameContext::Instance()->Registry().Add(std::move(flight));
  currencies->PrepareAnimate(ItemNames::GreenCoins);
  currencies->Add(ItemNames::GreenCoins, 7.9, engine::Vector2{10, 20}, TransactionLocation::DailyDeals);
  // The burst gets the whole part of 7.9, while the displayed balance ends at the exact 7.9.
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"prepare GreenCoins", "burst 7 GreenCoins"}));
  EXPECT_EQ(currencies->GetDisplayAmount(ItemNames::GreenCoins), 7.9);
}

}  // namespace
