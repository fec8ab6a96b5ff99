// Campaigns: which features they accept, their shared rest after a purchase,
// the chained offers in progress they keep in their cache file across
// documents and restarts, and that file's name.
#include "game/liveops/features/Campaign.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/File.h"
#include "engine/io/Preferences.h"
#include "game/liveops/features/FeatureClient.h"
#include "game/liveops/features/FeatureStatus.h"
#include "game/liveops/sdk/TimeProvider.h"
#include "support/EngineTest.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

// The tests move now by hand to pass hours or days. The provider is shared with the live-ops
// clock, so a change counts from the next time it is asked, for clients already running too.
class MovableProvider : public IDateTimeProvider {
 public:
  DateTime now{2026, 3, 2, 10, 0, 0, DateTimeKind::Utc};
  DateTime Now() const override { return now; }
  DateTime Today() const override { return now.Date(); }
};

// The id doubles as the name. An empty campaign makes an offer that belongs to none, and
// conditions is pasted in as raw JSON, so it has to be a complete object.
std::string Offer(const std::string& id, const std::string& campaign, const std::string& conditions = "{}") {
  return R"({"type": "1PO", "id": ")" + id + R"(", "name": ")" + id + R"(", "campaign": ")" + campaign +
         R"(", "triggers": ["open"], "offerConditions": )" + conditions +
         R"(, "price": {"type": "FREE"}, "reward": {"items": [{"itemId": "gems", "quantity": 10}]}})";
}

// A chain of two free steps, open on every day and at nearly every hour from January 2026, so that
// only the end date decides whether its window is over. The steps are written without ids.
std::string Chain(const std::string& id, const std::string& campaign, const std::string& end = "2031-01-01T00:00:00Z") {
  return R"({"type": "NPO", "id": ")" + id + R"(", "name": ")" + id + R"(", "campaign": ")" + campaign +
         R"(", "isChained": true, "triggers": ["event_button"], "offerConditions": {"startDate": "2026-01-01T00:00:00Z",
         "endDate": ")" + end + R"(", "activeTime": {"type": "Absolute", "from": "00:00", "to": "23:59"},
         "day": [0, 1, 2, 3, 4, 5, 6]}, "Features": [
         {"type": "1PO", "title": "s", "price": {"type": "FREE"}, "reward": {"items": [{"itemId": "gems", "quantity": 1}]}},
         {"type": "1PO", "title": "s", "price": {"type": "FREE"}, "reward": {"items": [{"itemId": "gems", "quantity": 2}]}}]})";
}

class CampaignTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::create_directories(DataFolder());
    // The fixture keeps its own pointer to the provider, through which the tests change the time
    // after it has been handed over.
    TimeProvider::SetCurrent(clockOfLiveOps);
  }
  // A new client processing a document of these records and campaigns, as a new start would.
  FeatureClient& Start(const std::vector<std::string>& records, const std::string& campaigns) {
    // Records keep their order, which matters because a campaign takes its kind from the first
    // feature offered to it.
    std::string offers;
    for (const auto& record : records) offers += (offers.empty() ? "" : ",") + record;
    const std::string text = R"({"items": [{"id": "gems", "name": "Gems"}], "campaigns": [)" + campaigns +
                             R"(], "offers": [)" + offers + "]}";
    std::string error;
    auto config = FeaturesConfig::Read(text, &error);
    EXPECT_TRUE(config) << error;
    // The old client is destroyed before the new one is built, so the two do not exist side by
    // side. What carries over is what was stored, such as the campaigns' cache files. References
    // and feature pointers from the earlier client are invalid from here on.
    client.reset();
    client = std::make_unique<FeatureClient>();
    // The text goes along with the parsed document. When it did not parse, the client stays
    // without one and the expectation above has already failed the test.
    if (config) client->Process(std::move(*config), text);
    return *client;
  }
  std::vector<std::string> ActiveIds() const {
    std::vector<std::string> ids;
    for (IFeature* f : client->GetActiveFeatures()) ids.push_back(f->id);
    return ids;
  }
  // Returns null for a feature that is not active. Most tests use the result directly, so ask only
  // for ids that must be active at that point.
  IFeature* Active(const std::string& id) const {
    for (IFeature* f : client->GetActiveFeatures())
      if (f->id == id) return f;
    return nullptr;
  }
  // A file that is not there reads as empty text, so a search in it finds nothing instead of
  // failing.
  static std::string CacheText(const std::string& name) {
    return engine::File::ReadAllText(engine::File::Combine(DataFolder(), CampaignProgression::CacheFileName(name)))
        .value_or("");
  }

  std::shared_ptr<MovableProvider> clockOfLiveOps = std::make_shared<MovableProvider>();
  std::unique_ptr<FeatureClient> client;
};

