// Player profiles: the public face of a player on leaderboards and profile peeks.
#include "gameserver/api/Services.h"
#include "gameserver/api/Validation.h"
#include "gameserver/http/ApiError.h"

namespace gameserver {
namespace {

// The profile as others see it: its name falling back to the account's, and the
// score and rank on the profile leaderboard when the config names one.
CairnHttp::PlayerData ProfileOf(const Services& s, const std::string& userId, ProfileRow profile) {
  if (!profile.displayName) {
    if (auto account = s.repository.FindAccount(userId)) profile.displayName = account->displayName;
  }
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
std::string Profiles(const Services& s, RequestContext& c, bool fallback) {
  auto request = ReadRequest<CairnHttp::GetPlayerProfilesReq>(c.Body());
  const auto& ids = Listed(request.UserIds);
  CairnHttp::GetPlayerProfilesResp answer;
  for (const auto& entry : ids) {
    if (!entry) continue;  // a null id names no one
    const std::string& id = *entry;
    if (auto profile = s.repository.FindProfile(id)) (*answer.PlayerProfiles)[id] = ProfileOf(s, id, *profile);
    else if (fallback && s.repository.FindAccount(id)) (*answer.PlayerProfiles)[id] = ProfileOf(s, id, {});
  }
  return Answer(answer);
}

const std::optional<std::string>& Checked(const std::optional<std::string>& text, const char* member, size_t maxBytes) {
  if (text && !text->empty() && !validation::IsShortText(*text, maxBytes))
    throw ApiError(GrpcCode::INVALID_ARGUMENT, std::string("invalid ") + member);
  return text;
}

}  // namespace

void RegisterProfileEndpoints(HttpApi& api, const Services& s) {
  api.Route("POST", "/v2/player_profile", Auth::Bearer, [&s](RequestContext& c) {
    ReadRequest<CairnHttp::GetPlayerProfileReq>(c.Body());
    CairnHttp::GetPlayerProfileResp answer;
    answer.PlayerProfile = ProfileOf(s, c.userId, s.repository.FindProfile(c.userId).value_or(ProfileRow{}));
    return Answer(answer);
  });
  api.Route("POST", "/v2/player_profiles", Auth::Bearer, [&s](RequestContext& c) { return Profiles(s, c, false); });
  api.Route("POST", "/v2/player_profiles/fallback", Auth::Bearer, [&s](RequestContext& c) { return Profiles(s, c, true); });

  api.Route("POST", "/v2/player_profile/update", Auth::Bearer, [&s](RequestContext& c) {
    auto request = ReadRequest<CairnHttp::UpdatePlayerProfileReq>(c.Body());
    // Badge ids are read as part of the record; the server keeps no badges.
    ProfileRow update{request.DisplayName, Checked(request.AvatarID, "avatar_id", 128),
                      Checked(request.AvatarURL, "avatar_url", 512), request.CountryCode,
                      Checked(request.FrameId, "frame_id", 128)};
    // A refused name or country leaves the stored profile as it was and says which rule failed.
    CairnHttp::UpdatePlayerProfileResp answer;
    answer.Result = CairnHttp::UpdatePlayerProfileResult::SUCCESS;
    if (update.displayName && !validation::IsDisplayName(*update.displayName))
      answer.Result = CairnHttp::UpdatePlayerProfileResult::INVALID_DISPLAY_NAME;
    else if (update.countryCode && !update.countryCode->empty() && !validation::IsCountryCode(*update.countryCode))
      answer.Result = CairnHttp::UpdatePlayerProfileResult::INVALID_COUNTRY_CODE;
    else s.repository.SaveProfile(c.userId, update);
    answer.PlayerProfile = ProfileOf(s, c.userId, s.repository.FindProfile(c.userId).value_or(ProfileRow{}));
    return Answer(answer);
  });
}

}  // namespace gameserver
