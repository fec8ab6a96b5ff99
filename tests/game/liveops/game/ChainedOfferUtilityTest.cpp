// The gates of a chained offer's button: the A/B tag, the chapter and level,
// completion, and steps the game cannot sell.
#include "game/liveops/game/ChainedOfferUtility.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CollectionRecords.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/data/records/EconomyRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/ItemService.h"
#include "game/items/rewards/RewardData.h"
#include "game/liveops/features/FeatureClient.h"
#include "game/liveops/game/ChainedOfferStepTransaction.h"
#include "game/liveops/game/LiveOpsManager.h"
#include "game/liveops/sdk/TimeProvider.h"
#include "game/meta/collection/ItemCatalogueSetup.h"
#include "harness/StoreSession.h"
#include "support/EngineTest.h"

namespace {

// Checks which chained offers get a button, what their steps grant and how their rewards are
// displayed, using small JSON documents served through a real feature client and live-ops manager.
// The fixture's tests build a document, pass it to Serve and question the feature it returns.
// Serve replaces the client, so a returned feature is used only until the next call. The gates
// also read the player's chapter, the stored offer states and two remote switches, which the tests
// change between calls. The clock stands still inside the offers' date window, so the date does
// not decide a result.
class FixedClock : public IDateTimeProvider {
 public:
  engine::DateTime Now() const override { return {2026, 6, 1, 10, 0, 0}; }
  engine::DateTime Today() const override { return {2026, 6, 1}; }
};

// A badged two-step chain: a free step, then `paidItem` for the store product.
std::string Chain(const std::string& tags, const std::string& paidItem = "Diamonds", const std::string& type = "NPO") {
  // The tags are pasted into a JSON array as they are, so the caller supplies their quotes. The
  // second step refers to its item by the id "d", so changing paidItem changes what that step
  // grants without touching the step itself.
  return R"({"items": [{"id": "d", "name": ")" + paidItem + R"("}, {"id": "g", "name": "GreenCoins"}], "offers": [
    {"type": ")" + type + R"(", "id": "chain", "triggers": ["t"], "isChained": true, "displayMenuBadge": true,
     "offerConditions": {"startDate": "2026-01-01T00:00:00Z", "endDate": "2026-12-31T00:00:00Z", "tags": [)" +
         tags + R"(]},
     "Features": [
      {"type": "1PO", "id": "s1", "price": {"type": "FREE"}, "reward": {"items": [{"itemId": "g", "quantity": 5}]}},
      {"type": "1PO", "id": "s2", "price": {"type": "IAP", "productId": "p"},
       "reward": {"items": [{"itemId": "d", "quantity": 9}]}}]}]})";
}

// Owns a store session, a feature client and a manager over both. No client exists until a test
// calls Serve.
class ChainedOfferUtilityTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    StartPlayer();
    TimeProvider::SetCurrent(std::make_shared<FixedClock>());
    engine::Store::Settings settings;
    settings.initFrames = 0;
    session = std::make_unique<store_testing::StoreSession>(DataFolder(), settings);
    // The manager gets its client and records through lambdas, because the client is still null
    // here and Serve swaps it later.
    manager = std::make_unique<LiveOpsManager>([this] { return client.get(); },
                                               [this] { return session->manager.get(); });
    SetLevel(1, 0);
  }
  // The two remote switches live outside the fixture, so a value left on would carry over into the
  // next test. The manager goes first because its lambdas reach into the client and the session.
  void TearDown() override {
    RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate = false;
    RemoteConfigOrDefaults<ABTestingSkillTreeImprovement>().EnableLimitedRewards = false;
    manager.reset();
    client.reset();
    session.reset();
    EngineTest::TearDown();
  }
  // Serves a document as the only one and returns its first active feature; at(0) throws if
  // nothing in it is active. The refresh comes last, so that the manager works from the new
  // client.
  IFeature& Serve(const std::string& document) {
    std::string error;
    auto config = FeaturesConfig::Read(document, &error);
    EXPECT_TRUE(config) << error;
    client = std::make_unique<FeatureClient>();
    client->Process(std::move(*config), "x");
    manager->Refresh();
    return *client->GetActiveFeatures().at(0);
  }
  // Chapters count from 1 here and from 0 in the records: chapter 2 is stored as SceneOn 1.
  void SetLevel(int32_t chapter, int32_t level) {
    session->manager->GetData<GameParams>()->SceneOn = chapter - 1;
    session->manager->GetData<GameVariables>()->Level = level;
  }

  std::unique_ptr<store_testing::StoreSession> session;
  std::unique_ptr<FeatureClient> client;
  std::unique_ptr<LiveOpsManager> manager;
};