TEST_F(CampaignTest, ACampaignAcceptsListedFeaturesOfTheKindOfTheFirstOneOffered) {
  // Traced in order: unlisted is refused but sets the kind, a fits, chain is refused for its kind
  // though it is listed, and b fits. The second campaign has no name and is not created, so lost
  // finds no autumn and is not active either.
  Start({Offer("unlisted", "spring"), Offer("a", "spring"), Chain("chain", "spring"), Offer("b", "spring"),
         Offer("lost", "autumn")},
        R"({"id": "c1", "name": "spring", "offerIds": ["a", "chain", "b"]}, {"id": "c2", "offerIds": ["lost"]})");
  EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Active("a")->campaignId, "c1");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Trying to add feature unlisted to a campaign that does not have this feature"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "All features in a campaign should be of the same type. For campaign spring it should be Offer"))
      << "the refused first feature fixed the kind";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Trying to add a feature NPO incompatible with campaign spring"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OrvaneLive: Campaign name is null or empty"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "OrvaneLive: Campaign autumn not found for feature lost"));
  ASSERT_EQ(client->GetCampaigns().size(), 1u);
  EXPECT_EQ(client->GetCampaigns()[0]->AcceptedFeatures().size(), 2u);
}

// A purchase of one feature rests the whole campaign for that feature's cool-down, across a restart.
TEST_F(CampaignTest, APurchaseRestsEveryFeatureOfTheCampaignForItsCooldownAlsoAfterARestart) {
  // Only a has a cool-down. The offer b has none of its own, so its silence later can come only
  // from the campaign, and free shows that triggers still work.
  const std::vector<std::string> records = {Offer("a", "spring", R"({"cooldownAfterPurchaseInHours": 12})"),
                                            Offer("b", "spring"), Offer("free", "")};
  const std::string campaign = R"({"id": "c1", "name": "spring", "offerIds": ["a", "b"]})";
  Start(records, campaign);
  // The purchase status alone writes the cache file: it stores the start of the rest, 10:00, and
  // its length, taken from the feature that was bought.
  Active("a")->SetStatus(FeatureStatus::PurchaseRewarded);
  EXPECT_NE(CacheText("spring").find(R"("cooldownStartDate":"2026-03-02T10:00:00Z")"), std::string::npos)
      << "a whole second is written without a fraction: " << CacheText("spring");

  clockOfLiveOps->now = clockOfLiveOps->now.AddHours(5);
  // Saving and reloading takes the preferences through their stored form, as a real restart would.
  ASSERT_TRUE(engine::Preferences::Save());
  engine::Preferences::Reload();
  Start(records, campaign);
  client->Trigger("open");
  EXPECT_EQ(Active("a")->Status(), FeatureStatus::Idle);
  EXPECT_EQ(Active("b")->Status(), FeatureStatus::Idle) << "silenced with its campaign";
  EXPECT_EQ(Active("free")->Status(), FeatureStatus::Triggered) << "a feature of no campaign is not";
  Campaign& spring = *client->GetCampaign("spring");
  // CanUse also sets errorMessage, so it has to be called before the message is read. Five of the
  // twelve hours have passed.
  EXPECT_FALSE(spring.CanUse());
  EXPECT_EQ(spring.errorMessage, "Still in cooldown: 5.000/12 hours");
  EXPECT_EQ(spring.GetCachedData().cooldownDuration, 12);

  // 5 + 7 makes exactly 12 hours, and the rest is over at that moment, not only after it. The
  // message is cleared with it.
  clockOfLiveOps->now = clockOfLiveOps->now.AddHours(7);
  EXPECT_TRUE(spring.CanUse());
  EXPECT_EQ(spring.errorMessage, "");

  // Going back to 11 of 12 hours puts the campaign at rest again, so the next answer can be true
  // only because of the reset.
  clockOfLiveOps->now = clockOfLiveOps->now.AddHours(-1);
  client->ResetCampaigns();
  EXPECT_TRUE(spring.CanUse()) << "a reset ends the rest at once";
  EXPECT_FALSE(std::filesystem::exists(engine::File::Combine(DataFolder(), CampaignProgression::CacheFileName("spring"))));
}

