/*
 * Runs ad, store, free and cooldown transactions against a fake platform installed as the current
 * one. A transaction passes its request to the platform, and the test then decides the outcome by
 * calling the stored video callback, by announcing a store conclusion or by letting frames pass.
 * Results arrive through the callback given to ExecuteTransaction. Where they are kept in an
 * optional, an empty value means the callback hasn't run, which is different from a reported
 * failure.
 */
#include <gtest/gtest.h>

#include "game/core/CoreTestContext.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/core/time/TimerManager.h"
#include "game/core/time/TimerTestSupport.h"
#include "game/items/ItemsTestSupport.h"
#include "game/items/transactions/Transactions.h"

namespace {

using namespace items_test;

// The SDK as the transactions see it: videos, store and prices under the test's control.
class FakePlatform final : public ITransactionPlatform {
 public:
  bool IsRewardedVideoAvailable() override { return videoLoaded; }
  // The callback is kept instead of being run, so the video stays open until the test calls
  // pendingVideo. A second show would overwrite the first callback.
  void ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& placement) override {
    shownPlacements.push_back(placement);
    pendingVideo = std::move(onComplete);
  }
  void OnRewardedVideoButtonShown(const std::string& placement) override { buttonShown.push_back(placement); }
  engine::Event<bool>& RewardedVideoAvailabilityChanged() override { return videoChanged; }
  bool IsStoreInitialized() override { return storeReady; }
  engine::Event<bool>& StoreStatusChanged() override { return storeChanged; }
  void Purchase(const std::string& productId) override { purchases.push_back(productId); }
  engine::Event<const engine::StoreReceipt&>& PurchaseDelivered() override { return delivered; }
  std::vector<engine::StoreReceipt> UnfinishedTransactions() override { return {}; }
  void FinishTransaction(const std::string&) override {}
  void RestorePurchases(std::function<void()> done) override { done(); }
  std::string GetLocalizedProductPrice(const std::string& productId) override { return "$1.99 " + productId; }
  void ShowProcessing(bool visible) override { processing = visible; }

  bool videoLoaded = false, storeReady = false, processing = false;
  std::function<void(bool)> pendingVideo;
  std::vector<std::string> shownPlacements, buttonShown, purchases;
  engine::Event<bool> videoChanged, storeChanged;
  engine::Event<const engine::StoreReceipt&> delivered;
};

// What the store's grant path tells the waiters once a purchase has ended.
void Conclude(const std::string& productId, bool success) {
  // Purchase on the fake just records the product id, so a purchase stays open until this event
  // arrives. It is raised for all waiters at once, and they have to compare the product id
  // themselves.
  PurchaseConclusion conclusion{productId, success};
  TransactionPlatform::PurchaseConcluded().Invoke(conclusion);
}

class TransactionTest : public testing_support::CoreServicesTest {
 protected:
  void SetUp() override {
    CoreServicesTest::SetUp();
    TransactionPlatform::Install(&platform);
    // The fixed time makes cooldown lengths predictable: from 07:00 UTC, the eight hours expected
    // in the decorator test end at 15:00.
    clock.SetUtcNow(engine::DateTime(2026, 3, 10, 7, 0, 0, engine::DateTimeKind::Utc));
    CreateContext([this](Services::ServiceLocator& registry) {
      registry.Add(std::make_unique<NotificationService>());
      registry.Add(std::make_unique<TimerManager>(timers));
      auto sink = std::make_unique<RecordingAnalytics>();
      analytics = sink.get();
      registry.Add(std::move(sink));
    });
    ASSERT_TRUE(Boot());
  }
  void TearDown() override {
    // The installed pointer leads to a member of this fixture, so it is withdrawn before the
    // fixture goes away.
    TransactionPlatform::Install(nullptr);
    CoreServicesTest::TearDown();
  }
  FakePlatform platform;
  testing_support::MemoryTimerStore timers;
  RecordingAnalytics* analytics = nullptr;
};

