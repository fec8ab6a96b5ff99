// The game's offers over the feature client: one key per offer across
// refreshes and restarts, progress kept when an offer leaves the
// configuration and removed once its end has passed, and the appearance gate.
#include "game/liveops/game/LiveOpsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "engine/io/Resources.h"
#include "game/data/records/EconomyRecords.h"
#include "game/liveops/features/FeatureClient.h"
#include "game/liveops/sdk/TimeProvider.h"
#include "harness/StoreSession.h"
#include "support/EngineTest.h"

namespace {

using store_testing::StoreSession;

// Time stands still until a test assigns now, and Today follows from it. The starting moment lies
// inside the window that Chain writes, so the offers served are current.
class FixedClock : public IDateTimeProvider {
 public:
  engine::DateTime now{2026, 6, 1, 10, 0, 0};
  engine::DateTime Now() const override { return now; }
  engine::DateTime Today() const override { return now.Date(); }
};

// The end of the window: 2026-12-31T12:00:00.5, so 639343152000000000 in whole seconds.
constexpr const char* kChainKey = "chain|639343152000000000";

// Builds one chained offer with a single free step as JSON text. The tags are pasted into the list
// as they are, so callers pass them with their quotes, and an empty text gives an empty list.
// Without the window both dates are left out, which leaves the offer with no end to make a key
// from.
std::string Chain(const std::string& id, const std::string& tags, bool window = true) {
  const std::string conditions = window ? R"("startDate": "2026-01-01T00:00:00Z", "endDate": "2026-12-31T12:00:00.5Z", )"
                                        : "";
  return R"({"type": "NPO", "id": ")" + id + R"(", "triggers": ["t"], "isChained": true,
    "offerConditions": {)" + conditions + R"("tags": [)" + tags + R"(]}, "Features": [
    {"type": "1PO", "id": ")" + id + R"(_1", "price": {"type": "FREE"}, "reward": {"items": [{"itemId": "g", "quantity": 1}]}}]})";
}

// The client stands for the configuration and the session for the player's save, and each can
// outlive the manager. Calling Serve again acts as a reload, calling MakeManager again as a
// restart.
class LiveOpsManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    StartPlayer();
    TimeProvider::SetCurrent(clock);
    engine::Store::Settings settings;
    settings.initFrames = 0;
    session = std::make_unique<StoreSession>(DataFolder(), settings);
  }
  // The manager goes first because its callbacks reach for the client and the session.
  void TearDown() override {
    manager.reset();
    client.reset();
    session.reset();
    EngineTest::TearDown();
  }
  // A new client over these records, as after a start or a reload.
  void Serve(const std::vector<std::string>& records) {
    std::string offers;
    for (const auto& r : records) offers += (offers.empty() ? "" : ",") + r;
    std::string error;
    auto config = FeaturesConfig::Read(R"({"items": [{"id": "g", "name": "Diamonds"}], "offers": [)" + offers + "]}",
                                       &error);
    ASSERT_TRUE(config) << error;
    client = std::make_unique<FeatureClient>();
    client->Process(std::move(*config), "x");
  }
  // The callbacks look up the client and the save manager at each call instead of keeping
  // pointers. Serve can therefore replace the client under a living manager, and a new manager
  // finds the same save.
  void MakeManager() {
    manager = std::make_unique<LiveOpsManager>([this] { return client.get(); },
                                               [this] { return session->manager.get(); });
    updates = manager->OnOffersUpdate.Subscribe([this] { ++updated; });
  }
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& offer : manager->CurrentOffers()) keys.push_back(offer.DictionaryID());
    return keys;
  }
  LiveOpsSave& Save() { return *session->manager->GetData<LiveOpsSave>(); }
  // Writes straight into the save without asking the manager, so a test can store states for
  // offers that are not served. A pending step stands for a purchase not yet granted.
  void StoreStep(const std::string& key, int32_t step, bool pending = false) {
    ChainedOfferSave state;
    state.CurrentStepIndex = step;
    if (pending) state.Pending = PendingStep{"com.brassmoor.chain.s4", step, 5, {{"Diamonds", 80}}};
    state.WriteTo(Save().Offers[key]);
  }

  // The clock is shared with TimeProvider, so a change to now here is what the manager reads next.
  std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>();
  std::unique_ptr<StoreSession> session;
  std::unique_ptr<FeatureClient> client;
  std::unique_ptr<LiveOpsManager> manager;
  engine::Subscription updates;
  int updated = 0;
};

