// The live-ops documents of a start against our game server serving the
// operator's files: the download, else the cache, else the build default,
// and a cache that only a document that reads replaces.
#include "game/liveops/sdk/DocumentChain.h"

#include <filesystem>
#include <fstream>

#include "engine/io/File.h"
#include "engine/io/Resources.h"
#include "engine/loop/Application.h"
#include "engine/platform/PublisherSdk.h"
#include "game/liveops/features/FeatureClient.h"
#include "game/liveops/sdk/LiveOpsSettings.h"
#include "game/liveops/sdk/OffersSource.h"
#include "game/liveops/sdk/ShopManager.h"
#include "game/liveops/sdk/TimeProvider.h"
#include "game/sdk/SessionContext.h"
#include "gameserver/support/TestServer.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

// Each test plays one or more starts of the game against a local server and checks which document
// was chosen, what the cache file then holds, and what was logged and sent to analytics. A source
// or shop first puts its build default into the cache if no file is there. Loading then asks the
// service and falls back to the cache, then to the default. The order of steps matters: cache
// files are written before the source is constructed, and the service address is set before the
// load. ManualProvider ties live-ops time to the engine's clock.
class ManualProvider : public IDateTimeProvider {
 public:
  engine::DateTime Now() const override { return engine::DateTime::UtcNow(); }
  engine::DateTime Today() const override { return Now().Date(); }
};

std::string Shipped(const char* path) { return engine::Resources::ReadText(path).value(); }
// The id "cached" differs from those of the served and shipped documents, so the first offer's id
// tells which document was used.
const std::string kCached = R"({"offers":[{"type":"1PO","id":"cached"}]})";

class DocumentChainTest : public testing_support::EngineTest {
 protected:
  // The shops folder and offersFile come before the server, whose settings callback uses both.
  // UseService comes last, because the port is known once the server runs.
  void SetUp() override {
    EngineTest::SetUp();
    fs::create_directories(DataFolder() + "/shops");
    engine::Application::SetIdentifier("com.brassmoor.game");
    offersFile = DataFolder() + "/offers.json";
    server = std::make_unique<gameserver::testing::TestServer>(gameserver::testing::Backend::Sqlite,
                                                               [&](gameserver::Settings& s) {
                                                                 s.liveopsOffersFile = offersFile;
                                                                 s.liveopsShopsFolder = DataFolder() + "/shops";
                                                               });
    TimeProvider::SetCurrent(std::make_shared<ManualProvider>());
    UseService(server->Server().Port());
  }
  void TearDown() override {
    server.reset();
    EngineTest::TearDown();
  }
  // A test that restarts the server calls this again, so that the address follows the port then in
  // use. The assertion needs a function returning void, and its failure ends this helper, not the
  // calling test.
  static void UseService(int port) {
    LiveOpsSettings settings;
    settings.liveops = "http://127.0.0.1:" + std::to_string(port) + "/liveops";
    std::string error;
    ASSERT_TRUE(settings.Apply(&error)) << error;
  }
  void ServeOffers(const std::string& text) { std::ofstream(offersFile, std::ios::binary) << text; }
  void ServeShop(const std::string& text) { std::ofstream(DataFolder() + "/shops/default.json", std::ios::binary) << text; }
  static std::string CachePath(const char* name) { return engine::File::Combine(DataFolder(), name); }
  static std::string CacheText(const char* name) { return engine::File::ReadAllText(CachePath(name)).value_or("<none>"); }
  static void WriteCache(const char* name, const std::string& text) {
    ASSERT_TRUE(engine::File::WriteAllText(CachePath(name), text));
  }
  // The context properties of the last analytics event of that name sent, or null.
  static engine::json::Json LastEvent(const std::string& name) {
    const auto& events = engine::PublisherSdk::RecordedEvents();
    // The search runs from the newest event back, so an earlier event of the same name cannot
    // answer for the latest load.
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if ((*it)["event"] == "TrackCustomEventWithContext" && (*it)["params"]["eventName"] == name)
        return (*it)["params"]["eventContextProperties"];
    // A null is no object, so a test can assert is_object to prove that the event was sent at all
    // before it looks at the properties.
    return nullptr;
  }
  // Runs the whole load, download and fallback included, and names the chosen document by its
  // first offer. A document without offers gives an empty string, which matches none of the
  // expected ids.
  std::string FirstOfferId(OffersSource& source) {
    engine::Task<void> load = source.LoadAsync();
    EXPECT_TRUE(PumpUntil([&] { return load.IsCompleted(); }));
    const auto& offers = source.Config().offers;
    return offers.empty() ? "" : offers[0]->id;
  }

