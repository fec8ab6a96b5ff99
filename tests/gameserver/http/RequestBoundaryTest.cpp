// What every request meets before its handler: authorisation and body reading.
#include <gtest/gtest.h>

#include "gameserver/auth/TokenService.h"
#include "gameserver/support/TestServer.h"

namespace gameserver::testing {
namespace {

using nlohmann::json;

class RequestBoundary : public BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    auto session = server->SignInDevice("boundary-device-1");
    token = session["token"];
    refreshToken = session["refresh_token"];
    userId = session["user_id"];
    ASSERT_EQ(Write(R"({"objects":[{"collection":"PlayerData","key":"Wallet","value":"kept","version":""}]})").status, 200);
  }
  Reply Write(const std::string& body) { return server->Bearer(token, "PUT", "/v2/storage", body); }
  std::string StoredWallet() {
    Reply r = server->Bearer(token, "POST", "/v2/storage",
                             R"({"object_ids":[{"collection":"PlayerData","key":"Wallet"}]})");
    return r.body["objects"][0]["value"];
  }
  std::string token, refreshToken, userId;
};

TEST_P(RequestBoundary, BadBodiesAreRefusedWithCode3AndChangeNothing) {
  const std::string oversized = R"({"objects":[{"collection":"PlayerData","key":"Wallet","value":")" +
                                std::string(server->GetSettings().maxBodyBytes, 'x') + R"("}]})";
  const struct {
    const char* what;
    std::string body;
    int status = 400;
  } cases[] = {
      {"not JSON", "{\"objects\": ["},
      {"JSON but not an object", "[1,2]"},
      {"the literal null", "null"},
      {"an unknown top-level member", R"({"objects":[],"force":true})"},
      {"an unknown member inside an object", R"({"objects":[{"collection":"PlayerData","key":"Wallet","value":"x","owner":"y"}]})"},
      {"a member of the wrong type", R"({"objects":[{"collection":"PlayerData","key":"Wallet","value":5}]})"},
      {"a list that is not a list", R"({"objects":{"collection":"PlayerData"}})"},
      {"a missing required member", R"({"objects":[{"collection":"PlayerData","key":"Wallet"}]})"},
      {"an empty key", R"({"objects":[{"collection":"PlayerData","key":"","value":"x"}]})"},
      {"a text holding NUL", R"({"objects":[{"collection":"PlayerData","key":"Wallet","value":"ab\u0000cd"}]})"},
      {"more behind a NUL byte after the object", std::string("{\"objects\":[]}\0{\"objects\":[]}", 29)},
      {"nesting 70,000 deep", std::string(70000, '[') + std::string(70000, ']')},
      {"a body over the size limit", oversized, 413},
  };
  for (const auto& c : cases) {
    Reply r = Write(c.body);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.Code(), 3) << c.what;
    EXPECT_TRUE(r.body.contains("message") && r.body.contains("error")) << c.what << ": " << r.body.dump();
    for (const char* echoed : {"PlayerData", "Wallet", "force", "owner"})
      EXPECT_EQ(r.body.dump().find(echoed), std::string::npos) << c.what << " echoed: " << r.body.dump();
  }
  EXPECT_EQ(StoredWallet(), "kept");
}

TEST_P(RequestBoundary, EveryListTakesAtMost100Entries) {
  auto many = [](size_t n, const json& entry) { return json(std::vector<json>(n, entry)); };
  const json id{{"collection", "PlayerData"}, {"key", "Wallet"}};
  const json object{{"collection", "PlayerData"}, {"key", "Wallet"}, {"value", "x"}};
  std::string owners;
  for (int i = 0; i < 101; ++i) owners += "owner_ids=" + userId + "&";
  const struct {
    const char* method;
    std::string path, body;
  } cases[] = {
      {"POST", "/v2/storage", json{{"object_ids", many(101, id)}}.dump()},
      {"PUT", "/v2/storage", json{{"objects", many(101, object)}}.dump()},
      {"PUT", "/v2/storage/delete", json{{"object_ids", many(101, id)}}.dump()},
      {"POST", "/v2/gifts/claim", json{{"gift_ids", many(101, "gift")}}.dump()},
      {"POST", "/v2/player_profiles", json{{"user_ids", many(101, userId)}}.dump()},
      {"GET", "/v2/leaderboard/weekly?" + owners, ""},
  };
  for (const auto& c : cases) {
    Reply r = server->Bearer(token, c.method, c.path, c.body);
    EXPECT_EQ(r.status, 400) << c.method << " " << c.path.substr(0, 40);
    EXPECT_EQ(r.Code(), 3) << c.method << " " << c.path.substr(0, 40);
  }
  EXPECT_EQ(server->Bearer(token, "POST", "/v2/gifts/claim", json{{"gift_ids", many(100, "gift")}}.dump()).status, 200);
}