TEST_F(TransactionTest, AnAdWithoutALoadedVideoFailsAtOnce) {
  AdTransaction ad("rv_summon");
  std::optional<bool> result;
  ad.ExecuteTransaction([&](bool success) { result = success; }, TransactionLocation::RVSummon);
  // This fails on an empty optional as well, so it proves that the callback ran, with false,
  // before ExecuteTransaction returned.
  EXPECT_EQ(result, false);
  EXPECT_TRUE(platform.shownPlacements.empty());
  EXPECT_EQ(ad.GetPriceText({}, {}), "Watch an ad");
}

TEST_F(TransactionTest, AnAdFollowsTheVideosAvailabilityAndReportsItsResult) {
  AdTransaction ad("rv_summon");
  EXPECT_FALSE(ad.PurchasableChecker().IsPurchasable());
  platform.videoLoaded = true;
  platform.videoChanged.Invoke(true);
  EXPECT_TRUE(ad.PurchasableChecker().IsPurchasable());
  int watched = 0;
  auto rv = context->GetService<NotificationService>()->Subscribe(NotificationMeta::RVWatched,
                                                                  [&](NotificationEventData) { ++watched; });
  std::optional<bool> result;
  ad.ExecuteTransaction([&](bool success) { result = success; }, TransactionLocation::RVSummon);
  EXPECT_EQ(platform.shownPlacements, std::vector<std::string>{"rv_summon"});
  // The notification is sent when the video starts: it has been counted here although the result
  // is still empty.
  EXPECT_EQ(watched, 1);
  EXPECT_FALSE(result);
  platform.pendingVideo(true);
  EXPECT_EQ(result, true);
  ad.TransactionShown(TransactionLocation::RVSummon);
  EXPECT_EQ(platform.buttonShown, std::vector<std::string>{"rv_summon"});
  // videoLoaded stays true, so the checker has to follow the value carried by the event and not
  // the platform's earlier answer.
  platform.videoChanged.Invoke(false);
  EXPECT_FALSE(ad.PurchasableChecker().IsPurchasable());
}

TEST_F(TransactionTest, AStorePurchaseWaitsForItsOwnResult) {
  IAPTransaction pack("pack_1", OfferType::StarterPack, false);
  // Set after the transaction was built and without raising storeChanged, so the check below must
  // read the store's state later than the constructor.
  platform.storeReady = true;
  EXPECT_TRUE(pack.PurchasableChecker().IsPurchasable());
  EXPECT_EQ(pack.GetPriceText({}, {}), "$1.99 pack_1");
  std::optional<bool> result;
  pack.ExecuteTransaction([&](bool success) { result = success; }, TransactionLocation::IAPStarterPack);
  EXPECT_TRUE(platform.processing);
  EXPECT_EQ(platform.purchases, std::vector<std::string>{"pack_1"});
  // A conclusion for another product must leave this purchase waiting, with the processing display
  // still up.
  Conclude("pack_2", true);
  EXPECT_FALSE(result);
  EXPECT_TRUE(platform.processing);
  Conclude("pack_1", true);
  EXPECT_EQ(result, true);
  EXPECT_FALSE(platform.processing);
  EXPECT_EQ(analytics->store, std::vector<std::string>{"purchased pack_1"});
  Conclude("pack_1", true);
  EXPECT_EQ(analytics->store.size(), 1u) << "a repeated result is not a second purchase";
}

TEST_F(TransactionTest, ASecondPurchaseWhileOneRunsFailsAndASilentStoreTimesOut) {
  IAPTransaction pack("pack_1", OfferType::GearPack1, true);
  std::vector<std::string> results;
  pack.ExecuteTransaction([&](bool s) { results.push_back(s ? "first ok" : "first failed"); },
                          TransactionLocation::None);
  pack.ExecuteTransaction([&](bool s) { results.push_back(s ? "second ok" : "second failed"); },
                          TransactionLocation::None);
  EXPECT_EQ(results, std::vector<std::string>{"second failed"});
  EXPECT_EQ(platform.purchases.size(), 1u);
  // At 60 frames to the second this stops one second short of the time-out, so the first purchase
  // is still open. The next two seconds carry it past the limit.
  Frames(60 * (IAPTransaction::kTimeoutSeconds - 1));
  EXPECT_EQ(results.size(), 1u);
  Frames(2 * 60);
  EXPECT_EQ(results, (std::vector<std::string>{"second failed", "first failed"}));
  EXPECT_FALSE(platform.processing);
  EXPECT_TRUE(analytics->store.empty());
  // A late result after the time-out changes nothing.
  Conclude("pack_1", true);
  EXPECT_EQ(results.size(), 2u);
  pack.TransactionShown(TransactionLocation::Packs);
  // The list holds the "shown" entry alone, so the late success wasn't reported as a purchase
  // either.
  EXPECT_EQ(analytics->store, std::vector<std::string>{"shown pack_1"});
}