TEST_F(ChainedOfferUtilityTest, TheABTagShowsTheOfferOnlyToItsSideOfTheUpgradeSwitch) {
  struct Case {
    const char* tags;
    bool withUpgrade, withoutUpgrade;
  };
  // A tag counts when it splits at the underscore into exactly two parts. "AB:Upgrade_true" then
  // has to match the switch, while a two-part tag with another name, such as "AB:Shop_true", hides
  // the offer on both sides.
  const Case cases[] = {
      {"", true, true},
      {R"("AB:Upgrade_true")", true, false},
      {R"("AB:Upgrade_false")", false, true},
      {R"("AB:Upgrade_yes")", false, true},  // anything but "true" reads as false
      {R"("AB:Upgrade")", true, true},       // not two parts: passes
      {R"("AB:Upgrade_true_x")", true, true},
      {R"("AB:Shop_true")", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tags);
    IFeature& feature = Serve(Chain(c.tags));
    // The switch is read at each check, so one served feature can be tested on both sides without
    // serving it again.
    RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate = true;
    EXPECT_EQ(ChainedOfferUtility::CheckAB(feature), c.withUpgrade);
    EXPECT_EQ(ChainedOfferUtility::ShouldShowButton(feature, *manager), c.withUpgrade);
    RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate = false;
    EXPECT_EQ(ChainedOfferUtility::CheckAB(feature), c.withoutUpgrade);
  }
}

TEST_F(ChainedOfferUtilityTest, TheChapterGateOpensAtItsLevelAndStaysOpenInLaterChapters) {
  // The tag means chapter 2 from level 5 on. The level matters in chapter 2 alone: level 99 of
  // chapter 1 is too early, and level 0 of chapter 3 is already past the gate.
  IFeature& feature = Serve(Chain(R"("AppearAt:2|5")"));
  struct Case {
    int32_t chapter, level;
    bool shown;
  };
  for (const Case c : {Case{1, 99, false}, Case{2, 4, false}, Case{2, 5, true}, Case{3, 0, true}}) {
    SCOPED_TRACE(testing::Message() << "chapter " << c.chapter << " level " << c.level);
    SetLevel(c.chapter, c.level);
    EXPECT_EQ(ChainedOfferUtility::CheckChapterAndLevel(feature, session->manager.get()), c.shown);
  }
  EXPECT_FALSE(ChainedOfferUtility::CheckChapterAndLevel(feature, nullptr)) << "no records: nothing shows";
}

TEST_F(ChainedOfferUtilityTest, ACompletedOfferOrOneTheGameCannotSellHasNoButton) {
  IFeature& chain = Serve(Chain(""));
  EXPECT_TRUE(ChainedOfferUtility::ShouldShowButton(chain, *manager));
  // Index 2 is one past the last of the two steps, the state of a chain whose steps are all taken.
  ASSERT_TRUE(manager->UpdateOfferSave(*manager->DefinitionOf(chain), ChainedOfferSave{true, 2, std::nullopt}));
  EXPECT_FALSE(ChainedOfferUtility::ShouldShowButton(chain, *manager)) << "completed";
  auto& offers = session->manager->GetData<LiveOpsSave>()->Offers;
  // The "$type" belongs to another kind of state, so this entry cannot be read as a chained
  // offer's. The offer is then hidden instead of starting again from its first step.
  offers[manager->DefinitionOf(chain)->DictionaryID()] = engine::json::Json::parse(R"({"$type": "OfferSave"})");
  EXPECT_FALSE(ChainedOfferUtility::ShouldShowButton(chain, *manager)) << "a state that does not read";
  // The button's return shows that the stored state alone had hidden it. The chains served below
  // share this id and end date, so a leftover state would hide them too and mask the reason each
  // case is after.
  offers.clear();
  EXPECT_TRUE(ChainedOfferUtility::ShouldShowButton(chain, *manager));

  EXPECT_FALSE(ChainedOfferUtility::ShouldShowButton(Serve(Chain("", "Crowns")), *manager))
      << "a step granting an item the game does not know is not sold";
  // Ties the refusal to the unknown item name, since a missing button alone could have another
  // cause.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Crowns\", which the game cannot grant"));
  EXPECT_FALSE(ChainedOfferUtility::ShouldShowButton(Serve(Chain("", "Diamonds", "3PO")), *manager))
      << "the game shows chained offers only";
  EXPECT_TRUE(ChainedOfferUtility::ShouldShowButton(Serve(Chain("", "DummyRare")), *manager))
      << "a placeholder gear is the game's dummy gear";
}

