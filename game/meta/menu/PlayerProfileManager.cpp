/*
 * Sends a player's score to a leaderboard and reports the outcome through one of two optional
 * callbacks. The score is clamped to 1 and the 32-bit maximum before the cast: 0 is sent as 1, and
 * 3000000000 as 2147483647.
 */
#include "game/meta/menu/PlayerProfileManager.h"

#include <algorithm>
#include <limits>

#include "engine/log/Log.h"
#include "game/data/CairnServer.h"

void LeaderboardManager::SetPersonalLeaderboardRecord(int64_t score, const std::string& leaderboardId,
                                                      std::function<void()> onSuccess,
                                                      std::function<void()> onFailure) {
  Cairn::CairnHttpClient* client = _cairnServer.Client();
  if (!client || !_cairnServer.IsUserAuthenticated()) {
    if (onFailure) onFailure();
    return;
  }
  CairnHttp::WriteLeaderboardRecordRequest request;
  request.LeaderboardId = leaderboardId;
  // The server keeps 32-bit scores.
  request.Score = static_cast<int32_t>(std::clamp<int64_t>(score, 1, std::numeric_limits<int32_t>::max()));
  // Both error handlers below share this, so a server refusal and a missing answer are logged and
  // reported alike. It holds copies and not the manager, as the reply may come after this method
  // has returned.
  auto failed = [leaderboardId, onFailure](const std::string& why) {
    engine::Log::Warning("Leaderboard \"" + leaderboardId + "\": the record was not written (" + why + ").");
    if (onFailure) onFailure();
  };
  client->WriteLeaderboardRecord(
      std::move(request),
      [onSuccess](CairnHttp::LeaderboardRecord) {
        if (onSuccess) onSuccess();
      },
      [failed](const Cairn::ApiResponseException& e) { failed(e.Message()); },
      [failed](std::exception_ptr) { failed("no answer"); });
}
