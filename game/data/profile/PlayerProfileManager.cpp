/*
 * Runs the player's online profile and the leaderboard requests over one shared server session. At
 * start the profile is fetched, merged with any unsent change or created fresh, and then its
 * country may be checked. Every change goes through UpdatePlayerProfile, which sets the current
 * copy, writes it to the preferences and fills a single waiting slot that SendLoop empties one
 * send at a time. The outcome of a send decides whether the preferences entry is dropped and
 * whether the current copy falls back to the server's. Leaderboard calls keep no state and report
 * through callbacks.
 */
#include "game/data/profile/PlayerProfileManager.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>

#include "engine/io/Preferences.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "engine/platform/SystemRegion.h"
#include "engine/random/Random.h"
#include "game/core/localization/Localization.h"
#include "game/core/platform/WebRequest.h"
#include "game/core/time/Realtime.h"
#include "game/data/CairnServer.h"
#include "game/data/profile/CountryCode.h"
#include "game/server/records/ApiJson.h"

namespace {

// 24 hours * 3600 = 86400 seconds.
constexpr int64_t kCountryCheckSeconds = PlayerProfileManager::COUNTRY_CHECK_INTERVAL_HOURS * 3600;

// A setting of the process; an engine reset forgets it.
std::string& GeoIpUrl() {
  static std::string url;
  // The static initialiser runs once, so repeated calls do not add a second reset hook.
  static const bool registered = (engine::AddResetHook([] { url.clear(); }), true);
  (void)registered;
  return url;
}

// Our flags also name places that are no two-letter region (US_HI, TIBET):
// the server takes only regions and refuses a whole update for anything else.
bool NamesRegion(const std::string& code) {
  if (code.size() != 2) return false;
  auto member = CountryCodeFromName(code);
  return member && *member != CountryCode::NONE;
}

// An exception_ptr can only be looked into by throwing it again. The pointer must not be null:
// rethrowing a null one is undefined.
std::string Describe(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

void PlayerProfileManager::ConfigureGeoIp(std::string baseUrl) { GeoIpUrl() = std::move(baseUrl); }
const std::string& PlayerProfileManager::GeoIpBaseUrl() { return GeoIpUrl(); }

PlayerProfileManager::PlayerProfileManager(CairnServer& cairnServer) : _cairnServer(cairnServer) {
  // Started in the body, once all members are initialised, because the coroutine uses them.
  _startup = StartAsync();
}

PlayerProfileManager::~PlayerProfileManager() = default;

engine::Task<> PlayerProfileManager::StartAsync() {
  // Playing offline is no failure: there is simply no online profile.
  if (!_cairnServer.Client()) co_return;
  std::optional<PlayerData> fetched;
  // The fetch has already logged the cause. Stopping here leaves the current profile empty and any
  // unsent change in the preferences for the next start.
  try {
    fetched = co_await GetPlayerProfileAsync();
  } catch (const std::exception&) {
    engine::Log::Warning("Failed to GET player profile");
    co_return;
  }
  co_await TryUpdateProfile(std::move(fetched));
}

engine::Task<std::optional<PlayerProfileManager::PlayerData>> PlayerProfileManager::GetPlayerProfileAsync() {
  Cairn::CairnHttpClient* client = _cairnServer.Client();
  // A missing session and a failed request both end up here, so they share one log line and reach
  // the caller as an exception.
  std::exception_ptr failure;
  if (!client || !_cairnServer.IsUserAuthenticated()) {
    failure = std::make_exception_ptr(std::runtime_error("no server session"));
  } else {
    try {
      CairnHttp::GetPlayerProfileResp answer = co_await client->GetPlayerProfileAsync(CairnHttp::GetPlayerProfileReq{});
      co_return std::move(answer.PlayerProfile);
    } catch (...) {
      failure = std::current_exception();
    }
  }
  engine::Log::Error("Failed to retrieve player profile " + Describe(failure));
  std::rethrow_exception(failure);
}

engine::Task<> PlayerProfileManager::TryUpdateProfile(std::optional<PlayerData> data) {
  try {
    if (!data) throw std::runtime_error("the server answered no profile");
    // Recorded before any send, because a refused update falls back to this copy.
    _storedProfile = data;
    // The merge starts from the server's copy and overwrites only these five fields; whatever else
    // the server holds is kept. The merged profile then replaces the fetched one, so the country
    // check below judges the player's own latest country.
    if (std::optional<PlayerData> unsent = UnsentProfile()) {
      // Last session's change never reached the server: it is the player's latest word.
      PlayerData merged = *data;
      merged.DisplayName = unsent->DisplayName;
      merged.AvatarID = unsent->AvatarID;
      merged.AvatarURL = unsent->AvatarURL;
      merged.FrameID = unsent->FrameID;
      merged.CountryCode = unsent->CountryCode;
      UpdatePlayerProfile(merged);
      data = std::move(merged);
    } else if (!data->DisplayName && !data->AvatarURL) {
      std::string country = co_await DetectCountryByIPAsync();
      PlayerData fresh;
      fresh.DisplayName = Orvane::Distribution::Localization::GetTranslation("player") + "_" +
                          std::to_string(engine::Random::Range(1000, 99999));
      fresh.AvatarID = "avatar_gearcaveman";
      fresh.FrameID = "default_frame_id";
      fresh.CountryCode = country.empty() ? "NONE" : country;
      // The check time stays unwritten: the next session checks the country again.
      UpdatePlayerProfile(std::move(fresh));
      co_return;
    } else {
      // The server already holds this profile, so it becomes current without a send.
      _playerProfile = data;
    }
    // Comes after the current profile is set, since the country update copies that one. A country
    // that is missing or "NONE" is checked at every start, whatever the stored time says.
    if (ShouldCheckCountryCode(data->CountryCode.value_or(""))) co_await UpdateCountryCodeAsync(*data);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Error inside TryUpdateProfile: ") + e.what());
  }
}

bool PlayerProfileManager::ShouldCheckCountryCode(const std::string& code) const {
  if (code.empty() || code == "NONE" || !engine::Preferences::HasKey(LAST_COUNTRY_CHECK_KEY)) return true;
  std::string stored = engine::Preferences::GetString(LAST_COUNTRY_CHECK_KEY);
  int64_t last = 0;
  try {
    // Text without a leading number, or with one too large for 64 bits, throws here and makes the
    // check due.
    last = std::stoll(stored);
  } catch (const std::exception&) {
    return true;  // an unreadable time is no time
  }
  // With a stored time of 1700000000 the next check is due from 1700086400 on.
  return GetUnixTimestamp(Realtime::UtcNow()) - last >= kCountryCheckSeconds;
}

engine::Task<> PlayerProfileManager::UpdateCountryCodeAsync(PlayerData current) {
  std::string detected = co_await DetectCountryByIPAsync();
  const std::string stored = current.CountryCode.value_or("");
  // A detection that found nothing never replaces a known country, and an unchanged country causes
  // no send.
  if (!detected.empty() && detected != "NONE" && (stored.empty() || stored == "NONE" || stored != detected)) {
    // Any edit made while the service answered is kept: the copy is of the current profile.
    PlayerData copy = _playerProfile.value_or(current);
    copy.CountryCode = detected;
    UpdatePlayerProfile(std::move(copy));
  }
  // Written whatever the detection found, so a failing service is not asked again for a known
  // country until the interval has passed. It is not written if the detection throws.
  engine::Preferences::SetString(LAST_COUNTRY_CHECK_KEY, std::to_string(GetUnixTimestamp(Realtime::UtcNow())));
  engine::Preferences::Save();
}

std::string PlayerProfileManager::GetSystemCountry() {
  std::string region = engine::Platform::systemRegion();
  return NamesRegion(region) ? region : "NONE";
}

// Each handled failure falls back to the device region, so the caller gets a region code or "NONE"
// rather than an error. The checks run from the outside in: service set, request answered, text
// readable, status good, code known.
engine::Task<std::string> PlayerProfileManager::DetectCountryByIPAsync() {
  if (GeoIpBaseUrl().empty()) {
    engine::Log::Warning("GeoIP Error: no GeoIP service is set");
    co_return GetSystemCountry();
  }
  FinishedWebRequest answer = co_await WebRequest::GetAsync(GeoIpBaseUrl() + GEOIP_PATH);
  if (!answer.error.empty()) {
    engine::Log::Warning("GeoIP Error: " + answer.error);
    co_return GetSystemCountry();
  }
  GeoIpResponse response;
  engine::json::ReadResult read = engine::json::PopulateFromText(answer.text, response);
  if (!read) {
    engine::Log::Error("GeoIP Parsing Error: " + read.errors.front());
    co_return GetSystemCountry();
  }
  // A readable answer can still report a failure of its own, and then its country code is not
  // used.
  if (response.status != "success") {
    engine::Log::Error("GeoIP Error: " + response.status + " - " + response.message);
    co_return GetSystemCountry();
  }
  // The answer is outside input: only a code that names a region is taken.
  if (!NamesRegion(response.countryCode)) {
    engine::Log::Error("GeoIP Error: the answer names no known region");
    co_return GetSystemCountry();
  }
  co_return response.countryCode;
}

void PlayerProfileManager::UpdatePlayerProfile(PlayerData data, std::function<void()> success,
                                               std::function<void()> fail) {
  // The order matters: the change is current and on disk before any send begins, so a kill during
  // the send loses nothing.
  _playerProfile = data;
  engine::Preferences::SetString(UNSENT_PROFILE_KEY, CairnHttp::ApiJson::Write(data));
  engine::Preferences::Save();
  // The slot is reused when a change already waits: the data is replaced but the callbacks add up.
  // With A in flight, B and then C arrive; only C is sent after A, and the callbacks of both B and
  // C run on C's outcome.
  if (!_next) _next.emplace();
  _next->data = std::move(data);
  if (success) _next->successes.push_back(std::move(success));
  if (fail) _next->failures.push_back(std::move(fail));
  // A running loop finds the filled slot by itself; a second loop would break the one-at-a-time
  // rule.
  if (!_sendLoopRunning) _sending = SendLoop();
}

engine::Task<> PlayerProfileManager::SendLoop() {
  _sendLoopRunning = true;
  while (_next) {
    // The slot is emptied before the wait, so a filled slot afterwards means a newer change came
    // in during this send.
    PendingSend send = std::move(*_next);
    _next.reset();
    SendOutcome outcome = co_await SendAsync(send.data);
    // A refused profile would be refused again: only a profile that never got an answer is kept for later.
    if (!_next && outcome != SendOutcome::Failed) {
      engine::Preferences::DeleteKey(UNSENT_PROFILE_KEY);
      engine::Preferences::Save();
    }
    // Updated even when a newer change waits, so a later refusal falls back to the last profile
    // the server accepted.
    if (outcome == SendOutcome::Stored) _storedProfile = send.data;
    // What the server refused is not the player's profile: the views go back to what it holds.
    if (outcome == SendOutcome::Refused && !_next && _storedProfile) _playerProfile = _storedProfile;
    // Callbacks run after the state is settled. One that calls UpdatePlayerProfile only fills the
    // slot, as the loop still counts as running, and the loop condition then picks it up.
    for (auto& callback : outcome == SendOutcome::Stored ? send.successes : send.failures) callback();
  }
  _sendLoopRunning = false;
}

// Failed means no usable answer came, Refused means the server answered with something other than
// SUCCESS. SendLoop relies on this difference to keep or drop the unsent copy.
engine::Task<PlayerProfileManager::SendOutcome> PlayerProfileManager::SendAsync(const PlayerData& data) {
  CairnHttp::UpdatePlayerProfileReq request;
  request.DisplayName = data.DisplayName;
  request.AvatarID = data.AvatarID;
  request.AvatarURL = data.AvatarURL;
  // "NONE" is no region: the server takes an empty country and refuses the whole update for "NONE".
  std::string country = data.CountryCode.value_or("");
  request.CountryCode = country == "NONE" ? "" : country;
  request.FrameId = data.FrameID;
  Cairn::CairnHttpClient* client = _cairnServer.Client();
  if (!client || !_cairnServer.IsUserAuthenticated()) {
    engine::Log::Error("Failed to share player profile: no server session");
    co_return SendOutcome::Failed;
  }
  CairnHttp::UpdatePlayerProfileResp answer;
  // An exception leaving this method would end SendLoop with its running flag still set, and later
  // changes would wait without being sent.
  try {
    answer = co_await client->UpdatePlayerProfileAsync(std::move(request));
  } catch (...) {
    engine::Log::Error("Failed to share player profile: " + Describe(std::current_exception()));
    co_return SendOutcome::Failed;
  }
  if (answer.Result != CairnHttp::UpdatePlayerProfileResult::SUCCESS) {
    engine::Log::Error("The game server refused the player profile: " +
                       std::string(engine::json::EnumToString(answer.Result)));
    co_return SendOutcome::Refused;
  }
  co_return SendOutcome::Stored;
}

// A readable entry stays in the preferences; SendLoop removes it after the server has answered. An
// unreadable one is deleted, or it would fail again at every start.
std::optional<PlayerProfileManager::PlayerData> PlayerProfileManager::UnsentProfile() {
  if (!engine::Preferences::HasKey(UNSENT_PROFILE_KEY)) return std::nullopt;
  PlayerData unsent;
  engine::json::ReadResult read = CairnHttp::ApiJson::Read(engine::Preferences::GetString(UNSENT_PROFILE_KEY), unsent);
  if (!read) {
    engine::Log::Error("The unsent player profile cannot be read; it is dropped: " + read.errors.front());
    engine::Preferences::DeleteKey(UNSENT_PROFILE_KEY);
    return std::nullopt;
  }
  return unsent;
}

void LeaderboardManager::GetLeaderboardTop(const std::string& leaderboardId, int32_t userCount,
                                           std::function<void(CairnHttp::LeaderboardPlayerDataRecordList)> onSuccess,
                                           std::function<void()> onFailure) {
  CairnHttp::ListLeaderboardRecordsRequest request;
  request.OwnerIds = std::vector<std::string>{_cairnServer.UserId()};
  request.LeaderboardId = leaderboardId;
  request.SortOrder = "desc";
  request.Limit = userCount;
  request.Offset = 0;
  Cairn::CairnHttpClient* client = _cairnServer.Client();
  // Holds its own copy of the callback, because the answer may come after this call has returned.
  // The missing session, the refused request and the thrown error all end in it.
  auto failed = [onFailure](const std::string& why) {
    engine::Log::Error("Failed to retrieve TOP leaderboard " + why);
    if (onFailure) onFailure();
  };
  if (!client || !_cairnServer.IsUserAuthenticated()) return failed("no server session");
  client->ListLeaderboardPlayerDataRecords(
      std::move(request), std::move(onSuccess), [failed](const Cairn::ApiResponseException& e) { failed(e.Message()); },
      [failed](std::exception_ptr e) { failed(Describe(e)); });
}

void LeaderboardManager::GetLeaderboardAroundUser(
    const std::string& leaderboardId, int32_t userCount,
    std::function<void(CairnHttp::LeaderboardPlayerDataRecordList)> onSuccess, std::function<void()> onFailure) {
  // Takes the player's id as the single owner to centre on, with no sort order or offset set here.
  CairnHttp::ListLeaderboardRecordsAroundOwnerRequest request;
  request.LeaderboardId = leaderboardId;
  request.Limit = userCount;
  request.OwnerId = _cairnServer.UserId();
  Cairn::CairnHttpClient* client = _cairnServer.Client();
  auto failed = [onFailure](const std::string& why) {
    engine::Log::Error("Failed to retrieve TOP leaderboard " + why);
    if (onFailure) onFailure();
  };
  if (!client || !_cairnServer.IsUserAuthenticated()) return failed("no server session");
  client->ListLeaderboardPlayerDataRecordsAroundOwner(
      std::move(request), std::move(onSuccess), [failed](const Cairn::ApiResponseException& e) { failed(e.Message()); },
      [failed](std::exception_ptr e) { failed(Describe(e)); });
}

void LeaderboardManager::SetPersonalLeaderboardRecord(int64_t score, const std::string& leaderboardId,
                                                      std::function<void()> onSuccess,
                                                      std::function<void()> onFailure) {
  Cairn::CairnHttpClient* client = _cairnServer.Client();
  // Checked before the session, so a score of 0 is reported as no record even when offline.
  if (score <= 0) {
    engine::Log::Warning("Leaderboard \"" + leaderboardId + "\": a score of " + std::to_string(score) +
                         " is no record; nothing is written.");
    if (onFailure) onFailure();
    return;
  }
  if (!client || !_cairnServer.IsUserAuthenticated()) {
    if (onFailure) onFailure();
    return;
  }
  CairnHttp::WriteLeaderboardRecordRequest request;
  request.LeaderboardId = leaderboardId;
  // The server keeps 32-bit scores.
  request.Score = static_cast<int32_t>(std::min<int64_t>(score, std::numeric_limits<int32_t>::max()));
  // The score is copied out because the request is moved away before a failure can be reported.
  // The log therefore shows the capped score that was sent.
  auto failed = [score = request.Score, leaderboardId, onFailure](const std::string& why) {
    engine::Log::Error("Failed to share score " + std::to_string(score) + " to leaderboard " + leaderboardId +
                       ", error: " + why);
    if (onFailure) onFailure();
  };
  client->WriteLeaderboardRecord(
      std::move(request),
      [onSuccess](CairnHttp::LeaderboardRecord) {
        if (onSuccess) onSuccess();
      },
      [failed](const Cairn::ApiResponseException& e) { failed(e.Message()); },
      [failed](std::exception_ptr e) { failed(Describe(e)); });
}