TEST_F(ChainedOfferUtilityTest, UnderTheLimitedRewardsTestAStepSellsWithoutGreenCoins) {
  auto& chain = dynamic_cast<NPO&>(Serve(Chain("", "Diamonds")));
  // Collects the item names that the steps' transactions would grant. The switch is set before the
  // transactions are built, because the rewards are filtered while building. Both steps pass index
  // 0, as only the names are compared.
  auto items = [&](bool limited) {
    RemoteConfigOrDefaults<ABTestingSkillTreeImprovement>().EnableLimitedRewards = limited;
    std::vector<std::string> names;
    for (const auto& step : chain.Features) {
      const auto transaction = ChainedOfferUtility::ToITransaction(*step, "chain|1", 0, 2, nullptr);
      for (const PendingStepReward& reward : transaction->Step().Rewards) names.push_back(reward.Item);
    }
    return names;
  };
  EXPECT_EQ(items(false), (std::vector<std::string>{"GreenCoins", "Diamonds"}));
  // The free step grants nothing but GreenCoins, so under the test it contributes no reward at
  // all.
  EXPECT_EQ(items(true), (std::vector<std::string>{"Diamonds"}));
}

TEST(ChainedOfferRoundedDisplayTest, LargeAmountsShowTheirHundredsThenTheNumberFormat) {
  // Below 1000 the amount is exact and has no plus. From there it is cut down to its hundreds:
  // 1099 gives 1000, and 12345 gives 12300, shown as 12.3K+. The K form starts above 10000, so
  // 10099 still reads 10000+ while 10100 reads 10.1K+.
  const std::pair<int32_t, const char*> cases[] = {{0, "0"},           {999, "999"},       {1000, "1000+"},
                                                    {1099, "1000+"},     {1500, "1500+"},    {10000, "10000+"},
                                                    {10099, "10000+"},   {10100, "10.1K+"},  {12345, "12.3K+"}};
  for (const auto& [amount, text] : cases) EXPECT_EQ(ChainedOfferUtility::ToRoundedDisplay(amount), text) << amount;
}

TEST_F(ChainedOfferUtilityTest, TheStepsRewardsOfOneItemMergeInTheOrderTheyFirstAppear) {
  IFeature& chain = Serve(R"({"items": [{"id": "g", "name": "GreenCoins"}, {"id": "d", "name": "Diamonds"}],
    "offers": [{"type": "NPO", "id": "chain", "triggers": ["t"], "isChained": true,
     "offerConditions": {"startDate": "2026-01-01T00:00:00Z", "endDate": "2026-12-31T00:00:00Z"},
     "Features": [
      {"type": "1PO", "id": "s1", "price": {"type": "FREE"}, "reward": {"items": [{"itemId": "g", "quantity": 1000}]}},
      {"type": "1PO", "id": "s2", "price": {"type": "FREE"}, "reward": {"items": [{"itemId": "d", "quantity": 7},
                                                                               {"itemId": "g", "quantity": 500}]}}]}]})");
  std::vector<LiveOpsReward> rewards;
  for (const auto& step : ChainedOfferUtility::AsChainedOffer(chain)->Features) {
    std::vector<LiveOpsReward> ofStep = ChainedOfferUtility::ToLiveOpsRewards(*step, *session->items);
    rewards.insert(rewards.end(), ofStep.begin(), ofStep.end());
  }
  // One reward from the first step and two from the second: nothing is merged until SquashRewards
  // runs.
  ASSERT_EQ(rewards.size(), 3u);
  const std::vector<LiveOpsReward> squashed = ChainedOfferUtility::SquashRewards(rewards);
  ASSERT_EQ(squashed.size(), 2u);
  // Compares addresses: a reward points at the service's own item and does not hold a copy. The
  // GreenCoins come first with 1000 + 500, although their second part follows the Diamonds.
  EXPECT_EQ(squashed[0].Reward, &session->items->Get(ItemNames::GreenCoins));
  EXPECT_EQ(squashed[0].Amount, 1500);
  EXPECT_EQ(squashed[1].Reward, &session->items->Get(ItemNames::Diamonds));
  EXPECT_EQ(squashed[1].Amount, 7);
}

// A catalogue whose items carry rarities (GoldCoins none), for the shop's preview.
constexpr const char* kRarityCatalogue = R"({
  "Rarities": [{"Id": "common"}, {"Id": "uncommon"}, {"Id": "rare"}, {"Id": "epic"}, {"Id": "legendary"}],
  "Items": [
    {"$type": "CurrencySO", "Id": "BlueCoins", "Rarity": "common"},
    {"$type": "CurrencySO", "Id": "GreenCoins", "Rarity": "uncommon"},
    {"$type": "CurrencySO", "Id": "FreeChest", "Rarity": "rare"},
    {"$type": "CurrencySO", "Id": "SkipTicket", "Rarity": "rare"},
    {"$type": "CurrencySO", "Id": "Diamonds", "Rarity": "epic"},
    {"$type": "CurrencySO", "Id": "PaidChest", "Rarity": "legendary"},
    {"$type": "CurrencySO", "Id": "GoldCoins"}]})";

