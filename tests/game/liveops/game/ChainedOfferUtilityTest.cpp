// The gates of a chained offer's button: the A/B tag, the chapter and level,
// completion, and steps the game cannot sell.
#include "game/liveops/game/ChainedOfferUtility.h"

#include <gtest/gtest.h>

#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CollectionRecords.h"
#include "game/data/records/EconomyRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/liveops/features/FeatureClient.h"
#include "game/liveops/game/LiveOpsManager.h"
#include "game/liveops/sdk/TimeProvider.h"
#include "harness/StoreSession.h"
#include "support/EngineTest.h"

namespace {

class FixedClock : public IDateTimeProvider {
 public:
  engine::DateTime Now() const override { return {2026, 6, 1, 10, 0, 0}; }
  engine::DateTime Today() const override { return {2026, 6, 1}; }
};

// A badged two-step chain: a free step, then `paidItem` for the store product.
std::string Chain(const std::string& tags, const std::string& paidItem = "Diamonds", const std::string& type = "NPO") {
  return R"({"items": [{"id": "d", "name": ")" + paidItem + R"("}, {"id": "g", "name": "GreenCoins"}], "offers": [
    {"type": ")" + type + R"(", "id": "chain", "triggers": ["t"], "isChained": true, "displayMenuBadge": true,
     "offerConditions": {"startDate": "2026-01-01T00:00:00Z", "endDate": "2026-12-31T00:00:00Z", "tags": [)" +
         tags + R"(]},
     "Features": [
      {"type": "1PO", "id": "s1", "price": {"type": "FREE"}, "reward": {"items": [{"itemId": "g", "quantity": 5}]}},
      {"type": "1PO", "id": "s2", "price": {"type": "IAP", "productId": "p"},
       "reward": {"items": [{"itemId": "d", "quantity": 9}]}}]}]})";
}

class ChainedOfferUtilityTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    StartPlayer();
    TimeProvider::SetCurrent(std::make_shared<FixedClock>());
    engine::Store::Settings settings;
    settings.initFrames = 0;
    session = std::make_unique<store_testing::StoreSession>(DataFolder(), settings);
    manager = std::make_unique<LiveOpsManager>([this] { return client.get(); },
                                               [this] { return session->manager.get(); });
    SetLevel(1, 0);
  }
  void TearDown() override {
    RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate = false;
    manager.reset();
    client.reset();
    session.reset();
    EngineTest::TearDown();
  }
  IFeature& Serve(const std::string& document) {
    std::string error;
    auto config = FeaturesConfig::Read(document, &error);
    EXPECT_TRUE(config) << error;
    client = std::make_unique<FeatureClient>();
    client->Process(std::move(*config), "x");
    manager->Refresh();
    return *client->GetActiveFeatures().at(0);
  }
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
    RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate = true;
    EXPECT_EQ(ChainedOfferUtility::CheckAB(feature), c.withUpgrade);
    EXPECT_EQ(ChainedOfferUtility::ShouldShowButton(feature, *manager), c.withUpgrade);
    RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate = false;
    EXPECT_EQ(ChainedOfferUtility::CheckAB(feature), c.withoutUpgrade);
  }
}

TEST_F(ChainedOfferUtilityTest, TheChapterGateOpensAtItsLevelAndStaysOpenInLaterChapters) {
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
  ASSERT_TRUE(manager->UpdateOfferSave(*manager->DefinitionOf(chain), ChainedOfferSave{true, 2, std::nullopt}));
  EXPECT_FALSE(ChainedOfferUtility::ShouldShowButton(chain, *manager)) << "completed";
  session->manager->GetData<LiveOpsSave>()->Offers.clear();

  EXPECT_FALSE(ChainedOfferUtility::ShouldShowButton(Serve(Chain("", "Crowns")), *manager))
      << "a step granting an item the game does not know is not sold";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Crowns\", which the game cannot grant"));
  EXPECT_FALSE(ChainedOfferUtility::ShouldShowButton(Serve(Chain("", "Diamonds", "3PO")), *manager))
      << "the game shows chained offers only";
  EXPECT_TRUE(ChainedOfferUtility::ShouldShowButton(Serve(Chain("", "DummyRare")), *manager))
      << "a placeholder gear is the game's dummy gear";
}

}  // namespace
