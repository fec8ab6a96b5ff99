#pragma once
// What every endpoint group is given: the settings, the repository, the token
// service, the provider verifier and the outbox, plus the few answers that
// several groups build the same way.
#include <cstdint>
#include <string>

#include "game/server/records/AccountRecords.h"
#include "game/server/records/StorageRecords.h"
#include "gameserver/api/Wire.h"
#include "gameserver/auth/Outbox.h"
#include "gameserver/auth/ProviderVerifier.h"
#include "gameserver/auth/TokenService.h"
#include "gameserver/config/Settings.h"
#include "gameserver/http/HttpApi.h"
#include "gameserver/storage/Repository.h"

namespace gameserver {

struct Services {
  const Settings& settings;
  Repository& repository;
  const TokenService& tokens;
  const ProviderVerifier& verifier;
  Outbox& outbox;

  // The leaderboard of that id, from the config or created at run time; code 5 when neither.
  LeaderboardDefinition Leaderboard(const std::string& id) const;
  // The answer of every sign-in: a new session and refresh token.
  CairnHttp::Session Session(const SignInResult& signIn) const;
  // A player's public data from a profile row.
  CairnHttp::PlayerData PlayerData(const std::string& userId, const ProfileRow& profile, int64_t points,
                                   int64_t rank) const;
  CairnHttp::Account Account(const std::string& userId) const;
};

// Microseconds since 1970 as RFC 3339 UTC text ("2026-12-26T05:41:56.123456Z").
std::string FormatTime(int64_t unixMicros);
// Leaderboard scores travel as 32-bit numbers; stored totals may run past them.
int32_t ClampToInt32(int64_t value);

// The endpoint groups.
void RegisterAccountEndpoints(HttpApi& api, const Services& services);
void RegisterStorageEndpoints(HttpApi& api, const Services& services);
void RegisterLeaderboardEndpoints(HttpApi& api, const Services& services);
void RegisterProfileEndpoints(HttpApi& api, const Services& services);
void RegisterServiceEndpoints(HttpApi& api, const Services& services);
void RegisterLiveFeatureEndpoints(HttpApi& api, const Services& services);
void RegisterConfigEndpoints(HttpApi& api, const Services& services);
void RegisterLiveOpsEndpoints(HttpApi& api, const Services& services);

}  // namespace gameserver
