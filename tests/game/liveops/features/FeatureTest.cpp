// Live features: the status machine and its announcements, trigger attempts,
// validity, and the features built from a document's records.
#include "game/liveops/features/Feature.h"

#include <filesystem>
#include <vector>

#include "engine/io/Preferences.h"

#include "game/liveops/commerce/NonConsumablesHelper.h"
#include "game/liveops/commerce/TransactionRegistry.h"
#include "game/liveops/features/FeatureFactory.h"
#include "game/liveops/features/FeatureStatus.h"
#include "game/liveops/features/FrequencyConditions.h"
#include "game/liveops/features/NonConsumableCondition.h"
#include "game/liveops/features/PurchaseConditions.h"
#include "game/liveops/sdk/TimeProvider.h"
#include "support/EngineTest.h"

namespace {

// Exercises features directly, without a client: either a JSON record goes through
// FeaturesConfig::Read and FeatureFactory::ToFeature, or an offer or chain is put together in
// code. Handlers on statusChanged collect the announced statuses, and most sequences are compared
// whole, so order and silence both count. The second fixture adds purchases: it starts the
// TransactionRegistry with a callback that sums the rewarded quantities into a counter, which has
// to happen before anything is bought.
class LiveFeatureTest : public testing_support::EngineTest {
 protected:
  // Only the first record of the offers is built. The read is checked with EXPECT, since ASSERT
  // cannot be used in a function that returns a value; an unreadable record gives null.
  static std::unique_ptr<IFeature> Built(const std::string& record) {
    std::string error;
    auto config = FeaturesConfig::Read(R"({"offers":[)" + record + "]}", &error);
    EXPECT_TRUE(config) << error;
    return config ? FeatureFactory::ToFeature(config->offers.at(0)) : nullptr;
  }
  // Holds just what validity asks for: a trigger, a valid price and a reward item. Tests spoil one
  // part at a time.
  static std::unique_ptr<Offer> ValidOffer() {
    auto offer = std::make_unique<Offer>();
    offer->id = "o";
    // The mixed case is deliberate: a feature's own triggers match in lowered form.
    offer->triggers = {"Shop_Open"};
    offer->price = std::make_shared<FreePrice>();
    offer->reward.items = {{"gems", 100, "Gems", std::nullopt}};
    return offer;
  }
};

TEST_F(LiveFeatureTest, AStatusSetDuringAnAnnouncementWaitsUntilEveryHandlerHeardIt) {
  Offer feature;
  std::vector<std::string> heard;
  auto first = feature.statusChanged.Subscribe([&](const std::string& status, IFeature* f) {
    heard.push_back("1:" + status);
    // This sets a status in the middle of an announcement. Announced at once, the second handler
    // would hear InQueue before Triggered; instead InQueue waits until both have heard Triggered.
    if (status == FeatureStatus::Triggered) f->SetStatus(FeatureStatus::InQueue);
  });
  auto second = feature.statusChanged.Subscribe([&](const std::string& status, IFeature*) { heard.push_back("2:" + status); });
  feature.SetStatus(FeatureStatus::Triggered);
  EXPECT_EQ(heard, (std::vector<std::string>{"1:Triggered", "2:Triggered", "1:InQueue", "2:InQueue"}));
  heard.clear();
  // The feature is already InQueue from the handler above, so this is a repeat.
  feature.SetStatus(FeatureStatus::InQueue);
  feature.SetStatus("");
  EXPECT_TRUE(heard.empty()) << "the same status again, or none, announces nothing";

  // InvalidData is the last status announced; after it the handlers stay silent.
  feature.InvalidateFeature();
  EXPECT_EQ(heard, (std::vector<std::string>{"1:InvalidData", "2:InvalidData"}));
  heard.clear();
  feature.SetStatus(FeatureStatus::Idle);
  EXPECT_TRUE(heard.empty()) << "an invalidated feature's later statuses reach nobody";
}

TEST_F(LiveFeatureTest, ATriggerAttemptPassesThroughTryTriggerAndTheConditions) {
  auto offer = ValidOffer();
  // The arguments are a capping of 1 and a frequency of 0, so a single showing exhausts the
  // condition.
  ASSERT_TRUE(offer->AddCondition(std::make_shared<FrequencyConditions>(EntityType::Feature, 1, 0)));
  std::vector<std::string> heard;
  auto listen = offer->statusChanged.Subscribe([&](const std::string& s, IFeature*) { heard.push_back(s); });

  // The caller must lower the trigger. This mismatch returns before anything is announced, as the
  // list checked below starts with the next attempt.
  EXPECT_FALSE(offer->TryTrigger("Shop_Open", false)) << "the given trigger is not lowered here";
  EXPECT_TRUE(offer->TryTrigger("shop_open", false));
  EXPECT_EQ(heard, (std::vector<std::string>{"TryTrigger", "Triggered"}));
  EXPECT_EQ(offer->LastTrigger, "shop_open");

  // Being shown is what counts towards the capping, not being triggered.
  offer->SetStatus(FeatureStatus::Shown);  // the capping of one is used up
  EXPECT_FALSE(offer->TryTrigger("shop_open", true)) << "never while shown, even forced";
  offer->SetStatus(FeatureStatus::Closed);
  heard.clear();
  // The trigger matches this time, so TryTrigger is announced before the condition refuses, and
  // the feature ends in Idle rather than back in Closed.
  EXPECT_FALSE(offer->TryTrigger("shop_open", false));
  EXPECT_EQ(heard, (std::vector<std::string>{"TryTrigger", "Idle"}));
  EXPECT_EQ(offer->errorMessage, "Capping reached");
  // Forcing skips the trigger list as well: the offer has no trigger named anything.
  EXPECT_TRUE(offer->TryTrigger("anything", true)) << "a forced trigger skips the conditions";
  EXPECT_EQ(offer->Status(), "Triggered");
  // Waiting in a queue blocks a forced attempt just as being shown does, and LastTrigger keeps its
  // earlier value.
  offer->SetStatus(FeatureStatus::InQueue);
  EXPECT_FALSE(offer->TryTrigger("shop_open", true));
  EXPECT_EQ(offer->LastTrigger, "anything");
}

TEST_F(LiveFeatureTest, AFeatureIsValidWithATriggerAValidPriceAndAReward) {
  EXPECT_TRUE(ValidOffer()->IsDataValid());
  auto noTrigger = ValidOffer();
  noTrigger->triggers.clear();
  auto badPrice = ValidOffer();
  // A real currency price with nothing filled in is not valid, unlike the free one.
  badPrice->price = std::make_shared<RealCurrencyPrice>();
  auto noItems = ValidOffer();
  noItems->reward.items.clear();
  auto negative = ValidOffer();
  negative->reward.items[0].quantity = -5;
  // Each offer differs from the valid one in one point, so a failure points at one rule. The raw
  // pointers stay good because the owners above outlive the loop.
  for (const auto* offer : {noTrigger.get(), badPrice.get(), noItems.get(), negative.get()})
    EXPECT_FALSE(offer->IsDataValid());

  NPO chain;
  chain.type = "NPO";
  chain.triggers = {"t"};
  EXPECT_FALSE(chain.IsDataValid()) << "a chain needs a step";
  // One valid step is enough; the chain needs no price of its own.
  chain.Features.push_back(ValidOffer());
  EXPECT_TRUE(chain.IsDataValid());
  chain.isEndless = true;
  chain.buyAllPrice = std::make_shared<FreePrice>();
  EXPECT_FALSE(chain.IsDataValid()) << "an endless chain cannot be bought whole";
}

TEST_F(LiveFeatureTest, ARecordGivesItsFeatureTheConditionsItAsksFor) {
  EXPECT_TRUE(Built(R"({"type":"1PO","id":"a"})")->conditions.empty());
  // A capping of 999 with a frequency of 0 limits nothing, so no frequency condition is made. With
  // a frequency of 1 and the same capping, below, there is one.
  auto noneAskedFor = Built(R"({"type":"1PO","id":"a","offerConditions":{"capping":999,"frequency":0}})");
  ASSERT_EQ(noneAskedFor->conditions.size(), 1u) << "a feature's conditions always hold the ownership one";
  EXPECT_NE(noneAskedFor->GetCondition<NonConsumableCondition>(), nullptr);
  auto frequency = Built(R"({"type":"1PO","id":"a","offerConditions":{"capping":999,"frequency":1}})");
  EXPECT_NE(frequency->GetCondition<FrequencyConditions>(), nullptr);

  // Four steps cover the cases: three have no id and get one, one brings its own, and only B
  // carries conditions.
  auto chain = Built(R"({"type":"NPO","id":"c","triggers":["T"],
      "offerConditions":{"cooldownAfterPurchaseInHours":24,"purchaseLimit":1},
      "Features":[{"type":"1PO","title":"A"},{"type":"1PO","title":"B","offerConditions":{"capping":2}},
                  {"type":"1PO","title":"C"},{"type":"1PO","id":"kept","title":"D"}]})");
  // The two are the ownership condition and the chain's purchase condition.
  ASSERT_EQ(chain->conditions.size(), 2u);
  auto* cooldown = chain->GetCondition<NPOPurchaseConditions>();
  ASSERT_NE(cooldown, nullptr) << "a chain's purchase condition is the chain's kind";
  EXPECT_EQ(cooldown->cooldownAfterPurchaseInHours, 24);
  // The record says 1, but a chain's condition takes only the cooldown from it and leaves the
  // limit at 0.
  EXPECT_EQ(cooldown->purchaseLimit, 0);

