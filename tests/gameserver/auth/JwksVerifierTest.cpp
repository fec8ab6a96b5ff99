/*
 * Signs identity tokens with test keys and checks which ones sign a player in, then drives the
 * key-caching verifier alone with a clock the test moves. The fixture publishes one provider's key
 * set as a file and the other's over a local HTTP server, so both ways of loading keys are used.
 * Its tests go through the sign-in endpoints and compare status, error code and user id. The tests
 * at the end call the verifier and the key-set parser directly, because refetching depends on
 * time.
 */
#include "gameserver/auth/JwksVerifier.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/net/LocalHttpServer.h"
#include "gameserver/auth/TokenService.h"
#include "gameserver/support/SigningKey.h"
#include "gameserver/support/TestServer.h"

namespace gameserver::testing {
namespace {

using nlohmann::json;

// A function-local static is built once per process, so the key published by Jwk() and the one
// used by Sign() stay the same pair in every test.
const SigningKey& AppleKey() {
  static const SigningKey key("apple-key-1");
  return key;
}
const SigningKey& GoogleKey() {
  static const SigningKey key("google-key-1");
  return key;
}
// It shares its id with AppleKey but is a key of its own. A token signed with it finds a published
// key by id, so the signature is what has to give it away.
const SigningKey& ForeignKey() {  // never published
  static const SigningKey key("apple-key-1");
  return key;
}

// expiresIn counts seconds from now and may be negative: -5 gives a token that ran out five
// seconds ago.
json Claims(const std::string& issuer, const std::string& audience, const std::string& subject, int64_t expiresIn) {
  return {{"iss", issuer}, {"aud", audience}, {"sub", subject}, {"iat", UnixNow()}, {"exp", UnixNow() + expiresIn}};
}

// The text ends in a dot because the signature part is empty. The kid names a published key, so an
// unknown id cannot be the reason for the refusal.
std::string Unsigned(const json& claims) {
  return Base64Url(json{{"alg", "none"}, {"kid", "apple-key-1"}}.dump()) + "." + Base64Url(claims.dump()) + ".";
}

// The temporary stream closes at the end of the statement, so the text is on disk before the next
// line runs. Opening truncates, which lets the rotation test replace a key set in place.
void WriteFile(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

// The server with Apple's keys in a file and Google's served over HTTP.
class ProviderTokens : public BackendTest {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side from overwriting each other's
    // file.
    keysFile = std::filesystem::path(::testing::TempDir()) / ("apple-keys-" + std::to_string(::getpid()) + ".json");
    WriteFile(keysFile, json{{"keys", {AppleKey().Jwk()}}}.dump());
    google.server.Get("/oauth2/v3/certs", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(json{{"keys", {GoogleKey().Jwk()}}}.dump(), "application/json");
    });
    // Configure puts this server's URL into the settings, so it is started before the base class
    // sets up the game server.
    google.Start();
    BackendTest::SetUp();
  }
  void TearDown() override { std::filesystem::remove(keysFile); }
  void Configure(Settings& s) override {
    s.identityProviders["apple"] = {{"https://appleid.apple.com"}, "com.brassmoor.game", keysFile.string()};
    // Two spellings of the issuer are accepted; the sign-in test uses the one without a scheme.
    s.identityProviders["google"] = {{"https://accounts.google.com", "accounts.google.com"},
                                     "brassmoor-web.apps.example",
                                     google.Url("/oauth2/v3/certs")};
  }
  Reply Apple(const std::string& token) {
    return server->Basic("POST", "/v2/account/authenticate/apple?create=true&", json{{"token", token}}.dump());
  }
  // The signed token itself travels in the code field here, where the other provider's request has
  // a token field.
  Reply Google(const std::string& token) {
    return server->Basic("POST", "/v2/account/authenticate/google/code?create=true&", json{{"code", token}}.dump());
  }