// A chain of free steps, each granting its (item name, quantity) pairs.
std::string ChainOf(const std::vector<std::vector<std::pair<std::string, int>>>& steps) {
  std::string items, features;
  // Names already declared. An item granted by several steps must be listed once in the document,
  // while each grant still adds its own reward entry.
  std::vector<std::string> named;
  for (size_t i = 0; i < steps.size(); ++i) {
    std::string rewards;
    for (const auto& [name, quantity] : steps[i]) {
      if (std::find(named.begin(), named.end(), name) == named.end()) {
        items += std::string(named.empty() ? "" : ",") + R"({"id": ")" + name + R"(", "name": ")" + name + R"("})";
        named.push_back(name);
      }
      rewards += std::string(rewards.empty() ? "" : ",") + R"({"itemId": ")" + name +
                 R"(", "quantity": )" + std::to_string(quantity) + "}";
    }
    features += std::string(i ? "," : "") + R"({"type": "1PO", "id": "s)" + std::to_string(i) +
                R"(", "price": {"type": "FREE"}, "reward": {"items": [)" + rewards + "]}}";
  }
  return R"({"items": [)" + items + R"(], "offers": [{"type": "NPO", "id": "chain", "triggers": ["t"],
    "isChained": true, "offerConditions": {"startDate": "2026-01-01T00:00:00Z", "endDate": "2026-12-31T00:00:00Z"},
    "Features": [)" + features + "]}]}";
}

TEST_F(ChainedOfferUtilityTest, TheShopPreviewShowsTheRarestOfTheChainsMergedRewardsFirstAndAtMostFive) {
  // Comes before the catalogue is read, whose items name their type in "$type".
  ItemCatalogueSetup::Register();
  // A separate service from the session's, so that the rarities come from the catalogue above.
  ItemService items(ItemServiceSO::FromText(kRarityCatalogue));
  (void)items.InitializeAsync(nullptr);
  using Rewards = std::vector<std::pair<std::string, int>>;
  struct Case {
    const char* what;
    std::vector<Rewards> steps;
    Rewards shown;
  };
  // In the first case the common BlueCoins and the GoldCoins without a rarity fall outside the
  // five, and SkipTicket precedes FreeChest because its step comes earlier. In the last case seven
  // entries merge into five rewards. Cutting to five before merging would lose the BlueCoins,
  // whose amounts 1 and 2 must show as 3.
  const Case cases[] = {
      {"seven items over five steps: the five rarest, one rarity in the order of first appearance",
       {{{"BlueCoins", 500}}, {{"SkipTicket", 1}, {"GoldCoins", 3}}, {{"GreenCoins", 200}}, {{"FreeChest", 2}},
        {{"Diamonds", 50}, {"PaidChest", 1}}},
       {{"PaidChest", 1}, {"Diamonds", 50}, {"SkipTicket", 1}, {"FreeChest", 2}, {"GreenCoins", 200}}},
      {"one item in two steps is one reward of both amounts",
       {{{"Diamonds", 1000}}, {{"GreenCoins", 5}}, {{"Diamonds", 500}}},
       {{"Diamonds", 1500}, {"GreenCoins", 5}}},
      {"an item without a rarity comes after every rarity",
       {{{"GoldCoins", 9}, {"BlueCoins", 1}}},
       {{"BlueCoins", 1}, {"GoldCoins", 9}}},
      {"merged rewards count once toward the five",
       {{{"BlueCoins", 1}, {"BlueCoins", 2}}, {{"GreenCoins", 1}}, {{"GreenCoins", 1}}, {{"FreeChest", 1}},
        {{"Diamonds", 1}}, {{"PaidChest", 1}}},
       {{"PaidChest", 1}, {"Diamonds", 1}, {"FreeChest", 1}, {"GreenCoins", 2}, {"BlueCoins", 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const NPO* chain = ChainedOfferUtility::AsChainedOffer(Serve(ChainOf(c.steps)));
    ASSERT_NE(chain, nullptr);
    Rewards shown;
    // Item ids are turned back into names, so that a mismatch prints readable pairs in the order
    // shown.
    for (const LiveOpsReward& reward : ChainedOfferUtility::ShopPreview(*chain, items, 5))
      shown.emplace_back(engine::json::EnumToString(reward.Reward->Id), static_cast<int>(reward.Amount));
    EXPECT_EQ(shown, c.shown);
  }
}

}  // namespace
