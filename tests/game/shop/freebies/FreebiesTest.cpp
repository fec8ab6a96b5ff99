// The shop's free currency: the three currency freebies with their day-long
// countdown on the trusted clock, the rotating freebie paid by a rewarded
// video, the bulk sale's daily counter and the community badge.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/io/Preferences.h"
#include "engine/platform/PublisherSdk.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/time/Realtime.h"
#include "game/core/time/TimerManager.h"
#include "game/data/records/AdsSave.h"
#include "game/data/records/EconomyRecords.h"
#include "game/items/IFlyingCurrency.h"
#include "game/meta/collection/CollectionTestSupport.h"
#include "game/items/rewarded/RvPlacementService.h"
#include "game/meta/menu/ContextVariables.h"
#include "game/shop/freebies/BulkSaleController.h"
#include "game/shop/freebies/DiscordFreeCurrency.h"
#include "game/shop/freebies/RandomFreebieController.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::PublisherSdk::AdFormat;
using engine::PublisherSdk::AdOutcome;

// Records the bursts of flying icons.
class RecordingFlights final : public Interfaces::IService, public IFlyingCurrency {
 public:
  // One call to BurstCurrency. `amount` counts icons, which can be fewer than the currency paid.
  struct Burst {
    int32_t amount;
    ItemNames id;
  };
  std::string Name() const override { return "RecordingFlights"; }
  bool IsInitialized() const override { return true; }
  engine::Task<> InitializeAsync(IInitializeData*) override { co_return; }
  void PrepareBurst(ItemNames) override {}
  // Keeps the call and flies nothing; the tests read the payment from the balance instead.
  void BurstCurrency(int32_t amount, engine::Vector2, ItemNames id, const RewardOptionList&) override {
    bursts.push_back({amount, id});
  }
  void SetForceSideInventory(bool) override {}
  void RegisterHolder(ItemNames, IAttractorHolder&) override {}
  void UnregisterHolder(IAttractorHolder&) override {}
  void ReturnParticle(UIParticle&) override {}
  std::vector<Burst> bursts;
};

// `rotatingRewards` is pasted in as it stands and so must be a JSON object. The period of 7200000
// ms is the two-hour cooldown the countdown test expects.
std::string Placements(const std::string& rotatingRewards) {
  return R"({"placements": [{"id": "rotating_daily", "limits": {"period_ms": 7200000}, "rewards": )" +
         rotatingRewards + "}]}";
}

// Sessions of one player with the timers, the rewarded-video placements and a recorder for flying
// icons. A test calls Start first and then builds its freebies, because they look for these
// services when they wake. Restart ends the session and starts the next on the same files.
class FreebiesTest : public collection_test::CollectionTest {
 protected:
  // A session of the player on the data folder, the trusted clock at `now`.
  void Start(DateTime now, const std::string& rotatingRewards = R"({"Diamonds": 5})") {
    clock.SetUtcNow(now);
    engine::PublisherSdk::Settings sdk;
    // With no frames spent on starting the SDK or loading a video, a rewarded video is ready as
    // soon as the game is up.
    sdk.initFrames = 0;
    sdk.ads.rewarded.loadFrames = 0;
    // Videos are watched to the end unless a test queues another outcome.
    sdk.ads.rewarded.outcome = {AdOutcome::Kind::Completed, 2};
    // In place before the boot, during which the remote config service is started.
    engine::PublisherSdk::SetRemoteConfiguration(engine::json::Json{
        {"RvPlacementRemoteConfig", engine::json::Json{{"enabled", true}, {"jsonConfig", Placements(rotatingRewards)}}}});
    engine::PublisherSdk::Configure(sdk);
    // The remote configuration goes in ahead of the services below, one of which reads its
    // placements from it.
    firstServices = [](Services::ServiceLocator& services) { services.Add(std::make_unique<RemoteConfigService>()); };
    moreServices = [this](Services::ServiceLocator& services) {
      auto owned = std::make_unique<RecordingFlights>();
      // The raw pointer is taken before the ownership moves to the locator. It goes stale with the
      // engine's reset and is set again by the next Start.
      flights = owned.get();
      // Timers are kept in the player's save through this store, which is what lets a countdown
      // outlive the session.
      services.Add(std::make_unique<TimerManager>(cairn->TimerSaveStore()))
          .Add(std::make_unique<RvPlacementService>())
          .Add(std::move(owned));
    };
    Boot();
    // Taken anew by each Start, as Restart empties the fixture's records.
    claims = &Record(NotificationMeta::FreebieClaimed);
  }
  // A later session on the same files, with no save pass between: what the
  // claim itself wrote is what the player gets back.
  void Restart(double hoursLater) {
    // Worked out before the reset, while the running session can still tell the time.
    const DateTime now = Realtime::UtcNow() + engine::TimeSpan::FromHours(hoursLater);
    // Subscriptions go before the engine they listen to.
    subscriptions.clear();
    received.clear();
    availableRaised = 0;
    engine::ResetEngine();
    cairn = nullptr;  // gone with the reset: the next start makes its own
    // The clock, the secure store and the data path are put back after the reset and before the
    // boot, so the next session finds the same player.
    engine::Time::SetClock(&clock);
    engine::SecureStore::Set(&secure);
    engine::Application::SetPersistentDataPath(DataFolder());
    engine::Preferences::Reload();  // the same player
    // Starts with the default rewards for the rotating freebie, whatever the earlier session was
    // given.
    Start(now);
  }
  // Built inactive, as a template is, so the freebie wakes with its parts.
  template <class T>
  T& Freebie(ItemNames item, bool withRoots = true) {
    engine::GameObject* go = engine::GameObject::Create("Freebie");
    go->SetActive(false);
    auto* freebie = go->AddComponent<T>();
    freebie->_item = item;
    freebie->Claim = go->AddComponent<engine::Button>();
    freebie->displayRewardValueText = engine::GameObject::Create("Value", &go->GetTransform())->AddComponent<engine::Text>();
    freebie->timerText = engine::GameObject::Create("Timer", &go->GetTransform())->AddComponent<engine::Text>();
    // Without the roots both pointers stay as the component made them, and the freebie must work
    // with its texts alone.
    if (withRoots) {
      freebie->activeRoot = engine::GameObject::Create("Active", &go->GetTransform());
      freebie->timerRoot = engine::GameObject::Create("Waiting", &go->GetTransform());
    }
    // Subscribed before the object is activated, so the notice a claimable freebie gives at its
    // start is counted. Assigning here drops the subscription to the freebie built before.
    available = freebie->FreebiesAvailable().Subscribe([this] { ++availableRaised; });
    go->SetActive(true);
    Frame();
    return *freebie;
  }
  double Balance(ItemNames item) { return currencies->GetAmount(item); }