  auto& set = dynamic_cast<NPO&>(*chain);
  std::vector<std::string> ids;
  for (const auto& step : set.Features) ids.push_back(step->id);
  // A missing id is made of the title and the step's zero-based position: B at position 1 becomes
  // B1. A given id is kept.
  EXPECT_EQ(ids, (std::vector<std::string>{"A0", "B1", "C2", "kept"}));
  // The step names no trigger and takes over the chain's, with its case unchanged.
  EXPECT_EQ(set.Features[0]->triggers, (std::vector<std::string>{"T"}));
  EXPECT_EQ(set.serverNPO->id, "c");

  // B has a capping, so showing it raises a stored counter. The key ends in B1, so the generated
  // id must be in place before the condition uses it.
  set.Features[1]->SetStatus(FeatureStatus::Shown);
  EXPECT_EQ(engine::Preferences::GetInt("Feature.TriggerCountKeyB1"), 1) << "a step's counters carry its own id";
}

TEST_F(LiveFeatureTest, AChainWhoseStepsShareAnIdIsInvalidData) {
  const std::string step = R"("price": {"type": "FREE"}, "reward": {"hashId": "r", "items": [{"itemId": "d", "quantity": 1}]})";
  auto chain = [&](const std::string& firstId) {
    return Built(R"({"type":"NPO","id":"c","triggers":["T"],"Features":[{"type":"1PO","id":")" + firstId +
                 R"(","title":"X",)" + step + R"(},{"type":"1PO","title":"B",)" + step + "}]}");
  };
  EXPECT_TRUE(chain("B0")->IsDataValid()) << "ids apart";
  // Checked before the clashing chain is built, since that one logs this very text.
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "two sub-features"));
  auto clash = chain("B1");  // the second step's generated id is B1
  EXPECT_FALSE(clash->IsDataValid());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the feature c has two sub-features of id B1"));
}

