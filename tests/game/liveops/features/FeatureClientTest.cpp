// The feature client's processing of a document, its triggers and its
// validity checks, and the display queue that shows one feature at a time.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/liveops/commerce/NonConsumablesHelper.h"
#include "game/liveops/features/FeatureClient.h"
#include "game/liveops/features/FeatureQueue.h"
#include "game/liveops/features/FeatureStatus.h"
#include "support/EngineTest.h"

namespace {

// Feeds small JSON documents through FeaturesConfig::Read into a FeatureClient, then checks which
// features end up active or invalid, what triggers do to their status, and what is logged. The
// queue tests build on the same fixture: they trigger or close features, and the queue under test
// reacts to those status changes. A document has to be loaded before features are addressed by
// index or handed to the queue. OfferRecord uses the id as the name as well, and its extra text
// must begin with a comma because it is spliced in before the closing brace.
std::string OfferRecord(const std::string& id, const std::string& trigger, const std::string& extra = "",
                        const std::string& itemId = "gems") {
  return R"({"type": "1PO", "id": ")" + id + R"(", "name": ")" + id + R"(", "triggers": [")" + trigger +
         R"("], "price": {"type": "FREE"}, "reward": {"hashId": "r", "items": [{"itemId": ")" + itemId +
         R"(", "quantity": 10, "itemName": "Gems"}]})" + extra + "}";
}

class FeatureClientTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The client linked itself as the catalogue before the engine reset of SetUp unlinked it.
    NonConsumablesHelper::LinkCatalogue(&client);
  }
  // The extra text goes in behind the offers array, so it too needs a leading comma. The ASSERT
  // leaves only this helper: after an unreadable document the calling test runs on with an
  // unprocessed client.
  void Load(const std::vector<std::string>& records, const std::string& more = "") {
    std::string offers;
    for (const auto& record : records) offers += (offers.empty() ? "" : ",") + record;
    const std::string text =
        R"({"items": [{"id": "gems", "name": "Gems"}, {"id": "sword", "name": "Sword"}], "offers": [)" + offers + "]" +
        more + "}";
    std::string error;
    auto config = FeaturesConfig::Read(text, &error);
    ASSERT_TRUE(config) << error;
    client.Process(std::move(*config), text);
  }
  std::vector<std::string> ActiveIds() const {
    std::vector<std::string> ids;
    for (IFeature* f : client.GetActiveFeatures()) ids.push_back(f->id);
    return ids;
  }
  std::vector<std::string> InvalidIds() const {
    std::vector<std::string> ids;
    for (IFeature* f : client.GetInvalidFeatures()) ids.push_back(f->id);
    return ids;
  }
  // The index counts within the active list as it is now, so it shifts when an earlier feature is
  // rejected. An index past the end throws instead of reading beyond the list.
  IFeature& Active(size_t i) { return *client.GetActiveFeatures().at(i); }

  FeatureClient client;
};

TEST_F(FeatureClientTest, ProcessingSortsFeaturesIntoActiveAndInvalidInDocumentOrder) {
  // Each bad record has a single defect: no_price lacks a price, and b names a campaign the
  // document does not define. They sit between and before good ones, so the order of both lists is
  // tested.
  Load({OfferRecord("a", "shop_open"), R"({"type": "1PO", "id": "no_price", "triggers": ["x"],
          "reward": {"items": [{"itemId": "gems", "quantity": 1}]}})",
        OfferRecord("b", "shop_open", R"(, "campaign": "spring")"), OfferRecord("c", "menu")});
  EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(InvalidIds(), (std::vector<std::string>{"no_price", "b"}));
  EXPECT_EQ(client.GetInvalidFeatures()[1]->Status(), FeatureStatus::InvalidData);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "OrvaneLive: Campaign spring not found for feature b"));
  ASSERT_NE(client.GetItemById("sword"), nullptr);
  EXPECT_EQ(client.GetItemById("sword")->name, "Sword");
  EXPECT_EQ(client.GetItemByName("Gems")->id, "gems");
  EXPECT_EQ(client.GetItemById("Sword"), nullptr) << "ids are exact";
}

TEST_F(FeatureClientTest, ATriggerIsLoweredAndReachesEveryFeatureOfThatTriggerWhateverItsCase) {
  std::vector<std::string> fired;
  auto listen = client.eventFired.Subscribe([&](const std::string& t) { fired.push_back(t); });
  client.Trigger("Shop_Open");
  EXPECT_TRUE(fired.empty()) << "no active feature: no event at all";

  // Here the case differs on the document's side: SHOP_OPEN of a and shop_open of c must both
  // match the lowered trigger.
  Load({OfferRecord("a", "SHOP_OPEN"), OfferRecord("b", "menu"), OfferRecord("c", "shop_open")});
  client.Trigger("Shop_Open");
  // Two features match, yet the event fires once, with the lowered name.
  EXPECT_EQ(fired, (std::vector<std::string>{"shop_open"}));
  EXPECT_EQ(Active(0).Status(), FeatureStatus::Triggered);
  EXPECT_EQ(Active(1).Status(), FeatureStatus::Idle);
  EXPECT_EQ(Active(2).Status(), FeatureStatus::Triggered);
  EXPECT_EQ(Active(2).LastTrigger, "shop_open");
}