TEST_F(CampaignTest, ACampaignsPurchaseLimitCountsThePurchasesOfAllItsFeatures) {
  Start({Offer("a", "spring"), Offer("b", "spring")},
        R"({"id": "c1", "name": "spring", "offerIds": ["a", "b"], "campaignConditions": {"purchaseLimit": 2}})");
  Campaign& spring = *client->GetCampaign("spring");
  // Each offer is bought once. Counted per feature, neither would reach the limit of 2, but
  // together they do, and the campaign closes with the second purchase.
  Active("a")->SetStatus(FeatureStatus::PurchaseRewarded);
  EXPECT_TRUE(spring.CanUse());
  Active("b")->SetStatus(FeatureStatus::PurchaseRewarded);
  EXPECT_FALSE(spring.CanUse());
  EXPECT_EQ(spring.errorMessage, "Purchase limit reached");
}

// A chain whose first step was bought is offered again as it was started, in
// place of the document's chain of that kind, until it is completed.
TEST_F(CampaignTest, AChainInProgressStandsInForTheNextDocumentsChainUntilItIsCompleted) {
  const std::string campaign = R"({"id": "c1", "name": "spring", "offerIds": ["chain_a", "chain_b"]})";
  Start({Chain("chain_a", "spring")}, campaign);
  // Buying the first step is what makes a chain count as in progress and puts it into the
  // campaign's cache file.
  Active("chain_a")->SetStatus(FeatureSetStatus::SubFeaturePurchaseSuccess);
  const std::string cached = CacheText("spring");
  EXPECT_NE(cached.find(R"("featuresId":["chain_a"])"), std::string::npos) << cached;
  // Going through Idle makes the next success a change of status again, so the chain is offered to
  // the cache a second time. The file must come out the same to the letter.
  Active("chain_a")->SetStatus(FeatureStatus::Idle);
  Active("chain_a")->SetStatus(FeatureSetStatus::SubFeaturePurchaseSuccess);
  EXPECT_EQ(CacheText("spring"), cached) << "the same record is kept once";

  // This document no longer contains chain_a, so it can only be built from the cache. It takes the
  // place of chain_b and comes after the document's other offer.
  Start({Chain("chain_b", "spring"), Offer("other", "")}, campaign);
  EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"other", "chain_a"})) << "the cached chain is built, the new one dropped";
  // The list holds feature interfaces, and the steps are reached through the chain's own type.
  auto* chain = dynamic_cast<NPO*>(Active("chain_a"));
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->Features.size(), 2u);
  // The second step has an id although the record gives it none, so the rebuilt chain must number
  // its steps too.
  EXPECT_EQ(chain->Features[1]->id, "s1");
  EXPECT_EQ(chain->campaignId, "c1");

  // Completion removes the chain from the file at once, so the next start finds nothing to put in
  // front of chain_b.
  chain->SetStatus(NPOStatus::NPOCompleted);
  EXPECT_EQ(CacheText("spring").find("chain_a"), std::string::npos);
  Start({Chain("chain_b", "spring")}, campaign);
  EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"chain_b"})) << "completed: the document's chain is offered again";
}

