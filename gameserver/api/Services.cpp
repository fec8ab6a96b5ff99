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
  throw ApiError(GrpcCode::NotFound, "no leaderboard \"" + id + "\"");
}

Json Services::Session(const SignInResult& signIn) const {
  const int64_t now = UnixNow();
  Json out;
  out["created"] = signIn.created;
  out["token"] = tokens.Issue(signIn.accountId, signIn.tokenGeneration, TokenKind::Session, now);
  out["refresh_token"] = tokens.Issue(signIn.accountId, signIn.tokenGeneration, TokenKind::Refresh, now);
  out["user_id"] = signIn.accountId;
  return out;
}

Json Services::PlayerData(const std::string& userId, const ProfileRow& profile, int64_t points, int64_t rank) const {
  Json out;
  out["user_id"] = userId;
  std::optional<std::string> name = profile.displayName;
  if (!name) {
    if (auto account = repository.FindAccount(userId)) name = account->displayName;
  }
  if (name) out["display_name"] = *name;
  if (profile.avatarUrl) out["avatar_url"] = *profile.avatarUrl;
  if (profile.avatarId) out["avatar_id"] = *profile.avatarId;
  out["points"] = ClampToInt32(points);
  out["position_in_ranking"] = ClampToInt32(rank);
  if (profile.countryCode) out["country_code"] = *profile.countryCode;
  if (profile.frameId) out["frame_id"] = *profile.frameId;
  return out;
}

Json Services::Account(const std::string& userId) const {
  auto account = repository.FindAccount(userId);
  if (!account) throw ApiError(GrpcCode::NotFound, "no such account");
  Json user;
  user["id"] = account->id;
  if (account->displayName) user["display_name"] = *account->displayName;
  if (account->avatarUrl) user["avatar_url"] = *account->avatarUrl;
  Json deviceIds = Json::array(), orvaneIds = Json::array(), devices = Json::array();
  std::optional<std::string> email;
  for (const auto& identity : repository.Identities(userId)) {
    if (identity.provider == "device") {
      deviceIds.push_back(identity.subject);
      devices.push_back(Json{{"id", identity.subject}});
    } else if (identity.provider == "orvane") orvaneIds.push_back(identity.subject);
    else if (identity.provider == "email") email = identity.subject;
    else if (identity.provider == "facebook") user["facebook_id"] = identity.subject;
    else if (identity.provider == "google") user["google_id"] = identity.subject;
    else if (identity.provider == "gamecenter") user["gamecenter_id"] = identity.subject;
    else if (identity.provider == "apple") user["apple_id"] = identity.subject;
    else if (identity.provider == "facebookinstantgame") user["facebook_instant_game_id"] = identity.subject;
  }
  user["device_ids"] = deviceIds;
  user["orvane_ids"] = orvaneIds;
  user["create_time"] = FormatTime(account->createTime * 1000000);
  user["update_time"] = FormatTime(account->updateTime * 1000000);
  Json out;
  out["user"] = user;
  out["devices"] = devices;
  if (email) out["email"] = *email;
  if (account->verifyTime) out["verify_time"] = FormatTime(*account->verifyTime * 1000000);
  return out;
}

}  // namespace gameserver