TEST_F(FeatureClientTest, ValidityChecksMoveRejectedFeaturesToTheInvalidList) {
  // Load lists only gems and sword, so the item ghost cannot be found.
  Load({OfferRecord("a", "t"), OfferRecord("unknown_item", "t", "", "ghost"), OfferRecord("c", "t")});
  EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"a", "unknown_item", "c"})) << "unknown items wait for a refresh";

  client.ValidateFeatures();
  EXPECT_EQ(ActiveIds().size(), 3u) << "without a predicate there is nothing to apply";

  // The refresh is the step that looks up reward items. ValidateFeatures above applies only the
  // predicate and left unknown_item where it was.
  client.RefreshValidity();
  EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OrvaneLive: Item ghost not found in the config"));

  // The predicate returns true to keep a feature, so this one rejects c alone.
  client.customFeatureValidation = [](IFeature& f) { return f.id != "c"; };
  client.ValidateFeatures();
  EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"a"}));
  client.customFeatureValidation = [](IFeature&) { return false; };
  // A refresh applies the predicate too, which is why a leaves now. The invalid list below is in
  // the order of rejection, not of the document.
  client.RefreshValidity();
  EXPECT_TRUE(ActiveIds().empty());
  EXPECT_EQ(InvalidIds(), (std::vector<std::string>{"unknown_item", "c", "a"})) << "each listed once";
}

TEST_F(FeatureClientTest, TheNonConsumableMapIsReadFromTheAndroidProducts) {
  Load({OfferRecord("a", "t")}, R"(, "nonConsumableProductToItems": {"ios": {"ios.p": ["Gems"]},
        "android": {"p.one": ["Sword", "Gems"], "p.two": ["Sword"]}})");
  ASSERT_NE(client.GetNonConsumableItemNamesBySku("p.one"), nullptr);
  EXPECT_EQ(*client.GetNonConsumableItemNamesBySku("p.one"), (std::vector<std::string>{"Sword", "Gems"}));
  EXPECT_EQ(client.GetNonConsumableItemNamesBySku("ios.p"), nullptr);
  // The reverse lookup gathers every product that contains the item: Sword is in p.one and in
  // p.two.
  EXPECT_EQ(*client.GetNonConsumableSkusByItemName("Sword"), (std::vector<std::string>{"p.one", "p.two"}));
  EXPECT_TRUE(client.IsItemNonConsumable(client.GetItemById("sword")));
  EXPECT_FALSE(client.IsItemNonConsumable(nullptr));
}

// A sword is owned for good; its offer is not offered again once the player
// holds one, while an offer of gems goes on.
TEST_F(FeatureClientTest, OffersOfContentOwnedForGoodAreHiddenAndLeaveOnTheNextRefresh) {
  // Even an empty offerConditions object matters: without that key a feature gets no conditions,
  // and so no ownership check.
  Load({OfferRecord("sword", "t", R"(, "offerConditions": {})", "sword"),
        OfferRecord("gems", "t", R"(, "offerConditions": {})")},
       R"(, "nonConsumableProductToItems": {"android": {"p.sword": ["Sword"]}})");
  IFeature& sword = Active(0);
  IFeature& gems = Active(1);
  EXPECT_TRUE(sword.CanUse()) << "the host is not linked yet";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "NonConsumablesHelper is not initialized yet."));

  std::set<std::string> held;
  // The set is captured by reference, so assigning to held below changes the host's answer without
  // another Initialize.
  NonConsumablesHelper::Initialize([&](const std::string& name, int32_t) { return held.count(name) > 0; });
  EXPECT_TRUE(sword.CanUse());
  // Gems are held as well, but the product map lists only Sword, so holding them does not hide the
  // gems offer.
  held = {"Sword", "Gems"};
  EXPECT_FALSE(sword.CanUse());
  EXPECT_TRUE(gems.CanUse()) << "gems are not content owned for good";

  // CanUse only answers for the moment. The refresh is what takes the owned offer out of the
  // active list.
  client.RefreshValidity();
  EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"gems"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OrvaneLive feature sword : Non consumable Items are already owned"));
}

