#pragma once
// The player's public profile on the game server: fetched once per session,
// created for a new player (a generated name, the first avatar, the country),
// kept current with a daily country check (a GeoIP service, then the device
// region) and sent after every change. It holds the one current copy every
// profile view reads; that copy changes at once, before the server answers.
//
// Sends go one at a time: a change made while one is in flight waits and only
// the newest waiting profile is sent after it. A profile not yet accepted by
// the server is kept in the preferences and sent again at the next start, so
// a failed send or a kill never leaves the server behind for good.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/json/Json.h"
#include "engine/time/DateTime.h"
#include "game/server/records/StorageRecords.h"

class CairnServer;

// The GeoIP answer, read with these member names.
struct GeoIpResponse {
  std::string status;
  std::string message;
  std::string countryCode;

  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("status", &GeoIpResponse::status),
                      engine::json::Field("message", &GeoIpResponse::message),
                      engine::json::Field("countryCode", &GeoIpResponse::countryCode)};
  }
};

class PlayerProfileManager {
 public:
  using PlayerData = CairnHttp::PlayerData;

  static constexpr const char* LAST_COUNTRY_CHECK_KEY = "LastCountryCheckTimestamp";
  // The profile the server has not accepted yet, as API JSON.
  static constexpr const char* UNSENT_PROFILE_KEY = "UnsentPlayerProfile";
  static constexpr int32_t COUNTRY_CHECK_INTERVAL_HOURS = 24;
  // Asks the GeoIP service for exactly status, message and countryCode.
  static constexpr const char* GEOIP_PATH = "/json/?fields=49154";

  // "scheme://host[:port]" of the GeoIP service; empty (the default) uses the device region alone.
  static void ConfigureGeoIp(std::string baseUrl);
  static const std::string& GeoIpBaseUrl();

  // Starts the fetch at once: the session must have started.
  explicit PlayerProfileManager(CairnServer& cairnServer);
  PlayerProfileManager(const PlayerProfileManager&) = delete;
  PlayerProfileManager& operator=(const PlayerProfileManager&) = delete;
  ~PlayerProfileManager();

  CairnServer& Server() const { return _cairnServer; }
  // The current profile, or none before the start-up step made one (or when it failed).
  const std::optional<PlayerData>& PlayerProfile() const { return _playerProfile; }

  // The server's copy of the player's profile (none when it answered none);
  // fails, logged, when the server cannot be asked or refuses.
  engine::Task<std::optional<PlayerData>> GetPlayerProfileAsync();
  // The start-up step on the fetched profile.
  engine::Task<> TryUpdateProfile(std::optional<PlayerData> data);
  // Makes `data` the current profile and sends it. `success` runs once the server
  // stored it; `fail` when it refused it or could not be reached. A refused
  // profile stops being the current one: the current profile goes back to the
  // server's copy (unless a newer change waits), while a profile the server
  // never answered stays current and is sent again at the next start.
  void UpdatePlayerProfile(PlayerData data, std::function<void()> success = {}, std::function<void()> fail = {});

  // A country code naming a region (never "NONE"), or "NONE".
  engine::Task<std::string> DetectCountryByIPAsync();
  engine::Task<> UpdateCountryCodeAsync(PlayerData current);
  bool ShouldCheckCountryCode(const std::string& code) const;
  static int64_t GetUnixTimestamp(const engine::DateTime& dateTime) { return dateTime.ToUnixTimeSeconds(); }
  // The device region when it names a region, else "NONE".
  static std::string GetSystemCountry();
  // A send in flight or waiting.
  bool IsSending() const { return _sendLoopRunning; }

 private:
  struct PendingSend {
    PlayerData data;
    std::vector<std::function<void()>> successes, failures;
  };
  enum class SendOutcome { Stored, Refused, Failed };

  engine::Task<> StartAsync();
  engine::Task<> SendLoop();
  engine::Task<SendOutcome> SendAsync(const PlayerData& data);
  static std::optional<PlayerData> UnsentProfile();

  CairnServer& _cairnServer;
  std::optional<PlayerData> _playerProfile;
  // The profile as the server last said it holds it.
  std::optional<PlayerData> _storedProfile;
  std::optional<PendingSend> _next;
  bool _sendLoopRunning = false;
  // Owned so that the manager's end ends them.
  engine::Task<> _startup;
  engine::Task<> _sending;
};

class LeaderboardManager {
 public:
  LeaderboardManager(CairnServer& cairnServer, PlayerProfileManager& profiles)
      : _cairnServer(cairnServer), _profiles(profiles) {}
  CairnServer& Server() const { return _cairnServer; }
  PlayerProfileManager& Profiles() const { return _profiles; }

  // The first `userCount` records in descending order, with the player's own as owner record.
  void GetLeaderboardTop(const std::string& leaderboardId, int32_t userCount,
                         std::function<void(CairnHttp::LeaderboardPlayerDataRecordList)> onSuccess,
                         std::function<void()> onFailure);
  // `userCount` records around the player's own.
  void GetLeaderboardAroundUser(const std::string& leaderboardId, int32_t userCount,
                                std::function<void(CairnHttp::LeaderboardPlayerDataRecordList)> onSuccess,
                                std::function<void()> onFailure);
  // Writes `score` as the player's record of the leaderboard. A score of 0 or
  // less is no record: nothing is sent and `onFailure` runs at once, as it
  // does without a server session.
  void SetPersonalLeaderboardRecord(int64_t score, const std::string& leaderboardId,
                                    std::function<void()> onSuccess = {}, std::function<void()> onFailure = {});

 private:
  CairnServer& _cairnServer;
  PlayerProfileManager& _profiles;
};
