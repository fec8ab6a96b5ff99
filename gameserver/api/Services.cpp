/*
 * Builds the answers that several endpoint groups share, out of repository rows, settings and
 * tokens. The Services methods keep no state of their own: each call looks up what it needs, and a
 * missing leaderboard or account ends the request with NOT_FOUND. FormatTime and ClampToInt32
 * bring stored values into the form the answers carry.
 */
#include "gameserver/api/Services.h"

#include <chrono>
#include <limits>

#include "gameserver/http/ApiError.h"

namespace gameserver {

std::string FormatTime(int64_t unixMicros) {
  // By hand rather than gmtime and printf: a read of ten objects writes ten of
  // these, and the library pair cost more than the rest of the answer's text.
  using namespace std::chrono;
  const sys_time<microseconds> time{microseconds(unixMicros)};
  // Rounding down rather than towards zero keeps the time of day positive before 1970: -1
  // microsecond becomes 23:59:59.999999 on 1969-12-31.
  const sys_days day = floor<days>(time);
  const year_month_day date{day};
  const hh_mm_ss clock{time - day};
  char text[] = "0000-00-00T00:00:00.000000Z";
  // Writes the digits from right to left over the template's zeros, so 7 in a width of 2 becomes
  // "07". Digits beyond the width are dropped, so the year has to lie within 0 to 9999.
  auto put = [&text](size_t at, int64_t value, size_t width) {
    for (size_t i = width; i-- > 0; value /= 10) text[at + i] = static_cast<char>('0' + value % 10);
  };
  put(0, static_cast<int>(date.year()), 4);
  put(5, static_cast<unsigned>(date.month()), 2);
  put(8, static_cast<unsigned>(date.day()), 2);
  put(11, clock.hours().count(), 2);
  put(14, clock.minutes().count(), 2);
  put(17, clock.seconds().count(), 2);
  put(20, clock.subseconds().count(), 6);
  // Leaves out the terminating zero, which sizeof counts.
  return std::string(text, sizeof text - 1);
}

// Holds a value at the nearest limit instead of letting it wrap: 3000000000 becomes 2147483647.
int32_t ClampToInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

LeaderboardDefinition Services::Leaderboard(const std::string& id) const {
  // The config is searched first, so its board wins over a stored one with the same id.
  for (const auto& board : settings.leaderboards)
    if (board.id == id) return board;
  if (auto stored = repository.FindStoredLeaderboard(id)) return *stored;
  throw ApiError(GrpcCode::NOT_FOUND, "no such leaderboard");
}

CairnHttp::Session Services::Session(const SignInResult& signIn) const {
  // One reading of the clock serves both tokens, so they are issued for the same moment.
  const int64_t now = UnixNow();
  CairnHttp::Session out;
  out.Created = signIn.created;
  out.Token = tokens.Issue(signIn.accountId, signIn.tokenGeneration, TokenKind::Session, now);
  out.RefreshToken = tokens.Issue(signIn.accountId, signIn.tokenGeneration, TokenKind::Refresh, now);
  out.UserId = signIn.accountId;
  return out;
}

CairnHttp::PlayerData Services::PlayerData(const std::string& userId, const ProfileRow& profile, int64_t points,
                                           int64_t rank) const {
  CairnHttp::PlayerData out;
  out.UserId = userId;
  out.DisplayName = profile.displayName;
  out.AvatarURL = profile.avatarUrl;
  out.AvatarID = profile.avatarId;
  out.Points = ClampToInt32(points);
  out.PositionInRanking = ClampToInt32(rank);
  out.CountryCode = profile.countryCode;
  out.FrameID = profile.frameId;
  return out;
}

CairnHttp::Account Services::Account(const std::string& userId) const {
  auto account = repository.FindAccount(userId);
  if (!account) throw ApiError(GrpcCode::NOT_FOUND, "no such account");
  CairnHttp::User user;
  user.Id = account->id;
  user.DisplayName = account->displayName;
  user.AvatarUrl = account->avatarUrl;
  // Account times are kept in seconds, while FormatTime takes microseconds.
  user.CreateTime = FormatTime(account->createTime * 1000000);
  user.UpdateTime = FormatTime(account->updateTime * 1000000);
  CairnHttp::Account out;
  // Devices and "orvane" ids collect in lists. The other providers have one field each, so the
  // last identity listed wins, and a provider not named here is skipped.
  for (const auto& identity : repository.Identities(userId)) {
    const std::string& p = identity.provider;
    if (p == "device") {
      user.DeviceIds->push_back(identity.subject);
      out.Devices->push_back(CairnHttp::AccountDevice{identity.subject});
    } else if (p == "orvane") user.OrvaneIds->push_back(identity.subject);
    else if (p == "email") out.Email = identity.subject;
    else if (p == "facebook") user.FacebookId = identity.subject;
    else if (p == "google") user.GoogleId = identity.subject;
    else if (p == "gamecenter") user.GamecenterId = identity.subject;
    else if (p == "apple") user.AppleId = identity.subject;
    else if (p == "facebookinstantgame") user.FacebookInstantGameId = identity.subject;
  }
  // Moved only now, because the loop above is still filling it.
  out.User = std::move(user);
  if (account->verifyTime) out.VerifyTime = FormatTime(*account->verifyTime * 1000000);
  return out;
}

}  // namespace gameserver
