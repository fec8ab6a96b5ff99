// The whole request handling without sockets, as the fuzz target drives it.
#include <gtest/gtest.h>

#include <filesystem>

#include "gameserver/support/TestServer.h"

namespace gameserver::testing {
namespace {

TEST(InProcessHandle, AnswersWithoutStartingTheNetwork) {
  char pattern[] = "/tmp/brassmoor-handle-XXXXXX";
  const std::string folder = ::mkdtemp(pattern);
  {
    Settings settings = TestSettings(folder);
    settings.ResolveDataFolder([](const std::string&) { return std::nullopt; });
    GameServer server(settings);
    const std::string key = BasicHeader(settings.serverKey);
    const struct {
      HttpRequest request;
      int status;
    } cases[] = {
        {{"GET", "/v2/server_time", {}, "", "127.0.0.1"}, 200},
        {{"POST", "/v2/account/authenticate/device?create=true", {{"authorization", key}}, R"({"id":"in-process-1"})", ""}, 200},
        {{"POST", "/v2/account/authenticate/device", {}, R"({"id":"in-process-1"})", ""}, 401},
        {{"GET", "/v2/no/such/thing", {}, "", ""}, 404},
        {{"GET", "/v2/server_time?x=%FF", {}, "", ""}, 400},
        {{"GET", "/v2/server_time?pad=" + std::string(9000, 'a'), {}, "", ""}, 414},
        // Routed (a session is asked for) or not (no such endpoint): a segment is
        // one part of the decoded path, empty only where the route allows it.
        {{"GET", "/v2/leaderboard/weekly/owner/someone", {}, "", ""}, 401},
        {{"GET", "/v2/channel/", {}, "", ""}, 401},
        {{"GET", "/v2/leaderboard/weekly/owner/", {}, "", ""}, 404},
        {{"GET", "/v2/leaderboard/week%2Fly", {}, "", ""}, 404},
        {{"GET", "/v2/leaderboard/weekly/extra", {}, "", ""}, 404},
        {{"GET", "/v2/server_time/", {}, "", ""}, 404},
    };
    for (const auto& c : cases) {
      HttpResponse response = server.Handle(c.request);
      EXPECT_EQ(response.status, c.status) << c.request.target;
      EXPECT_TRUE(nlohmann::json::parse(response.body, nullptr, false).is_object()) << c.request.target;
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace gameserver::testing
