// One live-ops download against our game server serving the operator's files:
// what each outcome leaves in the response.
#include "game/liveops/sdk/ConfigLoader.h"

#include <filesystem>
#include <fstream>

#include "engine/async/Task.h"
#include "game/liveops/sdk/TimeProvider.h"
#include "gameserver/support/TestServer.h"
#include "support/EngineTest.h"

namespace {

// The live-ops clock on the test's manual clock.
class ManualProvider : public IDateTimeProvider {
 public:
  engine::DateTime Now() const override { return engine::DateTime::UtcNow(); }
  engine::DateTime Today() const override { return Now().Date(); }
};

class ConfigLoaderTest : public testing_support::EngineTest {
 protected:
  // The path in offers is set before the server is built, because the settings callback copies it.
  // The file itself need not exist yet; each test serves its own text or none.
  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::create_directories(DataFolder());
    offers = DataFolder() + "/offers.json";
    server = std::make_unique<gameserver::testing::TestServer>(
        gameserver::testing::Backend::Sqlite, [&](gameserver::Settings& s) { s.liveopsOffersFile = offers; });
    TimeProvider::SetCurrent(std::make_shared<ManualProvider>());
  }
  // The server goes before the base fixture is torn down, the reverse of the order in SetUp.
  void TearDown() override {
    server.reset();
    EngineTest::TearDown();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(server->Server().Port()) + path;
  }
  // The stream is a temporary, so the text is flushed and the file closed when the statement ends,
  // before a request can ask for it. Opening truncates, so nothing of an earlier text remains.
  void Serve(const std::string& text) { std::ofstream(offers, std::ios::binary) << text; }
  // The -1 selects the default time-out of 5000 ms. Frames are pumped until the task completes,
  // and its result is taken after that.
  Live::ConfigResponse Download(const std::string& url) {
    engine::Task<Live::ConfigResponse> task = ConfigLoader::GetConfigAsync(url, -1);
    EXPECT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
    return task.Result();
  }

  std::string offers;
  std::unique_ptr<gameserver::testing::TestServer> server;
};

TEST_F(ConfigLoaderTest, AnAnswerIsTheDocumentUnlessTheServiceRefusedOrFailed) {
  // The two refusals show how the error is built as reason, a full stop, a space and details. A
  // reason that is an object is written as compact JSON, and missing details leave nothing after
  // the space, hence "{"at":1}. ".
  const struct {
    std::string served;
    std::string error;  // empty: the body is the document; else what follows "error : <url>, "
  } cases[] = {
      {R"({"offers":[]})", ""},
      {R"({"success":true,"offers":[]})", ""},
      {"<html>", ""},  // not JSON: the reader of the document judges it
      {R"({"success":false,"reason":"r","details":"d"})", "r. d"},
      {R"({"success":false,"reason":{"at":1}})", "{\"at\":1}. "},
  };
  for (const auto& c : cases) {
    // A server of its own per text: a file is looked at again once a second at most.
    server->Restart([](gameserver::Settings&) {});
    const std::string url = Url("/liveops/api/offers");
    Serve(c.served);
    log.Clear();
    // The query goes out with the request but must not come back in the error or in a log entry,
    // since it can carry a player's id. The expected texts therefore use the bare url, and the
    // loop below searches each entry for the value.
    Live::ConfigResponse response = Download(url + "?player=secret");
    EXPECT_EQ(response.errorMessage, c.error.empty() ? "" : "error : " + url + ", " + c.error) << c.served;
    EXPECT_EQ(response.json, c.error.empty() ? c.served : "") << c.served;
    // A refusal is still a complete HTTP answer: the code stays 200 and the payload size is that
    // of the body, though json is left empty.
    EXPECT_EQ(response.responseCode, 200);
    EXPECT_EQ(response.payloadSize, c.served.size());
    EXPECT_FALSE(response.hasTimeout);
    EXPECT_EQ(response.currentTimeoutInMilliseconds, 5000);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "OrvaneLive Config Url: " + url));
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find("secret"), std::string::npos) << entry.text;
  }
}

TEST_F(ConfigLoaderTest, AnHttpErrorOrNoServiceIsAnErrorWithoutADocument) {
  Live::ConfigResponse missing = Download(Url("/liveops/cdn/b/missing.json"));
  EXPECT_EQ(missing.responseCode, 404);
  // The error text carries the start of the server's JSON answer after the code, while json stays
  // empty, so an error body cannot pass for a document.
  EXPECT_TRUE(missing.errorMessage.starts_with("HTTP 404 : {")) << missing.errorMessage;
  EXPECT_EQ(missing.json, "");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "HTTP 404 : "));

  // The port is read while the server still exists; afterwards nothing listens there and the
  // connection fails. That is an error, but not a time-out.
  const int port = server->Server().Port();
  server.reset();
  Live::ConfigResponse down = Download("http://127.0.0.1:" + std::to_string(port) + "/liveops/api/offers");
  EXPECT_FALSE(down.errorMessage.empty());
  EXPECT_EQ(down.json, "");
  EXPECT_FALSE(down.hasTimeout);
}

TEST_F(ConfigLoaderTest, TheTimeOutWinsEvenOverAnAnswerOfTheSameFrame) {
  Serve("{}");
  engine::Task<Live::ConfigResponse> task = ConfigLoader::GetConfigAsync(Url("/liveops/api/offers"), -1);
  // One frame of 5.1 seconds steps over the 5000 ms limit at once, so an answer that arrived
  // meanwhile is first seen in the same frame as the time-out. The response then carries nothing
  // of the answer: code -1, size 0 and no text.
  Frame(5.1);
  ASSERT_TRUE(task.IsCompleted());
  Live::ConfigResponse response = task.Result();
  EXPECT_TRUE(response.hasTimeout);
  EXPECT_EQ(response.responseCode, -1);
  EXPECT_EQ(response.payloadSize, 0u);
  EXPECT_EQ(response.json, "");
  EXPECT_EQ(response.errorMessage, "OrvaneLive Timeout after 5100ms");
  EXPECT_DOUBLE_EQ(response.requestDuration.TotalMilliseconds(), 5100);
}

TEST(ConfigResponse, ANegativeTimeOutSelectsTheDefault) {
  EXPECT_EQ(Live::ConfigResponse(-1, "u").currentTimeoutInMilliseconds, 5000);
  // Zero is kept as a limit of its own; just the negative value is replaced by 5000.
  EXPECT_EQ(Live::ConfigResponse(0, "u").currentTimeoutInMilliseconds, 0);
  EXPECT_EQ(Live::ConfigResponse(2000, "u").currentTimeoutInMilliseconds, 2000);
}

}  // namespace
