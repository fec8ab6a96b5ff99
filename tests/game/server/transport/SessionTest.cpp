/*
 * Checks how a session is built from the claims in its tokens, when it counts as expired and which
 * tokens are refused. No server is involved: MakeJwt wraps a JSON payload into a token, and the
 * fixture's manual clock supplies the present time. Expiry is tested at exact ticks, and the range
 * of dates at both of its ends.
 */
#include "game/server/transport/Session.h"

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "game/server/CairnClientTest.h"

using namespace Cairn;
using testing_support::MakeJwt;

namespace {

class SessionTest : public testing_support::EngineTest {};

// The extra ticks let a test step just past a whole second, the smallest distance a DateTime can
// express.
engine::DateTime AtUnix(int64_t seconds, int64_t extraTicks = 0) {
  return engine::DateTime(engine::DateTime::UnixEpochTicks + seconds * engine::TimeSpan::TicksPerSecond + extraTicks,
                          engine::DateTimeKind::Utc);
}

TEST_F(SessionTest, ClaimsGiveTheUserAndTheExpiry) {
  Session session(MakeJwt(R"({"exp":4000,"uid":"u1","other":true})"), std::nullopt, true);
  EXPECT_EQ(session.ExpireTime(), 4000);
  EXPECT_EQ(session.UserId(), "u1");
  EXPECT_TRUE(session.Created());
  // The second named by exp still counts as valid, and one tick later the session has expired.
  EXPECT_FALSE(session.HasExpired(AtUnix(4000)));
  EXPECT_TRUE(session.HasExpired(AtUnix(4000, 1)));
  EXPECT_EQ(session.RefreshExpireTime(), 0);
  // Without a refresh token the refresh expiry is 0, which lies before the clock's present and so
  // counts as expired.
  EXPECT_TRUE(session.IsRefreshExpired());
  EXPECT_TRUE(session.Vars().empty());
  // 2026-01-01 12:00:00 UTC on the fixture's manual clock.
  EXPECT_EQ(session.CreateTime(), 1767268800);

  // A uid given as a number is taken over as text.
  Session refreshed(MakeJwt(R"({"exp":5000000000,"uid":7})"), MakeJwt(R"({"exp":6000000000})"), false);
  EXPECT_EQ(refreshed.ExpireTime(), 5000000000LL) << "64-bit seconds";
  EXPECT_EQ(refreshed.UserId(), "7");
  EXPECT_EQ(refreshed.RefreshExpireTime(), 6000000000LL);
  EXPECT_FALSE(refreshed.IsRefreshExpired());
}

TEST_F(SessionTest, PayloadsArePaddedToWholeBase64Quads) {
  // "abcdefg" is 10 base64url characters (two "=" to add); "abcdefghi" is 12 (none).
  EXPECT_EQ(Session::JwtUnpack("h.YWJjZGVmZw.s"), "abcdefg");
  EXPECT_EQ(Session::JwtUnpack("h.YWJjZGVmZ2hp.s"), "abcdefghi");
  // Covers the two characters in which base64url differs from plain base64, and a length of three,
  // which needs one "=".
  EXPECT_EQ(Session::JwtUnpack("h.-_8.s"), "\xfb\xff");
}

TEST_F(SessionTest, RestoreAndBadTokens) {
  // A missing or empty token means that there is nothing to restore and gives null. A token that
  // is present but malformed throws instead.
  EXPECT_EQ(Session::Restore(std::nullopt), nullptr);
  EXPECT_EQ(Session::Restore(std::string()), nullptr);
  auto restored = Session::Restore(MakeJwt(R"({"exp":4000,"uid":"u1"})"));
  ASSERT_NE(restored, nullptr);
  EXPECT_FALSE(restored->Created());

  for (const std::string& token :
       {std::string("not-a-jwt"), std::string("a.!!!.c"), MakeJwt("[1,2]"), MakeJwt("not json"),
        MakeJwt(R"({"uid":"u1"})"), MakeJwt(R"({"exp":4000})"), MakeJwt(R"({"exp":"soon","uid":"u1"})"),
        // Outside the dates a tick count can hold: milliseconds, not seconds, and the unsigned top.
        MakeJwt(R"({"exp":1767268800000,"uid":"u1"})"), MakeJwt(R"({"exp":253402300800,"uid":"u1"})"),
        MakeJwt(R"({"exp":-62135596801,"uid":"u1"})"), MakeJwt(R"({"exp":18446744073709551615,"uid":"u1"})")}) {
    EXPECT_THROW(Session(token, std::nullopt, false), engine::FormatException) << token;
    EXPECT_THROW(Session::Restore(token), engine::FormatException) << token;
  }
  // A bad refresh token fails the whole session even though the main token is good.
  EXPECT_THROW(Session(MakeJwt(R"({"exp":4000,"uid":"u1"})"), std::string("bad"), false), engine::FormatException);

  // The last second of the year 9999 is accepted, while one second more is refused in the list
  // above. MaxValue lies within that second but after its start, so the session has expired by
  // then.
  Session last(MakeJwt(R"({"exp":253402300799,"uid":"u1"})"), std::nullopt, false);
  EXPECT_FALSE(last.HasExpired(AtUnix(253402300799)));
  EXPECT_TRUE(last.HasExpired(engine::DateTime::MaxValue()));
  // The first second of year 1, the lower end of the range; one second less is refused above.
  Session first(MakeJwt(R"({"exp":-62135596800,"uid":"u1"})"), std::nullopt, false);
  EXPECT_TRUE(first.HasExpired(AtUnix(0)));
}

TEST_F(SessionTest, TextFormNeverShowsTheTokens) {
  std::string token = MakeJwt(R"({"exp":4000,"uid":"u1"})");
  // The same token serves as main and refresh token, so a single search covers both.
  Session session(token, token, false);
  std::string text = session.ToString();
  EXPECT_EQ(text.find(token), std::string::npos);
  EXPECT_NE(text.find("Created=False"), std::string::npos) << text;
  EXPECT_NE(text.find("ExpireTime=4000"), std::string::npos) << text;
  EXPECT_NE(text.find("Variables={}"), std::string::npos) << text;
  EXPECT_NE(text.find("UserId='u1'"), std::string::npos) << text;
}

}  // namespace
