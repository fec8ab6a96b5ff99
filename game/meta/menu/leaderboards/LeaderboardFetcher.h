#pragma once
// The leaderboard lines of one popup opening, from the game server. Callers
// that ask while a request runs share it; a failed top fetch is asked again
// by the next caller, a successful one and the own entry are kept.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "game/meta/menu/leaderboards/ILeaderboardItemsProvider.h"
#include "game/meta/menu/leaderboards/LeaderboardSettings.h"

class LeaderboardManager;

class LeaderboardFetcher final : public ILeaderboardItemsProvider {
 public:
  LeaderboardFetcher(LeaderboardManager& leaderboardManager, const LeaderboardSettings& settings);

  // Fails with "Failed to fetch top leaderboard" when the server could not answer.
  engine::Task<> FetchTopAsync();
  engine::Task<std::vector<CairnHttp::PlayerData>> GetPlayerDataAsync() override;
  // Fails with "No local player data found" when the player has no record.
  engine::Task<CairnHttp::PlayerData> GetLocalPlayerDataAsync() override;

  const std::string LeaderboardId;
  const int32_t MaxRecords;
  const std::vector<CairnHttp::PlayerData>& Entries() const { return _entries; }

 private:
  LeaderboardManager& _leaderboardManager;
  bool _hasFetched = false;
  std::shared_ptr<engine::TaskCompletionSource<>> _pendingFetchTask;
  std::vector<CairnHttp::PlayerData> _entries;
  std::optional<CairnHttp::PlayerData> _localPlayerData;
  std::shared_ptr<engine::TaskCompletionSource<CairnHttp::PlayerData>> _pendingLocalFetchTask;
  // Answers that arrive after the fetcher's end touch nothing.
  std::shared_ptr<char> _alive = std::make_shared<char>();
};
