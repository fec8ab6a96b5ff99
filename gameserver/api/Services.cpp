#include "gameserver/api/Services.h"

#include <ctime>
#include <limits>

#include "gameserver/http/ApiError.h"

namespace gameserver {

std::string FormatTime(int64_t unixMicros) {
  std::time_t seconds = static_cast<std::time_t>(unixMicros / 1000000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(unixMicros % 1000000));
  return text;
}

int32_t ClampToInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

LeaderboardDefinition Services::Leaderboard(const std::string& id) const {
  for (const auto& board : settings.leaderboards)
    if (board.id == id) return board;
  if (auto stored = repository.FindStoredLeaderboard(id)) return *stored;
  throw ApiError(GrpcCode::NOT_FOUND, "no such leaderboard");
}

CairnHttp::Session Services::Session(const SignInResult& signIn) const {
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
  user.CreateTime = FormatTime(account->createTime * 1000000);
  user.UpdateTime = FormatTime(account->updateTime * 1000000);
  CairnHttp::Account out;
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
  out.User = std::move(user);
  if (account->verifyTime) out.VerifyTime = FormatTime(*account->verifyTime * 1000000);
  return out;
}

}  // namespace gameserver