TEST_F(LiveOpsManagerTest, RefreshesAndRestartsKeepOneKeyPerOffer) {
  Serve({Chain("chain", "")});
  MakeManager();
  manager->Refresh();
  EXPECT_EQ(Keys(), std::vector<std::string>{kChainKey});
  EXPECT_EQ(updated, 1);

  // Moving the clock by an uneven amount would change the key if any of it came from the time of
  // the refresh. The key has to rest on the offer's own id and end.
  clock->now = clock->now + engine::TimeSpan::FromMinutes(90) + engine::TimeSpan(1);
  manager->Refresh();
  EXPECT_EQ(updated, 1) << "nothing changed: nothing recomputed";
  // The client is a new object although the text is the same, so the manager recomputes and the
  // count goes to 2.
  Serve({Chain("chain", "")});  // the same document again, as a reload builds it
  manager->Refresh();
  EXPECT_EQ(updated, 2);
  EXPECT_EQ(Keys(), std::vector<std::string>{kChainKey}) << "a later clock reading gives the same key";

  ASSERT_TRUE(manager->UpdateOfferSave(manager->CurrentOffers().front(), ChainedOfferSave{false, 2, std::nullopt}));
  // The session is kept, so the new manager reads the step stored just above. A changed key would
  // show here as a lost index or a second entry.
  MakeManager();  // a restart of the game
  manager->Refresh();
  EXPECT_EQ(Keys(), std::vector<std::string>{kChainKey});
  EXPECT_EQ(manager->GetOfferSave(manager->CurrentOffers().front())->CurrentStepIndex, 2);
  EXPECT_EQ(Save().Offers.size(), 1u) << "no second state";
}

TEST_F(LiveOpsManagerTest, ProgressOutlivesTheOfferInTheConfigurationUntilItsEnd) {
  Serve({Chain("chain", ""), Chain("other", "")});
  MakeManager();
  manager->Refresh();
  StoreStep(kChainKey, 3);
  // The states differ in one respect each: a pending step, an end that falls on the clock's day,
  // and a key with no bar and so no end to read.
  StoreStep("paid|639343152000000000", 4, true);
  StoreStep("edge|639158688000000000", 1);  // ends at 2026-06-01T00:00:00
  Save().Offers["no bar"] = engine::json::Json::parse(R"({"$type": "ChainedOfferSave"})");

  Serve({Chain("other", "")});  // the chain left the configuration (or the document was refused)
  // The clock is ten hours past the end in the edge key, yet that state is still there at the
  // check below: the refresh leaves it for CleanupSave to judge.
  manager->Refresh();
  EXPECT_EQ(Keys(), std::vector<std::string>{"other|639343152000000000"});
  EXPECT_TRUE(Save().Offers.contains(kChainKey)) << "its bought steps are kept";

  // The clock is set back to the exact end of the edge offer. An end counts as passed only when it
  // lies before now.
  clock->now = engine::DateTime(2026, 6, 1, 0, 0, 0);
  manager->CleanupSave();
  EXPECT_TRUE(Save().Offers.contains("edge|639158688000000000")) << "an end equal to now has not passed";

  // This is past both ends. The pending state has the same end as the chain's and survives because
  // of the step still owed; the one without an end is never due.
  clock->now = engine::DateTime(2027, 1, 1);
  manager->CleanupSave();
  EXPECT_FALSE(Save().Offers.contains(kChainKey));
  EXPECT_FALSE(Save().Offers.contains("edge|639158688000000000"));
  EXPECT_TRUE(Save().Offers.contains("paid|639343152000000000")) << "a step still owed is kept";
  EXPECT_TRUE(Save().Offers.contains("no bar"));
}