  std::filesystem::path keysFile;
  testing_support::LocalHttpServer google;
};

TEST_P(ProviderTokens, TokensSignedWithThePublishedKeysSignIn) {
  Reply apple = Apple(AppleKey().Sign(Claims("https://appleid.apple.com", "com.brassmoor.game", "001.apple", 600)));
  ASSERT_EQ(apple.status, 200) << apple.body.dump();
  // Only the times differ from the first token. The same subject must lead back to the same
  // account.
  Reply again = Apple(AppleKey().Sign(Claims("https://appleid.apple.com", "com.brassmoor.game", "001.apple", 60)));
  EXPECT_EQ(again.body["user_id"], apple.body["user_id"]);

  Reply google = Google(GoogleKey().Sign(Claims("accounts.google.com", "brassmoor-web.apps.example", "g-42", 600)));
  ASSERT_EQ(google.status, 200) << google.body.dump();
  EXPECT_NE(google.body["user_id"], apple.body["user_id"]);
  json account = server->Bearer(google.body["token"], "GET", "/v2/account").body;
  EXPECT_EQ(account["user"]["google_id"], "g-42");
}

TEST_P(ProviderTokens, BadTokensAreRefusedWithCode16) {
  const std::string iss = "https://appleid.apple.com", aud = "com.brassmoor.game";
  json audienceList = Claims(iss, aud, "001.apple", 600);
  // Two plain strings in braces become a JSON array, not a key with its value.
  audienceList["aud"] = {"another.app", aud};
  ASSERT_EQ(Apple(AppleKey().Sign(audienceList)).status, 200);  // a list naming us is our audience

  json noSubject = Claims(iss, aud, "", 600);
  // The signed cases each spoil one property of a token that is otherwise accepted, so a failure
  // points at the check concerned.
  const std::pair<const char*, std::string> cases[] = {
      {"wrong audience", AppleKey().Sign(Claims(iss, "another.app", "001.apple", 600))},
      {"wrong issuer", AppleKey().Sign(Claims("https://evil.example", aud, "001.apple", 600))},
      {"expired", AppleKey().Sign(Claims(iss, aud, "001.apple", -5))},
      {"foreign key under a published id", ForeignKey().Sign(Claims(iss, aud, "001.apple", 600))},
      {"key id not published", AppleKey().Sign(Claims(iss, aud, "001.apple", 600), "unknown-key")},
      {"Google's key for Apple", GoogleKey().Sign(Claims(iss, aud, "001.apple", 600))},
      {"alg none", Unsigned(Claims(iss, aud, "001.apple", 600))},
      {"no subject", AppleKey().Sign(noSubject)},
      {"garbage", "not.a.token"},
      {"test credential", "test:001.apple"},
  };
  for (const auto& [name, token] : cases) {
    Reply r = Apple(token);
    EXPECT_EQ(r.status, 401) << name;
    EXPECT_EQ(r.Code(), 16) << name;
  }
  // The key is the right one for this provider, so the claims alone must cause the refusal.
  EXPECT_EQ(Google(GoogleKey().Sign(Claims(iss, aud, "g-1", 600))).Code(), 16);  // Apple's issuer and audience
}

BRASSMOOR_BOTH_BACKENDS(ProviderTokens);

TEST(JwksVerifier, AKeyIdNotYetSeenFetchesTheKeysAgainAtMostOncePerMinute) {
  auto file = std::filesystem::path(::testing::TempDir()) / ("rotating-keys-" + std::to_string(::getpid()) + ".json");
  WriteFile(file, json{{"keys", {AppleKey().Jwk()}}}.dump());
  int64_t now = UnixNow();
  // The entry holds issuers, audience, key location and a key lifetime of 600 seconds. The clock
  // reads now by reference, so changing the variable moves the verifier's time.
  JwksVerifier verifier({{"apple", {{"iss"}, "aud", file.string(), 600}}}, std::make_unique<RefusingVerifier>(),
                        [&] { return now; });
  ASSERT_EQ(verifier.Verify("apple", AppleKey().Sign(Claims("iss", "aud", "s", 600))), "s");

  // The provider rotates to a new key: the first token under it is refused until
  // a minute has passed since the last fetch, then the new keys are read.
  SigningKey rotated("apple-key-2");
  WriteFile(file, json{{"keys", {rotated.Jwk()}}}.dump());
  // The clock moves 61 + 700 = 761 seconds below, so this token lives 3600 seconds to keep expiry
  // out of the result.
  std::string token = rotated.Sign(Claims("iss", "aud", "s2", 3600));
  EXPECT_FALSE(verifier.Verify("apple", token));
  // This is just past the minute but well inside the 600-second lifetime, so the unknown key id,
  // not the age of the keys, causes the fetch.
  now += 61;
  EXPECT_EQ(verifier.Verify("apple", token), "s2");

  // Keys that cannot be read again leave the ones held in use.
  std::filesystem::remove(file);
  now += 700;  // past the keys' lifetime
  EXPECT_EQ(verifier.Verify("apple", token), "s2");
  EXPECT_FALSE(verifier.Verify("google", token)) << "an unconfigured provider goes to the refusing verifier";
}

TEST(JwksVerifier, ADocumentThatIsNotAJwksIsRefused) {
  EXPECT_THROW(ReadJwks("[]"), std::runtime_error);
  EXPECT_THROW(ReadJwks("{\"keys\":{}}"), std::runtime_error);
  // A key of another type is skipped without an error, so one such entry does not cost a provider
  // its other keys.
  EXPECT_TRUE(ReadJwks(R"({"keys":[{"kty":"EC","kid":"e1","x":"AA","y":"AA"}]})").empty());
}

}  // namespace
}  // namespace gameserver::testing