  std::string offersFile;
  std::unique_ptr<gameserver::testing::TestServer> server;
};

TEST_F(DocumentChainTest, TheFirstStartWithTheServiceDownCachesAndUsesTheBuildDefault) {
  // The port is kept and set again after the server is gone. The service is thus configured but
  // unreachable, a failed download, unlike the later test where no service is set.
  const int port = server->Server().Port();
  server.reset();
  UseService(port);
  OffersSource source;
  EXPECT_EQ(CacheText(OffersSource::kCacheFileName), Shipped("LiveOps/BuildDefault/OffersConfig.json"))
      << "the build default is cached before any request";
  log.Clear();
  EXPECT_EQ(FirstOfferId(source), "chain_default");
  // The text is the build default, yet the source is the cache: the constructor had already stored
  // the default there, and the cache is tried first.
  EXPECT_EQ(source.Source(), DocumentSource::Cache);
  // The failed download is the one error; reading the cached default adds none.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_FALSE(source.ConfigResponse().errorMessage.empty());
  const engine::json::Json status = LastEvent("orvanelive_offer_config_status");
  ASSERT_TRUE(status.is_object()) << "the status is sent for a failed download too";
  EXPECT_EQ(status["offer_list"], "chain_default");
  EXPECT_EQ(status["is_timeout"], false);
  EXPECT_EQ(status["timeout"], 5000);
  EXPECT_EQ(status["error_message"], source.ConfigResponse().errorMessage);
}

TEST_F(DocumentChainTest, AServedDocumentReplacesTheCacheOnceAndTheSameTextLaterWritesNothing) {
  const std::string served = Shipped("LiveOps/Served/Offers.json");
  ServeOffers(served);
  OffersSource first;
  EXPECT_EQ(FirstOfferId(first), "chain_spring");
  EXPECT_EQ(first.Source(), DocumentSource::Download);
  EXPECT_EQ(first.payload(), served);
  // The cache receives the served text byte for byte, not a document written out again. That is
  // what lets the next start find it unchanged.
  EXPECT_EQ(CacheText(OffersSource::kCacheFileName), served);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "OrvaneLive data change at " +
                                                      CachePath(OffersSource::kCacheFileName) +
                                                      ", updating the cache..."));
  const auto written = fs::last_write_time(CachePath(OffersSource::kCacheFileName));

  log.Clear();
  // A new source over the same data folder stands for the next start. It downloads the same text
  // again, so neither the log line nor a new write time may appear.
  OffersSource next;
  EXPECT_EQ(FirstOfferId(next), "chain_spring");
  EXPECT_FALSE(log.Contains(engine::LogLevel::Log, "OrvaneLive data change"));
  EXPECT_EQ(fs::last_write_time(CachePath(OffersSource::kCacheFileName)), written);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(DocumentChainTest, TheClientsStartNamesTheDocumentsCohortsAndTestsInTheSessionContext) {
  ServeOffers(R"({"config": {"ConfigurationId": "spring", "AbTestIds": "ab7", "CohortIds": "c1,c2"},
                  "offers": [{"type": "1PO", "id": "one"}]})");
  FeatureClient client;
  engine::Task<void> start = client.Initialize();
  ASSERT_TRUE(PumpUntil([&] { return start.IsCompleted(); }));
  // An absent key gives no value, so a parameter that was never set fails the comparison instead
  // of passing as an empty string.
  auto context = [](const std::string& key) -> std::optional<OrvanePimentra::SessionValue> {
    for (const auto& parameter : OrvanePimentra::SessionContextParameters())
      if (parameter.key == key) return parameter.value;
    return std::nullopt;
  };
  // The list of cohorts is passed on as one string, comma included, and is not split.
  EXPECT_EQ(context("offer_cohort_id"), OrvanePimentra::SessionValue(std::string("c1,c2")));
  EXPECT_EQ(context("offer_ab_test_id"), OrvanePimentra::SessionValue(std::string("ab7")));
  EXPECT_EQ(LastEvent("orvanelive_offer_config_status")["offer_list"], "one");
}