TEST_F(LiveFeatureTest, ARewardsTextNamesItsItemsAndQuantities) {
  Offers::Reward reward;
  reward.hashId = "r";
  // Three cases: a known item with a quantity, a known one with quantity 0, and an id missing from
  // the item list.
  reward.items = {{"g", 100, "", std::nullopt}, {"c", 0, "", std::nullopt}, {"x", 3, "", std::nullopt}};
  reward.SetupItems({{"g", "gems", {}}, {"c", "chest", {}}});
  // Entries are name-quantity joined by underscores. A quantity of 0 is left out, giving chest
  // alone, and the unknown x leaves an empty name before -3.
  EXPECT_EQ(reward.ToString(), "gems-100_chest_-3") << "an unknown item has no name";
  EXPECT_FALSE(reward.items[2].item);
  EXPECT_EQ(Offers::Reward::Empty().ToString(), "");

  auto offer = ValidOffer();
  offer->name = "Gems";
  offer->type = "1PO";
  // Must come before the parameters are read: reward_name uses the name of the resolved item,
  // gems, not the entry's own itemName, Gems.
  offer->SetupItems({{"gems", "gems", {}}});
  const ContextParameters parameters = offer->GetContextParameters();
  EXPECT_EQ(parameters.at("reward_name"), "gems-100");
  EXPECT_EQ(parameters.at("feature_id"), "o");
  // By alphabet feature_id would come first, so the parameters keep an order of their own.
  EXPECT_EQ(parameters.begin()->first, "offer_id");
}

}  // namespace

