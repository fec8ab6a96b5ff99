// Player profiles: the public face of a player on leaderboards and profile peeks.
#include "gameserver/api/Services.h"
#include "gameserver/api/Validation.h"
#include "gameserver/http/ApiError.h"
#include "gameserver/http/JsonBody.h"

namespace gameserver {
namespace {

constexpr size_t kMaxProfilesPerCall = 100;

Json ProfileOf(const Services& s, const std::string& userId, const ProfileRow& profile) {
  int64_t points = 0, rank = 0;
  if (!s.settings.profileLeaderboard.empty()) {
    if (auto record = s.repository.ScoreOf(s.Leaderboard(s.settings.profileLeaderboard), userId)) {
      points = record->score;
      rank = record->rank;
    }
  }
  return s.PlayerData(userId, profile, points, rank);
}

// With `fallback`, an account without a stored profile answers with its account's name.
Json Profiles(const Services& s, RequestContext& c, bool fallback) {
  JsonBody body(c.Body(), {"user_ids"});
  auto ids = body.Texts("user_ids");
  if (ids.size() > kMaxProfilesPerCall) throw ApiError(GrpcCode::InvalidArgument, "too many user ids");
  Json profiles = Json::object();
  for (const auto& id : ids) {
    if (auto profile = s.repository.FindProfile(id)) profiles[id] = ProfileOf(s, id, *profile);
    else if (fallback && s.repository.FindAccount(id)) profiles[id] = ProfileOf(s, id, {});
  }
  return Json{{"player_profiles", profiles}};
}

std::optional<std::string> CheckedText(const JsonBody& body, const char* member, size_t maxBytes) {
  auto text = body.Text(member);
  if (text && !text->empty() && !validation::IsShortText(*text, maxBytes))
    throw ApiError(GrpcCode::InvalidArgument, std::string("invalid ") + member);
  return text;
}

}  // namespace

void RegisterProfileEndpoints(HttpApi& api, const Services& s) {
  api.Route("POST", "/v2/player_profile", Auth::Bearer, [&s](RequestContext& c) {
    JsonBody body(c.Body(), {});
    return Json{{"player_profile", ProfileOf(s, c.userId, s.repository.FindProfile(c.userId).value_or(ProfileRow{}))}};
  });
  api.Route("POST", "/v2/player_profiles", Auth::Bearer, [&s](RequestContext& c) { return Profiles(s, c, false); });
  api.Route("POST", "/v2/player_profiles/fallback", Auth::Bearer, [&s](RequestContext& c) { return Profiles(s, c, true); });

  api.Route("POST", "/v2/player_profile/update", Auth::Bearer, [&s](RequestContext& c) {
    JsonBody body(c.Body(), {"badge_ids", "display_name", "avatar_id", "avatar_url", "country_code", "frame_id"});
    body.Texts("badge_ids");  // checked; badges are not kept by the server
    ProfileRow update{body.Text("display_name"), CheckedText(body, "avatar_id", 128), CheckedText(body, "avatar_url", 512),
                      body.Text("country_code"), CheckedText(body, "frame_id", 128)};
    // A refused name or country leaves the stored profile as it was and says which rule failed.
    const char* result = "SUCCESS";
    if (update.displayName && !validation::IsDisplayName(*update.displayName)) result = "INVALID_DISPLAY_NAME";
    else if (update.countryCode && !update.countryCode->empty() && !validation::IsCountryCode(*update.countryCode))
      result = "INVALID_COUNTRY_CODE";
    else s.repository.SaveProfile(c.userId, update);
    auto stored = s.repository.FindProfile(c.userId).value_or(ProfileRow{});
    return Json{{"player_profile", ProfileOf(s, c.userId, stored)}, {"result", result}};
  });
}

}  // namespace gameserver
