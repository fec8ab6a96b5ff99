// The live-ops documents: the operator's files served as they are, and never
// a file outside the shops folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "gameserver/api/LiveOpsDocuments.h"
#include "gameserver/support/TestServer.h"

namespace gameserver::testing {
namespace {

namespace fs = std::filesystem;

// The temporary stream is destroyed at the end of the statement, so the file is flushed and closed
// before the caller goes on. Existing content is replaced.
void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Gives each test a fresh folder with an offers file, a shops folder with one shop, and a file
// beside that folder which must not be served.
class LiveOpsApiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/brassmoor-liveops-XXXXXX";
    folder_ = ::mkdtemp(pattern);
    fs::create_directories(folder_ / "shops");
    Write(folder_ / "offers.json", R"({"offers":[{"id":"chain_spring"}]})");
    Write(folder_ / "shops" / "default.json", R"({"sections":[]})");
    // Lies one level above the shops folder, where a shop id containing ../ would lead.
    Write(folder_ / "secret.json", R"({"secret":true})");
  }
  void TearDown() override { fs::remove_all(folder_); }

  // A server with these live-ops settings, answering in process.
  std::unique_ptr<GameServer> Server(bool withDocuments) {
    // The server's data lives inside the temporary folder too, so TearDown removes it along with
    // the documents.
    Settings settings = TestSettings((folder_ / "data").string());
    if (withDocuments) {
      settings.liveopsOffersFile = (folder_ / "offers.json").string();
      settings.liveopsShopsFolder = (folder_ / "shops").string();
    }
    // The lookup handed in finds nothing under any name, which keeps values from outside the test
    // out of the settings.
    settings.ResolveDataFolder([](const std::string&) { return std::nullopt; });
    return std::make_unique<GameServer>(settings);
  }

  fs::path folder_;
};

TEST_F(LiveOpsApiTest, ServesTheFilesAsTheyAreWithoutCredentialsAndRefusesShopIdsThatNameOtherPlaces) {
  auto server = Server(true);
  // A shop id of the wrong form gets 400, even where the file it points to exists, as with
  // secret.json. A well-formed id without a file gets 404. The slash is tried both plain and as
  // %2F, since a check made before decoding would miss the second. Query parameters on the offers
  // route change nothing.
  const struct {
    const char* method;
    const char* target;
    int status;
    const char* body;  // null: the error body
  } cases[] = {
      {"GET", "/liveops/api/offers?x=1&user=a%20b", 200, R"({"offers":[{"id":"chain_spring"}]})"},
      {"GET", "/liveops/cdn/com.brassmoor.game/default.json", 200, R"({"sections":[]})"},
      {"GET", "/liveops/cdn/b/..%2Fsecret.json", 400, nullptr},
      {"GET", "/liveops/cdn/b/../secret.json", 400, nullptr},
      {"GET", "/liveops/cdn/b/sub%2Fdefault.json", 400, nullptr},
      {"GET", "/liveops/cdn/b/default", 400, nullptr},
      {"GET", "/liveops/cdn/default.json", 400, nullptr},
      {"GET", "/liveops/cdn/b/" "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.json", 400, nullptr},
      {"GET", "/liveops/cdn/b/missing.json", 404, nullptr},
      {"GET", "/liveops/api/offers/simulations", 404, nullptr},
      {"GET", "/liveops/api/offers/sandboxes", 404, nullptr},
      {"GET", "/liveops/api/shop/simulations", 404, nullptr},
      {"POST", "/liveops/api/offers", 404, nullptr},
  };
  for (const auto& c : cases) {
    // The request goes straight to the handler, with no headers and so no credentials.
    HttpResponse response = server->Handle({c.method, c.target, {}, "", "127.0.0.1"});
    EXPECT_EQ(response.status, c.status) << c.target;
    if (c.body) {
      // Compared as text, not as parsed JSON, so reformatting the file's content would fail too.
      EXPECT_EQ(response.body, c.body) << c.target;
    } else {
      const auto error = nlohmann::json::parse(response.body, nullptr, false);
      // The error body's code goes with the status: 3 for 400 and 5 for 404. The -1 stands for a
      // missing code.
      EXPECT_EQ(error.value("code", -1), c.status == 400 ? 3 : 5) << c.target;
    }
  }
}

// The files are on disk here as well; only the settings that point to them are left out.
TEST_F(LiveOpsApiTest, WithoutSettingsBothRoutesAnswerNotFound) {
  auto server = Server(false);
  for (const char* target : {"/liveops/api/offers", "/liveops/cdn/b/default.json"}) {
    HttpResponse response = server->Handle({"GET", target, {}, "", ""});
    EXPECT_EQ(response.status, 404) << target;
    EXPECT_EQ(nlohmann::json::parse(response.body).value("code", -1), 5) << target;
  }
}

TEST_F(LiveOpsApiTest, AFileIsReadAgainOnlyOnceItChangedAndAtMostOnceASecond) {
  // A clock moved by hand: the lambda captures it by reference, so adding to now is all it takes
  // to let time pass, without sleeping.
  auto now = std::chrono::steady_clock::time_point{};
  const fs::path path = folder_ / "offers.json";
  ServedFile file(path, [&] { return now; });
  EXPECT_EQ(*file.Current(), R"({"offers":[{"id":"chain_spring"}]})");

  Write(path, "<html>");  // garbage is the operator's to mend: served as it is
  // The file has changed but the clock hasn't moved, so the earlier content is still served.
  EXPECT_EQ(*file.Current(), R"({"offers":[{"id":"chain_spring"}]})") << "looked at again within the second";
  // Exactly one second is enough for a new look at the file.
  now += std::chrono::milliseconds(1000);
  EXPECT_EQ(*file.Current(), "<html>");

  // One byte over the limit. The file then counts as absent, and the last good content is not
  // served in its place.
  Write(path, std::string(ServedFile::kMaxBytes + 1, ' '));
  now += std::chrono::seconds(1);
  EXPECT_EQ(file.Current(), nullptr) << "over 1 MiB";

  fs::remove(path);
  now += std::chrono::seconds(1);
  EXPECT_EQ(file.Current(), nullptr) << "gone";

  // Neither the oversized file nor the missing one leaves a lasting failure: the next look after a
  // second picks the new file up.
  Write(path, "{}");
  now += std::chrono::seconds(1);
  EXPECT_EQ(*file.Current(), "{}") << "back";
}

}  // namespace
}  // namespace gameserver::testing
