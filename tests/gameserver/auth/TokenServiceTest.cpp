/*
 * Checks that tokens are bound to their expiry, kind and secret, then checks the password, code,
 * comparison and Base64 helpers. Times are passed into Issue and Verify as plain numbers, so
 * expiry is tested without waiting.
 */
#include "gameserver/auth/TokenService.h"

#include <gtest/gtest.h>

#include "game/server/transport/Base64.h"
#include "gameserver/auth/Crypto.h"

namespace gameserver {
namespace {

const std::string kSecret(48, 's');

TEST(TokenService, ATokenIsValidThroughItsExpirySecondAndNotAfter) {
  // The session lifetime is 100: issued at 5000, the token expires at 5100, which is still
  // accepted, while 5101 is not.
  TokenService tokens(kSecret, 100, 1000);
  std::string token = tokens.Issue("u1", 3, TokenKind::Session, 5000);
  auto claims = tokens.Verify(token, TokenKind::Session, 5100);
  ASSERT_TRUE(claims);
  EXPECT_EQ(claims->userId, "u1");
  EXPECT_EQ(claims->expiresAt, 5100);
  EXPECT_EQ(claims->generation, 3);
  EXPECT_FALSE(tokens.Verify(token, TokenKind::Session, 5101));
}

TEST(TokenService, KindsAreNotInterchangeable) {
  TokenService tokens(kSecret, 100, 1000);
  // At time 1 neither token has expired, so only the kind can refuse it.
  EXPECT_FALSE(tokens.Verify(tokens.Issue("u1", 0, TokenKind::Refresh, 0), TokenKind::Session, 1));
  EXPECT_FALSE(tokens.Verify(tokens.Issue("u1", 0, TokenKind::Session, 0), TokenKind::Refresh, 1));
  // Once checked, a token is remembered: its kind still counts.
  std::string session = tokens.Issue("u2", 0, TokenKind::Session, 0);
  EXPECT_TRUE(tokens.Verify(session, TokenKind::Session, 1));
  EXPECT_FALSE(tokens.Verify(session, TokenKind::Refresh, 1));
}

TEST(TokenService, ForeignAndMalformedTokensAreRefused) {
  TokenService tokens(kSecret, 100, 1000);
  TokenService other(std::string(48, 'o'), 100, 1000);
  // The first token is well formed but signed with another secret. The message is cut to 40
  // characters because the last one is 5000 long.
  for (const std::string& token : {other.Issue("u1", 0, TokenKind::Session, 0), std::string(), std::string("a.b.c"),
                                   std::string("eyJhbGciOiJub25lIn0.eyJ1aWQiOiJ1MSIsImV4cCI6OTk5OTksInR5cCI6InNlc3Npb24ifQ."),
                                   std::string(5000, 'x')})
    EXPECT_FALSE(tokens.Verify(token, TokenKind::Session, 1)) << token.substr(0, 40);
}

TEST(Crypto, PasswordHashesAreSaltedAndVerify) {
  // Each call draws its own salt, so equal passwords give different texts. The salt has to be part
  // of the stored text, since VerifyPassword is given nothing else.
  std::string a = crypto::HashPassword("correct horse", 1000);
  std::string b = crypto::HashPassword("correct horse", 1000);
  EXPECT_NE(a, b);
  EXPECT_TRUE(crypto::VerifyPassword("correct horse", a));
  EXPECT_FALSE(crypto::VerifyPassword("correct horsf", a));
  // Damaged records must answer false, not throw: an empty text, an iteration count of zero,
  // another algorithm and a salt that is not hexadecimal.
  for (const char* stored : {"", "pbkdf2-sha256$0$00$00", "md5$1$ab$cd", "pbkdf2-sha256$1000$zz$00"})
    EXPECT_FALSE(crypto::VerifyPassword("x", stored)) << stored;
}

TEST(Crypto, CodesAreDigitsAndComparisonIsExact) {
  std::string code = crypto::RandomDigits(6);
  EXPECT_EQ(code.size(), 6u);
  EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos);
  EXPECT_TRUE(crypto::ConstantTimeEquals("server-key", "server-key"));
  EXPECT_FALSE(crypto::ConstantTimeEquals("server-key", "server-kex"));
  // The shorter text is a prefix of the longer one, so the length has to count too.
  EXPECT_FALSE(crypto::ConstantTimeEquals("server-key", "server-key-longer"));
  EXPECT_EQ(Cairn::Base64::Decode("c2VydmVyLWtleTo="), std::optional<std::string>("server-key:"));
  EXPECT_FALSE(Cairn::Base64::Decode("not base64!"));
}

}  // namespace
}  // namespace gameserver