TEST_F(DocumentChainTest, AnyFailedDownloadUsesTheCachedDocumentAndLeavesItUntouched) {
  // Each row fails at a different stage: a text that is not JSON, JSON with an unknown offer type,
  // a refusal by the service, an empty body, and an HTTP error. The logged part tells the stages
  // apart, while the outcome is the same for each.
  const struct {
    const char* name;
    std::optional<std::string> served;  // none: no file, the server answers 404
    std::string logged;
  } cases[] = {
      {"garbage", "<html>", "OrvaneLive: unable to deserialize the config. using a default one"},
      {"not a document", R"({"offers":[{"type":"4PO"}]})", "Feature Type 4PO unexpected."},
      {"refused", R"({"success":false,"reason":"r","details":"d"})", ", r. d"},
      {"empty", "", "is empty; the cache is used"},
      {"missing", std::nullopt, "HTTP 404 : "},
  };
  for (const auto& c : cases) {
    server->Restart([](gameserver::Settings&) {});  // a file is looked at again once a second at most
    UseService(server->Server().Port());
    // The previous row's file is removed, otherwise the row without a text would be served the old
    // one instead of a 404.
    fs::remove(offersFile);
    if (c.served) ServeOffers(*c.served);
    // Written before the source is constructed: a file that exists is kept, so the build default
    // does not take its place.
    WriteCache(OffersSource::kCacheFileName, kCached);
    log.Clear();
    OffersSource source;
    EXPECT_EQ(FirstOfferId(source), "cached") << c.name;
    EXPECT_EQ(source.Source(), DocumentSource::Cache) << c.name;
    EXPECT_EQ(CacheText(OffersSource::kCacheFileName), kCached) << c.name;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << c.name;
    // One failure is reported once; a second entry would mean that the cached document had trouble
    // too.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << c.name;
  }
}

TEST_F(DocumentChainTest, TheClientAnnouncesADownloadOnlyWhenItRead) {
  // Written once, ahead of both rounds. The unreadable page comes first and must leave this text
  // alone; the second round then replaces it, which the check after the loop confirms.
  WriteCache(OffersSource::kCacheFileName, kCached);
  for (auto [served, announced] : {std::pair{"<html><body>502 Bad Gateway</body></html>", 0},
                                   {R"({"offers":[{"type":"1PO","id":"served"}]})", 1}}) {
    server->Restart([](gameserver::Settings&) {});  // a file is looked at again once a second at most
    UseService(server->Server().Port());
    ServeOffers(served);
    FeatureClient client;
    int completed = 0;
    // Subscribed before Initialize, so that an announcement made during the start is counted.
    auto heard = client.requestCompleted.Subscribe([&](const Live::ConfigResponse&) { ++completed; });
    engine::Task<void> start = client.Initialize();
    ASSERT_TRUE(PumpUntil([&] { return start.IsCompleted(); }));
    EXPECT_EQ(completed, announced) << served;
  }
  EXPECT_EQ(CacheText(OffersSource::kCacheFileName), R"({"offers":[{"type":"1PO","id":"served"}]})");
}

TEST_F(DocumentChainTest, ASlowAnswerTimesOutAndTheCachedDocumentIsUsed) {
  // The served document is a good one, so the time limit alone can send this load to the cache.
  ServeOffers(Shipped("LiveOps/Served/Offers.json"));
  WriteCache(OffersSource::kCacheFileName, kCached);
  OffersSource source;
  engine::Task<void> load = source.LoadAsync();
  // A single step of 5.1 seconds passes the 5000 ms limit and gives the 5100 ms expected in the
  // log and in the status event.
  Frame(5.1);
  ASSERT_TRUE(load.IsCompleted());
  EXPECT_TRUE(source.ConfigResponse().hasTimeout);
  EXPECT_EQ(source.ConfigResponse().responseCode, -1);
  EXPECT_EQ(source.Config().offers.at(0)->id, "cached");
  EXPECT_EQ(CacheText(OffersSource::kCacheFileName), kCached);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OrvaneLive Timeout after 5100ms"));
  const engine::json::Json status = LastEvent("orvanelive_offer_config_status");
  ASSERT_TRUE(status.is_object());
  EXPECT_EQ(status["is_timeout"], true);
  EXPECT_EQ(status["response_code"], -1);
  // The size is 0 although the served file is not empty, because a timed-out response carries
  // nothing of the answer.
  EXPECT_EQ(status["payload_size"], 0);
  EXPECT_EQ(status["time_to_download"], 5100.0);
  // The event lists the offers of the document in use, not those of the one that failed to arrive.
  EXPECT_EQ(status["offer_list"], "cached");
}