TEST_F(CampaignTest, ACachedChainWhoseWindowHasEndedIsDropped) {
  const std::string campaign = R"({"id": "c1", "name": "spring", "offerIds": ["chain_a", "chain_b"]})";
  Start({Chain("chain_a", "spring", "2026-03-05T00:00:00Z")}, campaign);
  Active("chain_a")->SetStatus(FeatureSetStatus::SubFeaturePurchaseSuccess);

  // The clock stands exactly on the end date, and the window already counts as ended then.
  clockOfLiveOps->now = DateTime(2026, 3, 5, 0, 0, 0, DateTimeKind::Utc);
  Start({Chain("chain_b", "spring")}, campaign);
  EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"chain_b"}));
  // The ended chain is removed from the file as well, not just passed over.
  EXPECT_EQ(CacheText("spring").find("chain_a"), std::string::npos);
}

TEST_F(CampaignTest, ACacheFileThatDoesNotReadGivesAnEmptyCampaign) {
  // Written before the client starts, since the cache is read while the document is processed. The
  // text is valid JSON, but its feature record cannot be read as one.
  ASSERT_TRUE(engine::File::WriteAllText(
      engine::File::Combine(DataFolder(), CampaignProgression::CacheFileName("spring")), R"({"features": [{"id": 1}]})"));
  Start({Offer("a", "spring")}, R"({"id": "c1", "name": "spring", "offerIds": ["a"]})");
  EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "does not read"));
  // The damage costs only the stored progress: the campaign exists, accepts its offer and starts
  // from empty data.
  EXPECT_TRUE(client->GetCampaign("spring")->GetCachedData().features.empty());
}

TEST_F(CampaignTest, ACampaignNameNeverTakesItsCacheFileOutOfTheDataFolder) {
  // Here kept means that the name goes into the file name unchanged. The last two rows mark the
  // length limit: 64 characters are kept and 65 are not. Separators, dots and an empty name also
  // lead to another file name.
  const struct {
    const char* name;
    bool kept;
  } cases[] = {{"spring_2026-A", true}, {"../../x", false}, {"a/b", false}, {"", false},
               {"0123456789012345678901234567890123456789012345678901234567890123", true},
               {"01234567890123456789012345678901234567890123456789012345678901234", false}};
  for (const auto& c : cases) {
    const std::string file = CampaignProgression::CacheFileName(c.name);
    EXPECT_EQ(file.find('/'), std::string::npos) << c.name;
    EXPECT_EQ(file.find(".."), std::string::npos) << c.name;
    // Compared in both directions, so a name that may stay must not be altered and one that may
    // not must be.
    EXPECT_EQ(file == "orvanelive_campaigns_cache_" + std::string(c.name) + ".json", c.kept) << c.name;
  }

  // The same rule through a whole purchase: the campaign still works under its odd name, and
  // CacheText finds the file because reading and writing derive its name in the same way.
  Start({Offer("a", "../x", R"({"cooldownAfterPurchaseInHours": 1})")},
        R"({"id": "c1", "name": "../x", "offerIds": ["a"]})");
  Active("a")->SetStatus(FeatureStatus::PurchaseRewarded);
  EXPECT_NE(CacheText("../x").find(R"("cooldownDuration":1)"), std::string::npos) << "written inside the data folder";
  // This is where a file would land if the name were joined to the folder as it is.
  EXPECT_FALSE(std::filesystem::exists(DataFolder() + "/../x.json"));
}

}  // namespace
