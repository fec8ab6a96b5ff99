// The offer events a feature's statuses send, and the badge events that
// offer tracking lets through.
#include "game/liveops/analytics/OfferAnalytics.h"

#include <gtest/gtest.h>

#include "engine/platform/PublisherSdk.h"
#include "game/liveops/features/FeatureFactory.h"
#include "game/liveops/features/FeatureStatus.h"
#include "game/liveops/features/Spin.h"
#include "support/EngineTest.h"

namespace {

using engine::json::Json;

class OfferAnalyticsTest : public testing_support::EngineTest {
 protected:
  // Wraps one record in a whole configuration text and takes it through the reader and the
  // factory, so the tests start from JSON and not from hand-built features. The caller owns the
  // result.
  static std::unique_ptr<IFeature> Built(const std::string& record) {
    std::string error;
    auto config = FeaturesConfig::Read(R"({"offers":[)" + record + "]}", &error);
    EXPECT_TRUE(config) << error;
    return FeatureFactory::ToFeature(config->offers.at(0));
  }
  // The context properties of every custom event sent since the last call.
  std::vector<Json> Sent() {
    std::vector<Json> sent;
    const auto& events = engine::PublisherSdk::RecordedEvents();
    for (size_t i = seen; i < events.size(); ++i) {
      // The SDK records other calls in the same list. They are skipped here, yet still passed over
      // for good, because seen moves to the end of the list.
      if (events[i]["event"] != "TrackCustomEventWithContext") continue;
      const Json& params = events[i]["params"];
      Json event = params["eventContextProperties"];
      // The name is added to the properties last, so it ends the dumped text, and one string
      // comparison covers the name, the values and their order.
      event["event"] = params["eventName"];
      sent.push_back(event);
    }
    seen = events.size();
    return sent;
  }
  size_t seen = 0;
};

const char* kOffer = R"({"type": "1PO", "id": "o1", "name": "Welcome", "campaign": "spring", "triggers": ["shop_open"],
  "price": {"type": "FREE"}, "reward": {"hashId": "r1", "items": [{"itemId": "gems", "quantity": 10, "itemName": "Gems"}]}})";

TEST_F(OfferAnalyticsTest, AnOfferOpenedByATriggerOrFromItsBadgeSaysWhich) {
  auto offer = Built(kOffer);
  // The record gives only the campaign's name; the id is set by hand because the shown event
  // carries both.
  offer->campaignId = "c7";
  // The tracker is given a raw pointer. It is declared after the offer and so is destroyed before
  // it.
  FeatureTracker tracker;
  tracker.Initialize({offer.get()});

  // The trigger attempt, the queueing and the showing send one event each, which makes the three
  // expected below.
  ASSERT_TRUE(offer->TryTrigger("shop_open", false));
  offer->SetStatus(FeatureStatus::InQueue);
  offer->SetStatus(FeatureStatus::Shown);
  std::vector<Json> sent = Sent();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].dump(), R"({"offer_id":"o1","offer_name":"Welcome","offer_open_source":"trigger",)"
                            R"("trigger_source":"shop_open","offer_type":"1PO","event":"offer_try_to_show"})");
  EXPECT_EQ(sent[1]["event"], "offer_in_queue");
  EXPECT_EQ(sent[2].dump(), R"({"offer_id":"o1","offer_name":"Welcome","feature_id_list":"o1","offer_type":"1PO",)"
                            R"("offer_campaign_name":"spring","offer_campaign_id":"c7","offer_open_source":"trigger",)"
                            R"("trigger_source":"shop_open","event":"offer_shown"})");

  // The source is derived from LastTrigger: with "shop_open" in it the event says "trigger" and
  // names it, and once it is empty the event says "badge" with an empty trigger_source.
  offer->LastTrigger.clear();  // opened from its badge
  offer->SetStatus(FeatureStatus::Closed);
  offer->SetStatus(FeatureStatus::Shown);
  offer->SetStatus(FeatureStatus::PurchaseStarted);
  sent = Sent();
  ASSERT_EQ(sent.size(), 2u) << "Closed sends nothing";
  EXPECT_EQ(sent[0]["offer_open_source"], "badge");
  EXPECT_EQ(sent[0]["trigger_source"], "");
  EXPECT_EQ(sent[1].dump(), R"({"offer_id":"o1","offer_name":"Welcome","offer_type":"1PO","feature_id":"o1",)"
                            R"("feature_type":"1PO","event":"offer_product_clicked"})");

  offer->InvalidateFeature();
  offer->SetStatus(FeatureStatus::Shown);
  EXPECT_TRUE(Sent().empty()) << "an invalid feature's listener is gone";
}