TEST_F(DocumentChainTest, AnUnreadableCacheFallsBackToTheBuildDefaultThenToNothing) {
  ServeOffers("<html>");
  WriteCache(OffersSource::kCacheFileName, "<html>");
  // The constructor checks that a file exists, not that it can be read, so the broken cache stays
  // and the default has to come from the build itself.
  OffersSource source;
  EXPECT_EQ(FirstOfferId(source), "chain_default");
  EXPECT_EQ(source.Source(), DocumentSource::BuildDefault);
  EXPECT_EQ(CacheText(OffersSource::kCacheFileName), "<html>") << "only a download that reads is cached";
  // One error for the download and one for the cache; falling back to the build default is not an
  // error of its own.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);

  log.Clear();
  // No file and, in the call below, an empty default leave the chain without a last resort. It
  // then returns no document and the source None instead of failing.
  CacheSystem cache("other.json");
  // The response is made by hand and has no error message, so the failure comes from reading its
  // text. The query in the address must be cut before it is logged.
  Live::ConfigResponse failed(-1, "http://127.0.0.1/liveops/api/offers?player=secret");
  failed.json = "<html>";
  auto chosen = DocumentChain::Choose<FeaturesConfig>(failed, cache, "", FeaturesConfig::Read, "offers document");
  EXPECT_FALSE(chosen.document);
  EXPECT_EQ(chosen.source, DocumentSource::None);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "offers document from http://127.0.0.1/liveops/api/offers: "));
  for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find("secret"), std::string::npos) << entry.text;
}

TEST_F(DocumentChainTest, WithNoServiceSetNothingIsAskedAndTheCacheServes) {
  std::string error;
  // Default settings replace the address that SetUp applied. An absent address is a valid state:
  // Apply succeeds, and the load logs a plain message instead of an error.
  ASSERT_TRUE(LiveOpsSettings().Apply(&error)) << error;  // no live-ops address
  WriteCache(OffersSource::kCacheFileName, kCached);
  OffersSource source;
  EXPECT_EQ(FirstOfferId(source), "cached");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "no live-ops service is set"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(DocumentChainTest, TheShopLoadsTheServedCatalogueAndFindsProductsByStoreId) {
  ServeShop(Shipped("LiveOps/Served/Shops/default.json"));
  ShopManager shop;
  engine::Task<void> init = shop.Init();
  ASSERT_TRUE(PumpUntil([&] { return init.IsCompleted(); }));
  EXPECT_EQ(shop.Source(), DocumentSource::Download);
  // The five products are counted over both sections of the catalogue.
  EXPECT_EQ(shop.GameShop().ShopProducts.size(), 5u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "ShopManager: Loaded game shop with 2 sections."));
  EXPECT_EQ(CacheText(ShopManager::kCacheFileName), Shipped("LiveOps/Served/Shops/default.json"));
  const engine::json::Json status = LastEvent("orvanelive_shop_config_status");
  ASSERT_TRUE(status.is_object());
  EXPECT_EQ(status["response_code"], 200);
  // The property is null after a success, not an empty string, while a failed download puts its
  // message there.
  EXPECT_TRUE(status["error_message"].is_null()) << "a download that succeeded has no error";
  EXPECT_EQ(status["payload_size"], Shipped("LiveOps/Served/Shops/default.json").size());
  EXPECT_EQ(status["shop_list"], "spring_shop");
  // The lookup goes by the store's id, and the product found carries a different id of its own.
  const Product* starter = shop.GetProductByIapId("com.brassmoor.bundle.starter");
  ASSERT_NE(starter, nullptr);
  EXPECT_EQ(starter->id, "bundle_starter");
  // The store id must match in full. A longer id that begins with a known one is not found, which
  // gives a null pointer and a log line naming it.
  EXPECT_EQ(shop.GetProductByIapId("com.brassmoor.bundle.starter.ios"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log,
                           "The following product was not found: 'com.brassmoor.bundle.starter.ios'"));
}

TEST_F(DocumentChainTest, AnUnreadableServedCatalogueKeepsTheCachedOne) {
  // This is valid JSON, but a catalogue does not read from it with an object for its sections, so
  // the download counts as failed although the server answered.
  ServeShop(R"({"sections":{}})");
  ShopManager shop;
  // The constructor stored the build default before Init asked the service, which is why the
  // source below is the cache.
  EXPECT_EQ(CacheText(ShopManager::kCacheFileName), Shipped("LiveOps/BuildDefault/ShopConfig.json"));
  engine::Task<void> init = shop.Init();
  ASSERT_TRUE(PumpUntil([&] { return init.IsCompleted(); }));
  EXPECT_EQ(shop.Source(), DocumentSource::Cache);
  EXPECT_EQ(shop.GameShop().id, "default_shop");
  // RemoteConfig holds the text of the catalogue in use, not the served text that was turned down.
  EXPECT_EQ(shop.RemoteConfig, Shipped("LiveOps/BuildDefault/ShopConfig.json"));
  EXPECT_EQ(CacheText(ShopManager::kCacheFileName), Shipped("LiveOps/BuildDefault/ShopConfig.json"));
}

}  // namespace