  RecordingFlights* flights = nullptr;
  std::vector<NotificationEventData>* claims = nullptr;
  engine::Subscription available;
  int availableRaised = 0;
};

const DateTime kMorning(2026, 3, 10, 9, 0, 0, DateTimeKind::Utc);

TEST_F(FreebiesTest, ACurrencyFreebiePaysThreeGemsWorthAndThenWaitsADay) {
  struct Case {
    ItemNames item;
    double paid;
    const char* text;
  };
  // At level 0 a gem is worth 133 blue coins and 1 green coin.
  for (Case c : {Case{ItemNames::Diamonds, 3, "+3"}, Case{ItemNames::BlueCoins, 399, "+399"},
                 Case{ItemNames::GreenCoins, 3, "+3"}}) {
    Start(kMorning);
    auto& freebie = Freebie<CurrencyFreebieController>(c.item);
    // Differences are compared, as a new player may already hold some of the currency.
    const double before = Balance(c.item);
    EXPECT_EQ(freebie.displayRewardValueText->GetText(), c.text);
    EXPECT_TRUE(freebie.IsClaimable());
    EXPECT_TRUE(freebie.activeRoot->ActiveSelf());
    EXPECT_EQ(availableRaised, 1) << "claimable at start";

    freebie.Claim->Press();
    EXPECT_EQ(Balance(c.item) - before, c.paid) << freebie.GetRewardValueText();
    EXPECT_TRUE(freebie.Claimed());
    EXPECT_TRUE(freebie.timerRoot->ActiveSelf());
    EXPECT_FALSE(freebie.activeRoot->ActiveSelf());
    EXPECT_EQ(freebie.timerText->GetText(), "23h 59m") << "shown at once as of a second from now";
    EXPECT_EQ(claims->size(), 1u);

    freebie.Claim->Press();
    EXPECT_EQ(Balance(c.item) - before, c.paid) << "a press while the countdown runs pays nothing";
    EXPECT_EQ(claims->size(), 1u);
    engine::ResetEngine();
    cairn = nullptr;  // gone with the reset: the next start makes its own
    engine::Time::SetClock(&clock);
    engine::SecureStore::Set(&secure);
    engine::Application::SetPersistentDataPath(DataFolder());
    // Unlike Restart, this deletes the saves, so the next currency starts with a new player at
    // level 0 and no running countdown. It comes after the reset, when no session is left that
    // could write them back.
    std::filesystem::remove_all(DataFolder());
    subscriptions.clear();
    received.clear();
    availableRaised = 0;
  }
}