// Takes a chain through the trigger, queue, shown and purchase steps that make a plain offer send
// events, and expects none from the tracker. Sending them here as well would report the chain
// twice.
TEST_F(OfferAnalyticsTest, AChainedOfferLeavesItsEventsToItsPopupAndSteps) {
  auto chain = Built(R"({"type": "NPO", "id": "chain", "name": "Chain", "triggers": ["t"], "isChained": true,
    "buyAllPrice": {"type": "FREE"}, "Features": [
    {"type": "1PO", "id": "s1", "price": {"type": "FREE"}, "reward": {"items": [{"itemId": "g", "quantity": 1}]}},
    {"type": "1PO", "id": "s2", "price": {"type": "FREE"}, "reward": {"items": [{"itemId": "g", "quantity": 2}]}}]})");
  auto* npo = dynamic_cast<NPO*>(chain.get());
  ASSERT_NE(npo, nullptr);
  FeatureTracker tracker;
  tracker.Initialize({chain.get()});
  ASSERT_TRUE(chain->TryTrigger("t", false));
  chain->SetStatus(FeatureStatus::InQueue);
  chain->SetStatus(FeatureStatus::Shown);
  // A step is selected first, so the purchase status has one to refer to and the silence is not
  // due to a missing selection.
  npo->SelectedFeature = npo->Features[1].get();
  chain->SetStatus(FeatureStatus::PurchaseStarted);
  EXPECT_TRUE(Sent().empty()) << "the popup sends the chain's shown event, once";
}

// The wheel's events come from two sets of statuses, its own SpinStatus and the common
// FeatureStatus, both passed through SetStatus.
TEST_F(OfferAnalyticsTest, AWheelReportsItsRollsAndItsLimit) {
  auto feature = Built(R"({"type": "SPIN", "id": "wheel", "name": "Wheel", "triggers": ["open"], "rerollLimit": 2,
    "spinType": "SPIN_FIRST", "probabilities": [1, 3], "spinPrice": {"type": "VIRTUAL_CURRENCY",
    "currencyType": "gems", "amount": 40}, "rerollPrice": {"type": "FREE"},
    "rewards": [{"hashId": "r0", "items": [{"itemId": "gems", "quantity": 1}]},
                {"hashId": "r1", "items": [{"itemId": "gems", "quantity": 2}]}]})");
  auto* wheel = dynamic_cast<Spin*>(feature.get());
  ASSERT_NE(wheel, nullptr);
  // Fixes the outcome to the second reward, so the result does not depend on the probabilities and
  // the event must name r1.
  wheel->SetRewardIndex(1);
  // The display text is taken from the reward itself, so the expected event below stays right if
  // the wording changes.
  const std::string reward = wheel->RewardObtained()->ToString();
  FeatureTracker tracker;
  tracker.Initialize({feature.get()});

  // One completed spin sends two events here, because the record's spinType is SPIN_FIRST: the
  // click and then the result. Its spin count is "0", so the first roll is not counted.
  wheel->SetStatus(SpinStatus::SpinCompleted);
  std::vector<Json> sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]["event"], "offer_product_clicked") << "a spin-first wheel's first roll is its click";
  EXPECT_EQ(sent[1].dump(), R"({"offer_id":"wheel","spin_count_since_offer_opened":"0","feature_id":"wheel",)"
                            R"("reward_id":"r1","reward_name":")" + reward + R"(","event":"spin_roll_result"})");

  // The limit event takes its "2" from rerollLimit. The payment that follows costs "40", which is
  // the spinPrice and not the free rerollPrice. Numbers are sent as text.
  wheel->SetStatus(SpinStatus::SpinLimitedReached);
  wheel->SetStatus(FeatureStatus::PurchaseStarted);
  wheel->SetStatus(FeatureStatus::PurchaseRewarded);
  sent = Sent();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].dump(), R"({"offer_id":"wheel","max_spin_threshold":"2","event":"spin_limit_reached"})");
  EXPECT_EQ(sent[1]["event"], "spin_pay_clicked");
  EXPECT_EQ(sent[2]["event"], "non_cash_transaction");
  EXPECT_EQ(sent[2]["payment_type"], "VIRTUAL_CURRENCY");
  EXPECT_EQ(sent[2]["currency_cost"], "40");
}

// The context holds an offer_id of its own, "other", but the event keeps "o1": the explicit id
// wins, and the remaining context entries are added after it.
TEST_F(OfferAnalyticsTest, BadgeEventsKeepTheirOwnIdsAndWaitForTrackingToBeOn) {
  const ContextParameters context{{"offer_id", "other"}, {"offer_source_type", "main_menu"}};
  AnalyticsTracker::TrackOfferBadgeShown("o1", "Welcome", &context);
  // The two calls made while tracking is off are dropped and not queued, so four calls leave two
  // events. The switch is set on the class and not on an object, so the test turns it back on.
  AnalyticsTracker::SetOfferTrackingEnabled(false);
  AnalyticsTracker::TrackOfferBadgeShown("o1", "Welcome", &context);
  AnalyticsTracker::TrackOfferBadgeClicked("o1", "Welcome", &context);
  AnalyticsTracker::SetOfferTrackingEnabled(true);
  // A null context is accepted and leaves just the id and the name in the event.
  AnalyticsTracker::TrackOfferBadgeClicked("o1", "Welcome", nullptr);
  const std::vector<Json> sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].dump(),
            R"({"offer_id":"o1","offer_name":"Welcome","offer_source_type":"main_menu","event":"offer_source_show"})");
  EXPECT_EQ(sent[1].dump(), R"({"offer_id":"o1","offer_name":"Welcome","event":"offer_source_click"})");
}

}  // namespace
