// The live-ops facade's start-up, its links to the host and its reload, with
// no live-ops service set: the offers come from the cache file.
#include "game/liveops/sdk/OrvaneLive.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/io/File.h"
#include "game/liveops/commerce/NonConsumablesHelper.h"
#include "game/liveops/commerce/Prices.h"
#include "game/liveops/commerce/Transaction.h"
#include "game/liveops/features/FeatureClient.h"
#include "game/liveops/features/FeatureStatus.h"
#include "game/liveops/game/OrvaneLiveBridge.h"
#include "game/liveops/sdk/OffersSource.h"
#include "support/EngineTest.h"

namespace {

// Two free offers that share the trigger "open", so a single Trigger call shows the first and
// leaves the second waiting. The queue and reload tests depend on that pair and on its order, a
// before b.
const std::string kCachedOffers = R"({"items": [{"id": "gems", "name": "Gems"}], "offers": [
  {"type": "1PO", "id": "a", "name": "a", "triggers": ["open"], "price": {"type": "FREE"},
   "reward": {"items": [{"itemId": "gems", "quantity": 5}]}},
  {"type": "1PO", "id": "b", "name": "b", "triggers": ["open"], "price": {"type": "FREE"},
   "reward": {"items": [{"itemId": "gems", "quantity": 7}]}}]})";

// A host that agrees to everything except the one feature whose id equals rejected, and notes each
// feature it is asked about. The tests read validated to learn which bridge object the client
// really calls.
class RecordingBridge : public IOrvaneLiveBridge {
 public:
  bool HasItemQuantity(const std::string&, int32_t) override { return true; }
  void CurrencyDebit(const std::string&, int32_t) override {}
  void PurchaseIAP(const std::string&) override {}
  bool RewardingMethod(Transaction*) override { return true; }
  bool ValidateFeature(IFeature& feature) override {
    // Noted before the answer, so a refused feature is in the list too.
    validated.push_back(feature.id);
    return feature.id != rejected;
  }
  std::vector<std::string> validated;
  std::string rejected;
};

// Notes what it is told to show and does nothing more. No feature is ever closed, so the one shown
// keeps its place and the next stays in the queue.
class RecordingFactory : public IUIFactory {
 public:
  void ShowFeature(IFeature& feature) override { shown.push_back(feature.id); }
  std::vector<std::string> shown;
};

class OrvaneLiveTest : public testing_support::EngineTest {
 protected:
  // The base set-up runs first because the cache goes into its DataFolder(). The file must be
  // there before Initialize, since with no service set it is the only source of offers.
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(engine::File::WriteAllText(engine::File::Combine(DataFolder(), OffersSource::kCacheFileName),
                                           kCachedOffers));
  }
  // Initialize is asynchronous: RunUntil drives the engine until the task completes, and only then
  // is there a client to inspect. A fatal failure in here leaves this helper only, not the test
  // that called it.
  void Start() {
    engine::Task<void> start = OrvaneLive::Initialize(bridge, factory);
    ASSERT_TRUE(RunUntil([&] { return start.IsCompleted(); }));
  }
  // Copies the ids out, so the result stays usable after a reload has replaced the features behind
  // the pointers.
  std::vector<std::string> ActiveIds() {
    std::vector<std::string> ids;
    for (IFeature* f : OrvaneLive::FeatureClient().GetActiveFeatures()) ids.push_back(f->id);
    return ids;
  }

  // Shared with the facade: the test keeps its own reference, so it can change rejected or read
  // the records while the host is linked.
  std::shared_ptr<RecordingBridge> bridge = std::make_shared<RecordingBridge>();
  std::shared_ptr<RecordingFactory> factory = std::make_shared<RecordingFactory>();
};

