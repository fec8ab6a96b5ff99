// Two servers on one PostgreSQL, as several machines behind one address run:
// the same accounts, the same revocations and the same abuse limits on both.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>

#include "gameserver/support/TestServer.h"

namespace gameserver::testing {
namespace {

using nlohmann::json;

// Both tests' requests for the second server go through a client of its own, while the first is
// reached through its TestServer helpers. The twin is started from the first, so the first must
// exist and outlive it. Members are destroyed in reverse order, which ends the client, then the
// twin, then the first.
class TwoServers : public ::testing::Test {
 protected:
  void SetUp() override {
    first = std::make_unique<TestServer>(Backend::Postgres);
    BRASSMOOR_REQUIRE_SERVER(first);
    second = first->StartTwin();
    secondClient = std::make_unique<httplib::Client>("127.0.0.1", second->Port());
  }
  // Sends a PUT when asked for one and a POST for any other method name. Without a response the
  // Reply keeps its defaults, and a body that is not JSON becomes a discarded value instead of an
  // exception, so the caller's status check reports the failure.
  Reply OnSecond(const std::string& method, const std::string& path, const std::string& body,
                 const std::string& authorization) {
    httplib::Headers headers{{"Authorization", authorization}};
    auto r = method == "PUT" ? secondClient->Put(path.c_str(), headers, body, "")
                             : secondClient->Post(path.c_str(), headers, body, "");
    Reply reply;
    if (r) reply = {r->status, json::parse(r->body, nullptr, false)};
    return reply;
  }
  std::unique_ptr<TestServer> first;
  std::unique_ptr<GameServer> second;
  std::unique_ptr<httplib::Client> secondClient;
};

TEST_F(TwoServers, ServeTheSameAccountsRevocationsAndLimits) {
  const std::string token = first->SignInDevice("two-servers-device")["token"];
  const std::string bearer = "Bearer " + token;
  // The token was issued by the first server, so a 200 here shows that the second accepts a
  // session it did not create.
  Reply write = OnSecond("PUT", "/v2/storage",
                         R"({"objects":[{"collection":"PlayerData","key":"Wallet","value":"from the second"}]})", bearer);
  ASSERT_EQ(write.status, 200) << write.body.dump();
  Reply read = first->Bearer(token, "POST", "/v2/storage", R"({"object_ids":[{"collection":"PlayerData","key":"Wallet"}]})");
  ASSERT_EQ(read.status, 200);
  EXPECT_EQ(read.body["objects"][0]["value"], "from the second");

  // A code limit counts the requests of both servers together.
  const std::string basic = BasicHeader(first->GetSettings().serverKey);
  const std::string ask = json{{"email", "shared@example.com"}, {"create", true}}.dump();
  // Each pass asks once through each server. With a limit of 3 that makes six requests and three
  // mails, where separate counters would allow six.
  for (int i = 0; i < first->GetSettings().loginCodesPerAddress; ++i) {
    EXPECT_EQ(first->Basic("POST", "/v2/login/email/get_code", ask).status, 200);
    EXPECT_EQ(OnSecond("POST", "/v2/login/email/get_code", ask, basic).status, 200);
  }
  // Requests over the limit are answered 200 as well, so only the outbox tells how many mails went
  // out.
  std::ifstream outbox(std::filesystem::path(first->GetSettings().dataDir) / "outbox.jsonl");
  int mails = 0;
  for (std::string line; std::getline(outbox, line);) mails += json::parse(line)["to"] == "shared@example.com";
  EXPECT_EQ(mails, first->GetSettings().loginCodesPerAddress);

  // Deleted through the second, the account's token is refused by both.
  ASSERT_EQ(OnSecond("POST", "/v2/account/delete", "{}", bearer).status, 200);
  EXPECT_EQ(first->Bearer(token, "GET", "/v2/account").status, 401);
  EXPECT_EQ(OnSecond("POST", "/v2/player_profile", "{}", bearer).status, 401);
}

}  // namespace
}  // namespace gameserver::testing