// The queue over features of a processed document, with a show method that records.
class FeatureQueueTest : public FeatureClientTest {
 protected:
  // The base SetUp comes first, because it resets the engine and links the catalogue. All three
  // offers share one trigger, so a single Trigger call reaches them all.
  void SetUp() override {
    FeatureClientTest::SetUp();
    Load({OfferRecord("a", "open"), OfferRecord("b", "open"), OfferRecord("c", "open")});
  }
  // Recording does not touch the status, so a shown feature holds the queue until the test closes
  // it.
  FeatureQueue::ShowMethod Recorder() {
    return [this](IFeature& f) { shown.push_back(f.id); };
  }
  std::vector<std::string> shown;
  // As a member of the derived fixture the queue is destroyed before the client, whose features it
  // listens to.
  FeatureQueue queue;
};

TEST_F(FeatureQueueTest, TriggeredFeaturesAreShownOneAtATime) {
  // Initialize must pick up features that are already Triggered, since their announcement has
  // passed.
  Active(0).SetStatus(FeatureStatus::Triggered);  // before the queue exists
  queue.Initialize(client.GetActiveFeatures(), Recorder());
  EXPECT_EQ(shown, (std::vector<std::string>{"a"}));
  EXPECT_EQ(Active(0).Status(), FeatureStatus::Shown);

  client.Trigger("open");  // a is shown and not tried again
  EXPECT_EQ(shown, (std::vector<std::string>{"a"}));
  EXPECT_EQ(Active(1).Status(), FeatureStatus::InQueue);
  EXPECT_EQ(Active(2).Status(), FeatureStatus::InQueue);

  Active(0).SetStatus(FeatureStatus::Closed);
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Active(1).Status(), FeatureStatus::Shown);
  EXPECT_EQ(Active(2).Status(), FeatureStatus::InQueue);

  // A "Closed" of a feature that was never shown also releases the queue.
  Active(0).SetStatus(FeatureStatus::Idle);
  // The detour through Idle is needed: setting Closed on a feature that is already Closed
  // announces nothing, and the queue would not move.
  Active(0).SetStatus(FeatureStatus::Closed);
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(queue.Waiting(), 0u);
}

TEST_F(FeatureQueueTest, AFeatureInvalidatedWhileItWaitsIsNeverShown) {
  queue.Initialize(client.GetActiveFeatures(), Recorder());
  client.Trigger("open");
  ASSERT_EQ(shown, (std::vector<std::string>{"a"}));
  // Both references are taken before the validation, because b then leaves the active list and c
  // moves from index 2 to 1.
  IFeature& b = Active(1);
  IFeature& c = Active(2);
  client.customFeatureValidation = [](IFeature& f) { return f.id != "b"; };
  client.ValidateFeatures();
  EXPECT_EQ(b.Status(), FeatureStatus::InvalidData);
  EXPECT_EQ(shown, (std::vector<std::string>{"a"})) << "a is still on screen";
  EXPECT_EQ(queue.Waiting(), 1u);
  Active(0).SetStatus(FeatureStatus::Closed);
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(c.Status(), FeatureStatus::Shown);
  EXPECT_EQ(queue.Waiting(), 0u);
}

TEST_F(FeatureQueueTest, AShowMethodThatDeclinesAFeatureClosesItAndTheQueueMovesOn) {
  std::vector<std::string> offered;
  queue.Initialize(client.GetActiveFeatures(), [&](IFeature& f) {
    offered.push_back(f.id);
    // Closing from inside the show call releases the queue at once, so one trigger runs through a,
    // b and c.
    f.SetStatus(FeatureStatus::Closed);  // a kind this game does not show
  });
  client.Trigger("open");
  EXPECT_EQ(offered, (std::vector<std::string>{"a", "b", "c"}));
  for (IFeature* f : client.GetActiveFeatures()) EXPECT_EQ(f->Status(), FeatureStatus::Closed) << f->id;
  EXPECT_FALSE(queue.IsDisplaying());
  client.Trigger("open");
  EXPECT_EQ(offered.size(), 6u) << "closed features can be triggered again";
}

TEST_F(FeatureQueueTest, WithoutAShowMethodTriggeredFeaturesAreLoggedAndLost) {
  queue.Initialize(client.GetActiveFeatures(), nullptr);
  client.Trigger("open");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "There are no available methods to show a feature."));
  EXPECT_EQ(Active(0).Status(), FeatureStatus::Triggered);
  EXPECT_EQ(queue.Waiting(), 0u);

  queue.Dispose();
  shown.clear();
  // A feature still Triggered would be shown by Initialize itself, so a is closed first to keep
  // the list empty.
  Active(0).SetStatus(FeatureStatus::Closed);
  queue.Initialize({&Active(0)}, Recorder());
  // Idle first makes the following Triggered a real change that is announced. The new queue was
  // given only a, so it must not react to b.
  Active(1).SetStatus(FeatureStatus::Idle);
  Active(1).SetStatus(FeatureStatus::Triggered);
  EXPECT_TRUE(shown.empty()) << "a disposed queue hears nothing; a new one only its own features";
}

}  // namespace