TEST_F(FreebiesTest, TheCountdownAndThePaymentSurviveAKillRightAfterTheClaim) {
  Start(kMorning);
  // No frame runs between this press and the restart, so the payment and the timer must have been
  // written by the claim itself.
  Freebie<CurrencyFreebieController>(ItemNames::Diamonds).Claim->Press();
  const double paid = Balance(ItemNames::Diamonds);
  // Makes sure something was paid; otherwise the comparisons below could hold for a claim that did
  // nothing.
  ASSERT_GE(paid, 3);

  Restart(10);
  EXPECT_EQ(Balance(ItemNames::Diamonds), paid);
  auto& waiting = Freebie<CurrencyFreebieController>(ItemNames::Diamonds);
  EXPECT_TRUE(waiting.Claimed());
  // 14 of the 24 hours are left, shown as of a second from now, as right after a claim.
  EXPECT_EQ(waiting.timerText->GetText(), "13h 59m");
  EXPECT_EQ(availableRaised, 0);
  waiting.Claim->Press();
  EXPECT_EQ(Balance(ItemNames::Diamonds), paid);

  // Its end passed while the game was closed: claimable from the start.
  Restart(15);
  // 10 and 15 hours make 25 since the claim, one more than the countdown.
  auto& back = Freebie<CurrencyFreebieController>(ItemNames::Diamonds);
  EXPECT_TRUE(back.IsClaimable());
  EXPECT_EQ(availableRaised, 1);
}

TEST_F(FreebiesTest, AFreebieWhoseCountdownEndsWhileShownBecomesClaimableAgain) {
  Start(kMorning);
  auto& freebie = Freebie<CurrencyFreebieController>(ItemNames::GreenCoins, false);
  freebie.Claim->Press();
  // Drops the notice from the start, so the count below is that of the countdown's end alone.
  availableRaised = 0;
  // One long frame up to the last minute: 86340 seconds.
  Frame(86400 - 60);
  EXPECT_TRUE(freebie.Claimed());
  EXPECT_EQ(freebie.timerText->GetText(), "1m");
  // One second past what is left, so the end falls within this frame.
  Frame(61);
  EXPECT_TRUE(freebie.IsClaimable());
  EXPECT_EQ(availableRaised, 1);
}

TEST_F(FreebiesTest, TheRotatingFreebiePaysAfterAVideoWatchedToTheEndAndWaitsThePlacementsCooldown) {
  Start(kMorning, R"({"BlueCoins": 40})");
  // The item given here is replaced by the one the placement offers, as the next lines show.
  auto& freebie = Freebie<RandomFreebieController>(ItemNames::Diamonds);
  ASSERT_TRUE(freebie.GetGameObject().ActiveSelf());
  EXPECT_EQ(freebie.Item(), ItemNames::BlueCoins);
  EXPECT_EQ(freebie.displayRewardValueText->GetText(), "+40");
  const double before = Balance(ItemNames::BlueCoins);

  // Applies to the next video alone; the one after it completes as set in Start.
  engine::PublisherSdk::QueueAdOutcome(AdFormat::Rewarded, {AdOutcome::Kind::Skipped, 2});
  freebie.Claim->Press();
  ASSERT_TRUE(RunUntil([&] { return !freebie.IsShowInFlight(); }, 30));
  EXPECT_EQ(Balance(ItemNames::BlueCoins), before) << "a skipped video pays nothing";
  EXPECT_TRUE(freebie.IsClaimable());

  freebie.Claim->Press();
  // Pressed while the first video is still under way; it must neither open another nor pay again.
  freebie.Claim->Press();
  ASSERT_TRUE(RunUntil([&] { return freebie.Claimed(); }, 30));
  // Gives a second payment time to turn up before the balance is read.
  Frames(5);
  EXPECT_EQ(Balance(ItemNames::BlueCoins) - before, 40) << "paid once for two presses";
  ASSERT_EQ(flights->bursts.size(), 1u);
  EXPECT_EQ(flights->bursts[0].amount, 25) << "40 coins fly as 25 icons";
  EXPECT_EQ(freebie.timerText->GetText(), "1h 59m") << "the placement's two-hour cooldown";
  EXPECT_EQ(claims->size(), 1u);
  // The skipped video and the completed one; the extra press opened no third.
  EXPECT_EQ(engine::PublisherSdk::GetShowRewardedVideoCount(), 2);

  // The cooldown ends: the timer is forgotten and the next reward is offered.
  Frame(7200);
  // One more frame for the freebie to act on the cooldown that has just ended.
  Frame();
  EXPECT_TRUE(freebie.IsClaimable());
  std::shared_ptr<Timer> left;
  // No timer may stay behind under the tag, or the freebie would go on waiting for it.
  EXPECT_FALSE(Timer::TryGet(RandomFreebieController::TIMER_TAG, left));
}