namespace {

class LiveFeaturePurchaseTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::create_directories(DataFolder());
    // Returning true reports the rewards as granted. The callback adds up all quantities of a
    // transaction, whatever the item.
    TransactionRegistry::Initialize([this](Transaction& t) {
      for (const auto& entry : t.Rewards()) granted += entry.quantity;
      return true;
    });
  }
  static std::unique_ptr<Offer> FreeOffer(const std::string& id) {
    auto offer = std::make_unique<Offer>();
    offer->id = id;
    offer->triggers = {"t"};
    offer->price = std::make_shared<FreePrice>();
    offer->reward.items = {{"gems", 100, "Gems", std::nullopt}};
    return offer;
  }
  int32_t granted = 0;
};

TEST_F(LiveFeaturePurchaseTest, ABoughtOfferIsRewardedAndItsCooldownStarts) {
  auto offer = FreeOffer("o");
  // A cooldown of 24 hours and a purchase limit of 0; the offer is refused below because of the
  // cooldown.
  ASSERT_TRUE(offer->AddCondition(std::make_shared<PurchaseConditions>(EntityType::Feature, 24, 0)));
  std::vector<std::string> heard;
  auto listen = offer->statusChanged.Subscribe([&](const std::string& s, IFeature*) { heard.push_back(s); });
  // A free purchase completes within the call, so the results can be checked right after it.
  offer->Purchase();
  EXPECT_EQ(heard, (std::vector<std::string>{"PurchaseStarted", "PurchaseRewarded"}));
  EXPECT_EQ(granted, 100);
  EXPECT_FALSE(offer->CanUse());
  EXPECT_EQ(offer->errorMessage, "Still in cooldown: 0.000/24 hours");

  // The cooldown is still running, yet the attempt starts and fails on the missing price: Purchase
  // itself does not ask CanUse.
  offer->price = nullptr;
  heard.clear();
  offer->Purchase();
  EXPECT_EQ(heard, (std::vector<std::string>{"PurchaseStarted", "PurchaseFailed"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OrvaneLive: feature o cannot be bought: Purchase is null"));
}

TEST_F(LiveFeaturePurchaseTest, ASetBuysItsSelectedStepUnderTheStepsId) {
  NPO chain;
  chain.id = "chain";
  chain.name = "Spring";
  chain.Features.push_back(FreeOffer("step0"));
  chain.Features.push_back(FreeOffer("step1"));
  // Without a selected step the call only logs; the chain's status does not move.
  chain.Purchase();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Could not purchase NPO feature set \"Spring\" because no feature is selected. Please fill "
                           "in the \"SelectedFeature\" field before calling this method."));
  EXPECT_EQ(chain.Status(), "Idle");

  std::vector<std::string> heard;
  auto listen = chain.statusChanged.Subscribe([&](const std::string& s, IFeature*) { heard.push_back(s); });
  // A plain pointer to a step the chain owns, so it is good only as long as that step stays in
  // Features.
  chain.SelectedFeature = chain.Features[1].get();
  chain.Purchase();
  // The chain reports the success of a sub-feature, while the bought step itself ends in
  // PurchaseRewarded and the other step is untouched.
  EXPECT_EQ(heard, (std::vector<std::string>{"PurchaseStarted", "SubFeaturePurchaseSuccess"}));
  EXPECT_EQ(chain.Features[1]->Status(), "PurchaseRewarded");
  EXPECT_EQ(chain.Features[0]->Status(), "Idle");
  EXPECT_EQ(TransactionRegistry::Receipts().archivedTransactions.back().purchaseId, "step1");
  EXPECT_EQ(granted, 100);
}

// Two steps of 100 gems and the same non-consumable pass each.
TEST_F(LiveFeaturePurchaseTest, ABuyAllGrantsTheStepsRewardsCombinedUnderTheSetsId) {
  const Offers::Item gems{"gems", "Gems", {}}, pass{"pass", "SeasonPass", {}};
  struct PassOwnedForGood : INonConsumableCatalogue {
    const std::vector<std::string>* GetNonConsumableItemNamesBySku(std::string_view) const override { return nullptr; }
    const Offers::Item* GetItemByName(std::string_view) const override { return nullptr; }
    // The one answer this stub gives. A null item counts as consumable, so the pass has to be
    // resolved to its item to be recognised.
    bool IsItemNonConsumable(const Offers::Item* item) const override { return item && item->name == "SeasonPass"; }
    const IFeature* GetActiveFeature(std::string_view) const override { return nullptr; }
  } catalogue;
  NonConsumablesHelper::LinkCatalogue(&catalogue);
  NPO chain;
  chain.id = "chain";
  chain.name = "Spring";
  chain.triggers = {"t"};
  for (const char* id : {"step0", "step1"}) {
    auto step = FreeOffer(id);
    step->reward.items.push_back({"pass", 1, "SeasonPass", std::nullopt});
    chain.Features.push_back(std::move(step));
  }
  // Resolves the item ids of the steps' rewards through the chain, before the rewards are
  // combined.
  chain.SetupItems({gems, pass});

  chain.PurchaseAllFeatures();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Could not buy all the features of the set Spring because there is no price defined for that."));
  EXPECT_EQ(chain.Status(), "Idle");

  // Quantities of the same item are added, 100 + 100 = 200 gems, but the pass stays at 1 rather
  // than 2.
  const Offers::Reward* combined = chain.CombineFeaturesRewards();
  ASSERT_NE(combined, nullptr);
  EXPECT_EQ(combined->hashId, "BuyAll_chain");
  ASSERT_EQ(combined->items.size(), 2u);
  EXPECT_EQ(combined->items[0].itemId, "gems");
  EXPECT_EQ(combined->items[0].quantity, 200);
  EXPECT_EQ(combined->items[0].itemName, "") << "the name is not carried over";
  EXPECT_EQ(combined->items[1].itemId, "pass");
  EXPECT_EQ(combined->items[1].quantity, 1) << "a non-consumable is owned once";
  // The combined reward is kept after the first call. Dropping a step does not change it, so steps
  // must be complete before it is first asked for.
  chain.Features.pop_back();
  EXPECT_EQ(chain.CombineFeaturesRewards(), combined) << "made once, whatever the steps became";

  chain.buyAllPrice = std::make_shared<FreePrice>();
  std::vector<std::string> heard;
  auto listen = chain.statusChanged.Subscribe([&](const std::string& s, IFeature*) { heard.push_back(s); });
  chain.PurchaseAllFeatures();
  EXPECT_EQ(heard, (std::vector<std::string>{"PurchaseStarted", "SubFeaturePurchaseSuccess"}));
  EXPECT_EQ(TransactionRegistry::Receipts().archivedTransactions.back().purchaseId, "chain");
  // 200 gems and 1 pass from the kept reward, although only one step is left in the chain.
  EXPECT_EQ(granted, 201);
  // The mark outlives the finished purchase, because GetReward relies on it to choose the combined
  // reward.
  EXPECT_TRUE(chain.IsBuyAllTransactionStarted());
  EXPECT_EQ(chain.GetReward(), combined) << "until the next single purchase";

  chain.SelectedFeature = chain.Features[0].get();
  // A single purchase clears the mark, and GetReward then points at the selected step's own
  // reward, not at a copy.
  chain.Purchase();
  EXPECT_FALSE(chain.IsBuyAllTransactionStarted());
  EXPECT_EQ(chain.GetReward(), &dynamic_cast<Offer&>(*chain.Features[0]).reward);
}

TEST_F(LiveFeaturePurchaseTest, CombinedQuantitiesStopAtTheLargestAnEntryHolds) {
  NPO chain;
  chain.id = "huge";
  for (const char* id : {"a", "b"}) {
    auto step = FreeOffer(id);
    // Twice 2147483000 is 4294966000, more than a 32-bit signed quantity holds, so the sum must
    // stop at 2147483647 instead of overflowing.
    step->reward.items[0].quantity = 2147483000;
    chain.Features.push_back(std::move(step));
  }
  EXPECT_EQ(chain.CombineFeaturesRewards()->items.at(0).quantity, 2147483647);
}

TEST_F(LiveFeaturePurchaseTest, AnEndlessChainIsNeverBoughtWhole) {
  NPO chain;
  chain.id = "endless";
  chain.isEndless = true;
  chain.Features.push_back(FreeOffer("step0"));
  // With a price set, the refusal can only come from the chain being endless, not from a missing
  // price.
  chain.buyAllPrice = std::make_shared<FreePrice>();
  chain.PurchaseAllFeatures();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Try to BuyAll an endless chained offer. That's not possible."));
  EXPECT_EQ(chain.Status(), "Idle");
  EXPECT_EQ(granted, 0);
}

}  // namespace