// Follows one start-up from before Initialize to after a reload, counting the calls to a
// subscriber from each side of it.
TEST_F(OrvaneLiveTest, StartUpBuildsTheFeaturesLinksTheHostAndTellsSubscribersOnce) {
  int early = 0;
  int late = 0;
  auto earlySubscription = OrvaneLive::SubscribeOnInitFinishedEvent([&] { ++early; });
  EXPECT_FALSE(OrvaneLive::IsInitialized());
  // Set before the start, so b is refused by the validation that start-up itself runs.
  bridge->rejected = "b";
  Start();
  EXPECT_TRUE(OrvaneLive::IsInitialized());
  EXPECT_EQ(early, 1);
  EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"a"})) << "the bridge's validation ran once it was linked";

  auto lateSubscription = OrvaneLive::SubscribeOnInitFinishedEvent([&] { ++late; });
  EXPECT_EQ(late, 1) << "a subscriber after start-up is called at once";

  // Triggers match whatever their case: "OPEN" fires the offers' "open". Only a is shown, because
  // b was refused.
  OrvaneLive::FeatureClient().Trigger("OPEN");
  EXPECT_EQ(factory->shown, (std::vector<std::string>{"a"}));

  // Offers a new bridge and a new factory while the first ones are linked. The refresh below must
  // still reach the first bridge.
  OrvaneLive::LinkBridge(std::make_shared<RecordingBridge>());
  OrvaneLive::LinkUIFactory(std::make_shared<RecordingFactory>());
  // Emptied so that only the calls of the coming refresh are left. They name a alone: b, refused
  // at start-up, is not asked about again.
  bridge->validated.clear();
  OrvaneLive::FeatureClient().RefreshValidity();
  EXPECT_EQ(bridge->validated, (std::vector<std::string>{"a"})) << "a second bridge is ignored";

  engine::Task<void> reload = OrvaneLive::Reload();
  ASSERT_TRUE(RunUntil([&] { return reload.IsCompleted(); }));
  // A reload announces the end of initialization again, to early and late subscribers alike: both
  // counts go from 1 to 2.
  EXPECT_EQ(early, 2);
  EXPECT_EQ(late, 2) << "kept across the reload";
}

TEST_F(OrvaneLiveTest, AReloadLetsEveryOldFeatureGoAndRelinksTheSameHost) {
  Start();
  // The second active feature, b, which will be the one waiting. The pointer belongs to the client
  // and is good only until the reload.
  IFeature* old = OrvaneLive::FeatureClient().GetActiveFeatures().at(1);
  std::vector<std::string> heard;
  auto listen = old->statusChanged.Subscribe([&](const std::string& s, IFeature*) { heard.push_back(s); });
  // Shows a and puts b in the queue, the state in which a reload could wrongly bring b forward
  // once a goes.
  OrvaneLive::FeatureClient().Trigger("open");
  ASSERT_EQ(old->Status(), FeatureStatus::InQueue);

  // From here on old is not followed any more; the test relies on what the listener wrote down
  // while the feature was let go.
  engine::Task<void> reload = OrvaneLive::Reload();
  ASSERT_TRUE(RunUntil([&] { return reload.IsCompleted(); }));
  EXPECT_EQ(heard.back(), "InvalidData") << "a holder of an old feature hears it go";
  EXPECT_EQ(factory->shown, (std::vector<std::string>{"a"})) << "the waiting feature was not shown on its way out";
  EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"a", "b"}));

  // The recorder still holds the first showing, so one more showing of a makes two entries.
  OrvaneLive::FeatureClient().Trigger("open");
  EXPECT_EQ(factory->shown, (std::vector<std::string>{"a", "a"})) << "the new queue shows through the same factory";
  // Changed only after the reload, so it takes effect only if the new features are validated by
  // this same object.
  bridge->rejected = "a";
  OrvaneLive::FeatureClient().RefreshValidity();
  EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"b"})) << "the same bridge validates the new features";
}

// Initialize and Reload treat subscribers differently: Reload calls them again, while a second
// Initialize forgets them, so calls stays at 1 although start-up finishes twice.
TEST_F(OrvaneLiveTest, InitializingAgainDropsTheStartUpSubscribersAndKeepsTheClock) {
  int calls = 0;
  auto subscription = OrvaneLive::SubscribeOnInitFinishedEvent([&] { ++calls; });
  Start();
  ASSERT_EQ(calls, 1);
  // Taken after the first start, to be compared with the provider in place after the second.
  const auto clock = TimeProvider::Current();
  engine::Task<void> again = OrvaneLive::Initialize(bridge, factory);
  ASSERT_TRUE(RunUntil([&] { return again.IsCompleted(); }));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(TimeProvider::Current(), clock) << "no device clock replaces the game's";
  EXPECT_TRUE(OrvaneLive::IsInitialized());
  EXPECT_EQ(ActiveIds().size(), 2u);
}

// The host holds what it was granted. A store restoration of the VIP pack
// comes before start-up: once the host is linked, the live client's map
// restores the pack's frame, and the offer of that frame leaves.
class OwningBridge : public RecordingBridge {
 public:
  // Owning is a matter of presence here: the quantity asked for is ignored.
  bool HasItemQuantity(const std::string& item, int32_t) override { return held.count(item) > 0; }
  bool RewardingMethod(Transaction* transaction) override {
    // Records the item's name when the reward has its item resolved and falls back to the id
    // otherwise. The product map lists items by name, so the frame must be held as "VipFrame", not
    // as "frame".
    for (const auto& entry : transaction->Rewards()) held.insert(entry.item ? entry.item->name : entry.itemId);
    return true;
  }
  std::set<std::string> held;
};