TEST_F(FreebiesTest, TheRotatingFreebieDrawsNoBossGemBeforeTheDailyChestTutorial) {
  Start(kMorning, R"({"BossGem": 1, "Diamonds": 1})");
  auto& save = *cairn->GetData<RvPlacementsSaveData>();
  // Each fresh freebie draws the reward; an even draw would take the gem half the time.
  for (int draw = 0; draw < 20; ++draw) {
    // Forgetting the stored reward forces a new draw. If the gem could be drawn at even odds,
    // missing it 20 times in a row would happen about once in a million runs.
    save.Placements.erase("rotating_daily");
    auto& freebie = Freebie<RandomFreebieController>(ItemNames::Diamonds);
    EXPECT_EQ(freebie.Item(), ItemNames::Diamonds) << draw;
    engine::Object::Destroy(&freebie.GetGameObject());
  }
  // The record is not erased this time, so this freebie goes on from the last draw.
  auto& shown = Freebie<RandomFreebieController>(ItemNames::Diamonds);
  shown.Claim->Press();
  ASSERT_TRUE(RunUntil([&] { return shown.Claimed(); }, 30));
  ASSERT_EQ(flights->bursts.size(), 1u);
  EXPECT_EQ(flights->bursts[0].amount, 1) << "one icon for one gem";
  // The claim has already stored the following reward, so this checks a draw made by claiming and
  // not by waking.
  EXPECT_EQ(save.Placements.at("rotating_daily").Rewards, (std::map<std::string, int32_t>{{"Diamonds", 1}}))
      << "the next draw leaves the gem out too";
}

TEST_F(FreebiesTest, TheRotatingFreebieHidesWithoutItsPlacement) {
  // The placement exists but offers no reward, which hides the freebie just the same.
  Start(kMorning, R"({})");
  auto& freebie = Freebie<RandomFreebieController>(ItemNames::Diamonds);
  EXPECT_FALSE(freebie.GetGameObject().ActiveSelf());
}

TEST_F(FreebiesTest, TheBulkSaleCountsItsDaysAndKeepsTheCountAcrossARestart) {
  Start(kMorning);
  auto* sale = engine::GameObject::Create("BulkSale")->AddComponent<BulkSaleController>();
  sale->timerText = engine::GameObject::Create("Timer")->AddComponent<engine::Text>();
  Frame();
  ASSERT_TRUE(sale->RotationTimer());
  // This reference belongs to the current session; after the restart the record has to be fetched
  // again, as the last check does.
  auto& save = *cairn->GetData<BulkOfferingsSave>();
  EXPECT_EQ(save.ActiveOfferIndex, 0);
  Frame(3690);
  // 3690 seconds are 1h 1m 30s, which leaves 22h 58m 30s of the day.
  EXPECT_EQ(sale->timerText->GetText(), "22h 58m 30s");
  Frame(86400);
  // 90090 seconds have passed since the start, so one day has ended and the second is under way.
  EXPECT_EQ(save.ActiveOfferIndex, 1);
  EXPECT_FALSE(sale->RotationTimer()->IsComplete()) << "the next day's timer";
  // Restart runs no save pass, so the new count has to reach the files first.
  ASSERT_TRUE(RunUntil([&] { return !cairn->Data()->HasQueuedRecords(); }, 300));

  // Closed for three days: the expired timer is gone at load, so one step.
  Restart(72);
  sale = engine::GameObject::Create("BulkSale")->AddComponent<BulkSaleController>();
  Frame();
  // Still 1 and not 4: the days spent closed are not counted one by one.
  EXPECT_EQ(cairn->GetData<BulkOfferingsSave>()->ActiveOfferIndex, 1);
}

TEST_F(FreebiesTest, TheCommunityBadgeShowsFromTheSecondChapterUntilTheRewardIsClaimed) {
  struct Case {
    int32_t sceneOn;
    bool claimed;
    bool shown;
  };
  // All four cases share one session; what differs is the two saved values set below.
  Start(kMorning);
  for (Case c : {Case{0, false, false}, Case{1, false, true}, Case{4, false, true}, Case{1, true, false}}) {
    auto& params = *cairn->GetData<GameParams>();
    // Both values are set before the badge exists, since it decides what to show when it starts.
    params.SceneOn = c.sceneOn;
    params.DiscordFreeCurrencyClaimed = c.claimed;
    engine::GameObject* go = engine::GameObject::Create("Community");
    auto* badge = go->AddComponent<DiscordFreeCurrency>();
    badge->_indicator = engine::GameObject::Create("Indicator", &go->GetTransform());
    Frame();
    EXPECT_EQ(badge->_indicator->ActiveSelf(), c.shown) << c.sceneOn << c.claimed;
    // A click hides the indicator, and where it was hidden already it must stay so.
    NotificationEventExtensions::GetNotificationService()->Notify(ContextVariables::DISCORD_BUTTON_CLICKED);
    EXPECT_FALSE(badge->_indicator->ActiveSelf());
    // Removed so that the badge of one case does not answer the click of the next.
    engine::Object::Destroy(go);
  }
}

}  // namespace