TEST_F(TransactionTest, AFreeTransactionAlwaysSucceeds) {
  FreeTransaction free;
  EXPECT_TRUE(free.PurchasableChecker().IsPurchasable());
  std::optional<bool> result;
  free.ExecuteTransaction([&](bool success) { result = success; }, TransactionLocation::Freebies);
  EXPECT_EQ(result, true);
}

TEST_F(TransactionTest, TheCooldownDecoratorLocksAfterASuccessfulPurchase) {
  auto free = std::make_shared<FreeTransaction>();
  AnchoredCooldownTransactionDecorator daily(free, "daily_summon");
  EXPECT_TRUE(daily.PurchasableChecker().IsPurchasable());
  std::vector<bool> results;
  daily.ExecuteTransaction([&](bool s) { results.push_back(s); }, TransactionLocation::DailyFreeSummon);
  // The inner free transaction would succeed again, so the false comes from the decorator: the
  // first success started the lock before this call.
  daily.ExecuteTransaction([&](bool s) { results.push_back(s); }, TransactionLocation::DailyFreeSummon);
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
  ASSERT_TRUE(daily.GetTimeLeft());
  EXPECT_NEAR(daily.GetTimeLeft()->TotalHours(), 8.0, 0.01);
  EXPECT_EQ(daily.GetPriceText({}, {}), free->GetPriceText({}, {}));

  // New slot rules keep the running lock.
  daily.ModifyCooldown(7, 1);
  EXPECT_FALSE(daily.PurchasableChecker().IsPurchasable());
  daily.DisposeChecker();
  // The decorator's lock and checker are its own. Disposing them leaves the wrapped transaction
  // purchasable, even while the decorator was locked.
  EXPECT_TRUE(free->PurchasableChecker().IsPurchasable());

  // Unwrap looks through the decorator to the wrapped object and returns that very pointer. A type
  // that isn't in the chain gives null, and so does a null input.
  EXPECT_EQ(TransactionsExtensions::Unwrap<FreeTransaction>(&daily), free.get());
  EXPECT_EQ(TransactionsExtensions::Unwrap<AdTransaction>(&daily), nullptr);
  EXPECT_EQ(TransactionsExtensions::Unwrap<FreeTransaction>(nullptr), nullptr);
}

TEST_F(TransactionTest, AFailedInnerPurchaseStartsNoCooldown) {
  auto ad = std::make_shared<AdTransaction>("rv");
  platform.videoLoaded = true;
  AnchoredCooldownTransactionDecorator daily(ad, "rv_daily");
  std::optional<bool> result;
  daily.ExecuteTransaction([&](bool s) { result = s; }, TransactionLocation::RVSummon);
  platform.pendingVideo(false);
  EXPECT_EQ(result, false);
  EXPECT_TRUE(daily.PurchasableChecker().IsPurchasable());
  // The timer's key is the decorator's name followed by ":anchored". Looking into the store shows
  // that a failed purchase left no timer behind, beyond the button merely looking available.
  EXPECT_EQ(timers.data.NewTimers.count("rv_daily:anchored"), 0u);
}

}  // namespace

namespace {

// A platform installed by a world's context goes with that world: the next
// world's buttons never ask it.
TEST_F(TransactionTest, TheEngineResetRemovesTheInstalledPlatform) {
  ASSERT_EQ(TransactionPlatform::Current(), &platform);
  // The platform pointer is static and would otherwise outlive the world that set it. The
  // fixture's TearDown afterwards clears a slot that is already empty.
  engine::ResetEngine();
  EXPECT_EQ(TransactionPlatform::Current(), nullptr);
}

}  // namespace