TEST_F(OrvaneLiveTest, TheLiveClientsNonConsumablesAreRestoredOnceTheHostIsLinked) {
  // Replaces the cache written by SetUp. The product leads to the item name "VipFrame", that name
  // to the item id "frame", and that id to the reward of the offer "vip".
  ASSERT_TRUE(engine::File::WriteAllText(engine::File::Combine(DataFolder(), OffersSource::kCacheFileName), R"({
    "items": [{"id": "frame", "name": "VipFrame"}, {"id": "gems", "name": "Gems"}],
    "nonConsumableProductToItems": {"android": {"com.brassmoor.vip": ["VipFrame"]}},
    "offers": [{"type": "1PO", "id": "vip", "name": "vip", "triggers": ["open"], "price": {"type": "FREE"},
                "offerConditions": {}, "reward": {"items": [{"itemId": "frame", "quantity": 1}]}},
               {"type": "1PO", "id": "gems", "name": "gems", "triggers": ["open"], "price": {"type": "FREE"},
                "reward": {"items": [{"itemId": "gems", "quantity": 5}]}}]})"));
  auto owning = std::make_shared<OwningBridge>();
  // Called before any host is linked, so it can grant nothing and says so. The request is not
  // lost: start-up carries it out, which is the only way the frame gets into held below.
  EXPECT_FALSE(NonConsumablesHelper::TryRestore("com.brassmoor.vip"));

  engine::Task<void> start = OrvaneLive::Initialize(owning, factory);
  ASSERT_TRUE(RunUntil([&] { return start.IsCompleted(); }));
  // Exactly one item: the gems of the other offer are not granted just because the client started.
  EXPECT_EQ(owning->held, (std::set<std::string>{"VipFrame"}));
  EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"gems"})) << "the frame is owned: its offer left";
  EXPECT_TRUE(NonConsumablesHelper::IsItemNonConsumable(OrvaneLive::FeatureClient().GetItemById("frame")));
}

// A refused grant stays pending and is tried again at the next start: a part
// of it granted now would be granted twice.
TEST_F(OrvaneLiveTest, TheGamesBridgeGrantsEveryRewardOfATransactionOrNothing) {
  // Ids and names differ on purpose, so the amounts recorded below show that the host is credited
  // under the item's name ("Diamonds") and not its id ("gems").
  const std::string document = R"({"items": [{"id": "gems", "name": "Diamonds"}, {"id": "coins", "name": "BlueCoins"}],
                                   "offers": []})";
  std::optional<FeaturesConfig> config = FeaturesConfig::Read(document);
  ASSERT_TRUE(config);
  // Fills the facade's client directly, without Initialize: the bridge needs only the item list to
  // turn ids into names.
  OrvaneLive::FeatureClient().Process(std::move(*config), document);
  std::vector<std::pair<std::string, int32_t>> added;
  OrvaneLiveBridge game({.add = [&](const std::string& item, int32_t amount) { added.emplace_back(item, amount); }});
  // Builds a free transaction with 5 of each item given. The ids are not checked here, so an
  // unknown one reaches the bridge.
  auto paying = [](const std::vector<std::string>& itemIds) {
    TransactionReceipt receipt;
    receipt.purchaseId = "offer";
    receipt.price = std::make_shared<FreePrice>();
    for (const std::string& id : itemIds) receipt.rewards.push_back({id, 5});
    return std::make_shared<Transaction>(std::move(receipt));
  };

  // The temporary shared_ptr lives to the end of the full expression, so the raw pointer is good
  // for the whole call.
  EXPECT_TRUE(game.RewardingMethod(paying({"gems", "coins"}).get()));
  EXPECT_EQ(added, (std::vector<std::pair<std::string, int32_t>>{{"Diamonds", 5}, {"BlueCoins", 5}}));
  added.clear();
  // The unknown id stands between two known ones. Every item has to be looked up before the first
  // add, or the gems would already be credited when "crowns" fails.
  EXPECT_FALSE(game.RewardingMethod(paying({"gems", "crowns", "coins"}).get()));
  EXPECT_TRUE(added.empty()) << "the gems before the unknown item are not granted either";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Item crowns not found in the config"));
  // A null transaction is answered with false, the same refusal as an unknown item.
  EXPECT_FALSE(game.RewardingMethod(nullptr));
}

}  // namespace
