/*
 * Drives the account endpoints over HTTP: sign-in by device, email, mailed code and provider, then
 * session refresh, linking, unlinking and merging. Sign-ins and refreshes go out with Basic
 * authorization and yield a session, whose token then authorizes the Bearer calls that change the
 * account. Outcomes are mostly read from the reply's status and error code, but mailed codes and
 * mail counts come from the outbox file in the server's data folder. The last test starts its own
 * server to check the default provider setting.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <openssl/evp.h>

#include "gameserver/auth/TokenService.h"

#include "gameserver/support/TestServer.h"

namespace gameserver::testing {
namespace {

using nlohmann::json;

class AccountApi : public BackendTest {
 protected:
  // With this setting the server takes provider credentials of the form "test:" plus an id, so
  // "test:g-1" signs on as Google id "g-1" without asking the provider.
  void Configure(Settings& s) override { s.testProviderVerifier = true; }

  Reply SignIn(const std::string& path, const json& body) { return server->Basic("POST", path, body.dump()); }
  // Reads the newest mail, so call it right after the request whose code is wanted. The code is
  // taken as six characters from the first digit on, which requires that the mail text has no
  // digit before it. An empty outbox makes the JSON parse throw.
  std::string LastOutboxCode() {
    std::ifstream in(std::filesystem::path(server->GetSettings().dataDir) / "outbox.jsonl");
    std::string line, last;
    while (std::getline(in, line)) last = line;
    std::string text = json::parse(last)["text"];
    size_t at = text.find_first_of("0123456789");
    return text.substr(at, 6);
  }
};

TEST_P(AccountApi, DeviceSignInCreatesOnceThenFindsTheSameAccount) {
  json first = server->SignInDevice("account-device-1");
  EXPECT_TRUE(first["created"].get<bool>());
  json second = server->SignInDevice("account-device-1");
  EXPECT_FALSE(second["created"].get<bool>());
  EXPECT_EQ(first["user_id"], second["user_id"]);

  // With create=false an unknown device is an error and not a new account.
  Reply missing = SignIn("/v2/account/authenticate/device?create=false&utc_offset=0&", {{"id", "account-device-2"}});
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.Code(), 5);
  Reply shortId = SignIn("/v2/account/authenticate/device?utc_offset=0&", {{"id", "short"}});
  EXPECT_EQ(shortId.Code(), 3);
}

TEST_P(AccountApi, TheSessionTokenCarriesUidAndExp) {
  json session = server->SignInDevice("account-device-1");
  std::string token = session["token"];
  // The payload lies between the first and the last dot. In "aaa.bbbb.cc" these are at 3 and 8, so
  // 8 - 3 - 1 = 4 characters are taken from position 4.
  std::string payload = token.substr(token.find('.') + 1, token.rfind('.') - token.find('.') - 1);
  // Tokens use the URL-safe base64 alphabet without padding, while EVP_DecodeBlock wants the
  // standard alphabet and a length that is a multiple of four.
  for (char& c : payload) c = c == '-' ? '+' : c == '_' ? '/' : c;
  while (payload.size() % 4) payload += '=';
  std::string decoded(payload.size(), '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                          reinterpret_cast<const unsigned char*>(payload.data()), static_cast<int>(payload.size()));
  // EVP_DecodeBlock counts padding as zero bytes: 22 characters padded to 24 give n = 18 for 16
  // real bytes. Going through c_str() ends the text at the first zero, which the parser would
  // otherwise reject.
  json claims = json::parse(decoded.substr(0, static_cast<size_t>(n)).c_str());
  EXPECT_EQ(claims["uid"], session["user_id"]);
  EXPECT_GT(claims["exp"].get<int64_t>(), UnixNow());
}

TEST_P(AccountApi, RefreshGivesANewSessionOfTheSameUser) {
  json session = server->SignInDevice("account-device-1");
  Reply r = SignIn("/v2/account/session/refresh", {{"token", session["refresh_token"]}});
  ASSERT_EQ(r.status, 200);
  EXPECT_EQ(r.body["user_id"], session["user_id"]);
  EXPECT_EQ(server->Bearer(r.body["token"], "GET", "/v2/account").status, 200);
  // A session token is not a refresh token.
  EXPECT_EQ(SignIn("/v2/account/session/refresh", {{"token", session["token"]}}).Code(), 16);
}

TEST_P(AccountApi, EmailAndPassword) {
  json account{{"email", "Player@Example.com"}, {"password", "correct horse"}};
  Reply created = SignIn("/v2/account/authenticate/email", account);
  ASSERT_EQ(created.status, 200) << created.body.dump();
  EXPECT_TRUE(created.body["created"].get<bool>());
  // The address now differs in case from the one registered. Because create=false forbids a new
  // account, success means the lookup ignores case.
  Reply again = SignIn("/v2/account/authenticate/email?create=false&", {{"email", "player@example.com"}, {"password", "correct horse"}});
  ASSERT_EQ(again.status, 200);
  EXPECT_EQ(again.body["user_id"], created.body["user_id"]);
  EXPECT_EQ(SignIn("/v2/account/authenticate/email", {{"email", "player@example.com"}, {"password", "wrong horse"}}).Code(), 16);
  EXPECT_EQ(SignIn("/v2/account/authenticate/email", {{"email", "new@example.com"}, {"password", "short"}}).Code(), 3);
  // The password is kept only as a salted slow hash.
  std::ifstream db(server->GetSettings().DatabaseTarget(), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(db)), {});
  EXPECT_EQ(bytes.find("correct horse"), std::string::npos);
}

TEST_P(AccountApi, LoginCodesWorkOnceExpireAfterTooManyTriesAndGoToTheOutbox) {
  ASSERT_EQ(SignIn("/v2/login/email/get_code", {{"email", "code@example.com"}, {"create", true}}).status, 200);
  std::string code = LastOutboxCode();
  // A single wrong try must not use up the code, since the right one is still accepted next. The
  // account is created only by that successful check, not by the request for the code.
  Reply wrong = SignIn("/v2/login/email/verify_code", {{"email", "code@example.com"}, {"code", "not it"}, {"create", true}});
  EXPECT_EQ(wrong.Code(), 16);
  Reply ok = SignIn("/v2/login/email/verify_code", {{"email", "code@example.com"}, {"code", code}, {"create", true}});
  ASSERT_EQ(ok.status, 200) << ok.body.dump();
  EXPECT_TRUE(ok.body["created"].get<bool>());
  EXPECT_EQ(SignIn("/v2/login/email/verify_code", {{"email", "code@example.com"}, {"code", code}}).Code(), 16)
      << "a code works once";

  SignIn("/v2/login/email/get_code", {{"email", "code@example.com"}});
  code = LastOutboxCode();
  // Seven characters can never equal a six-character code, so each pass is surely a wrong try.
  for (int i = 0; i < server->GetSettings().loginCodeAttempts; ++i)
    SignIn("/v2/login/email/verify_code", {{"email", "code@example.com"}, {"code", "000000x"}});
  EXPECT_EQ(SignIn("/v2/login/email/verify_code", {{"email", "code@example.com"}, {"code", code}}).Code(), 16)
      << "the right code after the attempts ran out";
}

TEST_P(AccountApi, LoginCodeRequestsAndGuessesAreLimitedAcrossCodes) {
  auto mailsTo = [&](const std::string& address) {
    std::ifstream in(std::filesystem::path(server->GetSettings().dataDir) / "outbox.jsonl");
    int count = 0;
    for (std::string line; std::getline(in, line);) count += json::parse(line)["to"] == address;
    return count;
  };
  // Counts every request, also those that send no mail, because the client limit below is worked
  // out from it.
  int asked = 0;  // by this one client address
  auto askCode = [&](const std::string& address) {
    Reply r = SignIn("/v2/login/email/get_code", {{"email", address}, {"create", true}});
    ++asked;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, json::object()) << "the same answer whether or not a mail went out";
  };
  auto guess = [&](const std::string& code) {
    return SignIn("/v2/login/email/verify_code", {{"email", "guessed@example.com"}, {"code", code}, {"create", true}});
  };
  const Settings& limits = server->GetSettings();
  // Guesses count across codes: a fresh code brings no fresh guesses, and once
  // they are spent even the right code of a live one is refused.
  int guesses = 0;
  for (int i = 0; i < limits.loginCodesPerAddress; ++i) {
    askCode("guessed@example.com");
    // Stops one short of the tries a single code allows, so each code is still live when the next
    // replaces it. With 3 codes, 5 tries each and 10 guesses per address, the rounds make 4, 4 and
    // 2 guesses.
    for (int k = 0; k < limits.loginCodeAttempts - 1 && guesses < limits.loginGuessesPerAddress; ++k, ++guesses)
      EXPECT_EQ(guess("000000x").Code(), 16);
  }
  ASSERT_EQ(guesses, limits.loginGuessesPerAddress);
  // The newest code still has a try left, so only the limit on guesses per address can refuse it.
  EXPECT_EQ(guess(LastOutboxCode()).Code(), 16);

  // Per address: a few mails, then silence.
  for (int i = 0; i < limits.loginCodesPerAddress + 2; ++i) askCode("flooded@example.com");
  EXPECT_EQ(mailsTo("flooded@example.com"), limits.loginCodesPerAddress);
  // Per client address: many addresses from one client spend its own limit.
  const int left = limits.loginCodesPerClient - asked;
  ASSERT_GT(left, 0);
  for (int i = 0; i < left + 2; ++i) askCode("spread" + std::to_string(i) + "@example.com");
  EXPECT_EQ(mailsTo("spread" + std::to_string(left - 1) + "@example.com"), 1);
  EXPECT_EQ(mailsTo("spread" + std::to_string(left) + "@example.com"), 0);
}

TEST_P(AccountApi, LinkRefusesAnotherAccountsIdentityWithCode6) {
  std::string a = server->SignInDevice("account-device-1")["token"];
  std::string b = server->SignInDevice("account-device-2")["token"];
  EXPECT_EQ(server->Bearer(a, "POST", "/v2/account/link/device", R"({"id":"account-device-3"})").status, 200);
  Reply taken = server->Bearer(b, "POST", "/v2/account/link/device", R"({"id":"account-device-1"})");
  EXPECT_EQ(taken.status, 409);
  EXPECT_EQ(taken.Code(), 6);
  ASSERT_EQ(server->Bearer(a, "POST", "/v2/account/link/email", R"({"email":"a@example.com","password":"password a"})").status, 200);
  // The address already belongs to the first account, so a different password makes no difference.
  EXPECT_EQ(server->Bearer(b, "POST", "/v2/account/link/email", R"({"email":"a@example.com","password":"password b"})").Code(), 6);
  ASSERT_EQ(server->Bearer(a, "POST", "/v2/account/link/google/code", R"({"code":"test:g-1"})").status, 200);
  EXPECT_EQ(server->Bearer(b, "POST", "/v2/account/link/google/code", R"({"code":"test:g-1"})").Code(), 6);

  json account = server->Bearer(a, "GET", "/v2/account").body;
  // JSON arrays compare in order, so the device of the first sign-in must come before the linked
  // one.
  EXPECT_EQ(account["user"]["device_ids"], json({"account-device-1", "account-device-3"}));
  EXPECT_EQ(account["user"]["google_id"], "g-1");
  EXPECT_EQ(account["email"], "a@example.com");
}

TEST_P(AccountApi, UnlinkingTheLastIdentityIsRefused) {
  std::string token = server->SignInDevice("account-device-1")["token"];
  // The second identity lets the first unlink succeed. Once Apple is gone the device is the only
  // way in, and removing it would lock the player out.
  ASSERT_EQ(server->Bearer(token, "POST", "/v2/account/link/apple", R"({"token":"test:apple-1"})").status, 200);
  // The game unlinks Apple with an empty token.
  EXPECT_EQ(server->Bearer(token, "POST", "/v2/account/unlink/apple", R"({"token":""})").status, 200);
  Reply last = server->Bearer(token, "POST", "/v2/account/unlink/device", R"({"id":"account-device-1"})");
  EXPECT_EQ(last.status, 400);
  EXPECT_EQ(last.Code(), 9);
  // Finding the account again shows that the refused unlink left the device attached.
  EXPECT_EQ(server->SignInDevice("account-device-1")["created"], false);
}

TEST_P(AccountApi, ProviderSignInsGoThroughTheVerifier) {
  Reply ok = SignIn("/v2/account/authenticate/google/code?create=true&", {{"code", "test:player-7"}});
  ASSERT_EQ(ok.status, 200) << ok.body.dump();
  Reply again = SignIn("/v2/account/authenticate/google/code?create=false&", {{"code", "test:player-7"}});
  EXPECT_EQ(again.body["user_id"], ok.body["user_id"]);
  // Even with the test setting on, a credential without the "test:" prefix is refused.
  Reply refused = SignIn("/v2/account/authenticate/apple", {{"token", "a real apple token"}});
  EXPECT_EQ(refused.Code(), 16);
}

TEST_P(AccountApi, MergeMovesTheOtherAccountsIdentitiesAndRevokesItsTokens) {
  json current = server->SignInDevice("account-device-1");
  json other = server->SignInDevice("account-device-2");
  std::string otherToken = other["token"];
  ASSERT_EQ(server->Bearer(otherToken, "POST", "/v2/account/link/google/code", R"({"code":"test:g-2"})").status, 200);

  // The caller's own session is valid here. The bad token is in the body, so the error is 3 and
  // not the 16 that a refused sign-in gives.
  EXPECT_EQ(server->Bearer(current["token"], "POST", "/v2/account/merge", json{{"from_account_session_token", "forged"}}.dump()).Code(), 3);
  Reply merged = server->Bearer(current["token"], "POST", "/v2/account/merge",
                                json{{"from_account_session_token", otherToken}}.dump());
  ASSERT_EQ(merged.status, 200) << merged.body.dump();
  EXPECT_EQ(merged.body["account"]["user"]["google_id"], "g-2");
  EXPECT_EQ(server->Bearer(otherToken, "GET", "/v2/account").Code(), 16);
  // The merged account's device now leads to the surviving user, so its owner still gets in
  // although the old token is dead.
  EXPECT_EQ(server->SignInDevice("account-device-2")["user_id"], current["user_id"]);
}

// Uses a server of its own, because the fixture above turns the test setting on.
TEST(AccountApiDefaults, ProviderSignInsAreRefusedWithoutTheTestSetting) {
  TestServer server(Backend::Sqlite);
  Reply r = server.Basic("POST", "/v2/account/authenticate/google/code", R"({"code":"test:player-7"})");
  EXPECT_EQ(r.status, 401);
  EXPECT_EQ(r.Code(), 16);
}

BRASSMOOR_BOTH_BACKENDS(AccountApi);

}  // namespace
}  // namespace gameserver::testing