TEST_P(RequestBoundary, BadCredentialsGet401WithCode16) {
  const std::string secret = server->GetSettings().jwtSecret;
  TokenService sameSecret(secret, 60, 60);
  TokenService otherSecret(std::string(40, 'k'), 60, 60);
  std::string tampered = token;
  tampered[tampered.size() / 2] = tampered[tampered.size() / 2] == 'A' ? 'B' : 'A';
  // A payload swapped in from another token keeps a signature that no longer matches.
  std::string otherPayload = otherSecret.Issue("someone-else", 0, TokenKind::Session, UnixNow());
  std::string spliced = token.substr(0, token.find('.')) + otherPayload.substr(otherPayload.find('.'), otherPayload.rfind('.') - otherPayload.find('.')) + token.substr(token.rfind('.'));
  const struct {
    const char* what;
    std::string header;
  } cases[] = {
      {"no authorisation", ""},
      {"a tampered token", "Bearer " + tampered},
      {"a spliced payload", "Bearer " + spliced},
      {"a token signed with another secret", "Bearer " + otherSecret.Issue(userId, 0, TokenKind::Session, UnixNow())},
      {"an expired token", "Bearer " + sameSecret.Issue(userId, 0, TokenKind::Session, UnixNow() - 3600)},
      {"a refresh token used as a session", "Bearer " + refreshToken},
      {"a token of another generation", "Bearer " + sameSecret.Issue(userId, 7, TokenKind::Session, UnixNow())},
      {"an unsigned token", "Bearer eyJhbGciOiJub25lIn0.eyJ1aWQiOiJ4IiwiZXhwIjo0MDAwMDAwMDAwfQ."},
      {"the server key instead of a session", BasicHeader(server->GetSettings().serverKey)},
  };
  for (const auto& c : cases) {
    Headers headers;
    if (!c.header.empty()) headers.emplace_back("Authorization", c.header);
    Reply r = server->Raw("GET", "/v2/account", "", headers);
    EXPECT_EQ(r.status, 401) << c.what;
    EXPECT_EQ(r.Code(), 16) << c.what;
  }
  EXPECT_EQ(server->Bearer(token, "GET", "/v2/account").status, 200);
}

TEST_P(RequestBoundary, SignInsNeedTheServerKey) {
  const std::string body = R"({"id":"boundary-device-2"})";
  for (const std::string& header :
       std::vector<std::string>{"", BasicHeader("wrong-key"), BasicHeader(""), "Basic !!!", "Bearer " + token}) {
    Reply r = server->Raw("POST", "/v2/account/authenticate/device?utc_offset=0&", body, {{"Authorization", header}});
    EXPECT_EQ(r.status, 401) << header;
    EXPECT_EQ(r.Code(), 16) << header;
  }
}

TEST_P(RequestBoundary, ADeletedAccountsTokensStopWorking) {
  EXPECT_EQ(server->Bearer(token, "POST", "/v2/account/delete", "{}").status, 200);
  Reply r = server->Bearer(token, "GET", "/v2/account");
  EXPECT_EQ(r.status, 401);
  EXPECT_EQ(r.Code(), 16);
  Reply refresh = server->Basic("POST", "/v2/account/session/refresh", json{{"token", refreshToken}}.dump());
  EXPECT_EQ(refresh.status, 401);
  // The device signs in again as a new account; the old data is gone.
  json again = server->SignInDevice("boundary-device-1");
  EXPECT_TRUE(again["created"].get<bool>());
  EXPECT_NE(again["user_id"], userId);
}

TEST_P(RequestBoundary, UnknownPathsAnswerWithTheErrorBody) {
  Reply r = server->Bearer(token, "GET", "/v2/no/such/thing");
  EXPECT_EQ(r.status, 404);
  EXPECT_EQ(r.Code(), 5);
}

BRASSMOOR_BOTH_BACKENDS(RequestBoundary);

}  // namespace
}  // namespace gameserver::testing