// The refresh writes the gate into the feature. No tag or an empty value gives 0 and 0, open from
// the start; a value that is not two numbers gives INT32_MAX twice, a level no player reaches, so
// a bad tag hides the offer instead of showing it early. In the second case the unrelated tag is
// skipped and the first of two AppearAt tags counts.
TEST_F(LiveOpsManagerTest, TheAppearanceGateReadsAChapterAndALevelAndHidesWhatDoesNotRead) {
  struct Case {
    const char* tags;
    int32_t chapter;
    int32_t level;
  };
  const Case cases[] = {
      {R"("AppearAt:1|3")", 1, 3},
      {R"("AB:Upgrade_true", "AppearAt:3|12", "AppearAt:9|9")", 3, 12},
      {"", 0, 0},
      {R"("AppearAt:")", 0, 0},
      {R"("AppearAt:2")", INT32_MAX, INT32_MAX},
      {R"("AppearAt:x|3")", INT32_MAX, INT32_MAX},
      {R"("AppearAt:1|3|4")", INT32_MAX, INT32_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tags);
    Serve({Chain("chain", c.tags)});
    MakeManager();
    manager->Refresh();
    IFeature& feature = *client->GetActiveFeatures().at(0);
    EXPECT_EQ(feature.MinChapter, c.chapter);
    EXPECT_EQ(feature.MinLevel, c.level);
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"AppearAt:x|3\", which is not a chapter and a level"));
}

TEST_F(LiveOpsManagerTest, AnOfferWithoutATimeWindowHasNoKeyAndIsNotOffered) {
  Serve({Chain("endless", "", false), Chain("chain", "")});
  MakeManager();
  manager->Refresh();
  EXPECT_EQ(Keys(), std::vector<std::string>{kChainKey});
  // The offer is refused a second time, from a new client, but the same manager does not log it
  // again; the count below covers both refreshes.
  Serve({Chain("endless", "", false)});
  manager->Refresh();
  EXPECT_TRUE(Keys().empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << "logged once";

  Save().Offers[kChainKey] = engine::json::Json::parse(R"({"$type": "OfferSave", "X": 1})");
  // The definition is made by hand from the id and the end, which is enough to give the same key
  // as the served chain.
  const LiveOps::OfferDefinition chain{"chain", engine::DateTime(639343152000000000, engine::DateTimeKind::Utc)};
  EXPECT_FALSE(manager->GetOfferSave(chain)) << "a state of another kind is not a chained offer's";
  EXPECT_FALSE(manager->UpdateOfferSave(chain, ChainedOfferSave{true, 1, std::nullopt}));
  // The refused update must leave the foreign state exactly as it was, with its own fields and
  // type.
  EXPECT_EQ(Save().Offers[kChainKey].dump(), R"({"$type":"OfferSave","X":1})");
}

// The document `make run` serves: every offer in it has its time window, so
// each is offered and none is refused with an error.
TEST_F(LiveOpsManagerTest, EveryOfferOfTheServedSampleIsOfferedWithoutAnError) {
  const std::string text = engine::Resources::ReadText("LiveOps/Served/Offers.json").value_or("");
  auto config = FeaturesConfig::Read(text);
  ASSERT_TRUE(config);
  client = std::make_unique<FeatureClient>();
  // The text is passed along with the parsed configuration, and the test then follows the same
  // path as the small documents above.
  client->Process(std::move(*config), text);
  MakeManager();
  manager->Refresh();
  std::vector<std::string> offered;
  for (const auto& offer : manager->CurrentOffers()) offered.push_back(offer.ID);
  EXPECT_NE(std::find(offered.begin(), offered.end(), "shop_welcome"), offered.end());
  // On failure the first logged error is shown, which tells which offer was refused; the empty
  // case is tested before front() is called.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u)
      << (log.Texts(engine::LogLevel::Error).empty() ? "" : log.Texts(engine::LogLevel::Error).front());
}

}  // namespace
