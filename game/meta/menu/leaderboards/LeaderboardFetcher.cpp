/*
 * Turns the leaderboard manager's callbacks into tasks that can be awaited. Each of the two
 * requests has a pending completion source: the first caller creates it and sends the request, and
 * the answer clears the field before it settles the source. The top list and the own entry are
 * cached separately, so either can be present without the other.
 */
#include "game/meta/menu/leaderboards/LeaderboardFetcher.h"

#include <stdexcept>

#include "game/data/profile/PlayerProfileManager.h"

LeaderboardFetcher::LeaderboardFetcher(LeaderboardManager& leaderboardManager, const LeaderboardSettings& settings)
    : LeaderboardId(settings.LeaderboardId), MaxRecords(settings.MaxItemsToFetch), _leaderboardManager(leaderboardManager) {}

engine::Task<> LeaderboardFetcher::FetchTopAsync() {
  std::shared_ptr<engine::TaskCompletionSource<>> pending = _pendingFetchTask;
  if (!pending) {
    pending = std::make_shared<engine::TaskCompletionSource<>>();
    _pendingFetchTask = pending;
    std::weak_ptr<char> alive = _alive;
    _leaderboardManager.GetLeaderboardTop(
        LeaderboardId, MaxRecords,
        [this, alive, pending](CairnHttp::LeaderboardPlayerDataRecordList list) {
          // Tested before any use of `this`, which points at a destroyed fetcher once the token
          // has expired.
          if (alive.expired()) return;
          _entries.clear();
          // Server order; the owner records are the bottom line's business.
          for (auto& record : list.Records.value_or(std::vector<CairnHttp::LeaderboardPlayerDataRecord>{}))
            _entries.push_back(record.PlayerData.value_or(CairnHttp::PlayerData{}));
          _hasFetched = true;
          _pendingFetchTask.reset();
          pending->TrySetResult();
        },
        [this, alive, pending] {
          if (alive.expired()) return;
          // Cleared before the exception is set, so a waiter that asks again on resuming sends a
          // new request instead of joining the failed one.
          _pendingFetchTask.reset();
          pending->TrySetException(std::make_exception_ptr(std::runtime_error("Failed to fetch top leaderboard")));
        });
  }
  // The answer may have come at once and cleared the field: the copy still holds it.
  co_await pending->GetTask();
}

engine::Task<std::vector<CairnHttp::PlayerData>> LeaderboardFetcher::GetPlayerDataAsync() {
  // The cache is honoured here and not in FetchTopAsync, which sends a request whenever none is
  // pending; calling that directly refreshes the entries.
  if (!_hasFetched) co_await FetchTopAsync();
  if (!_hasFetched) throw std::runtime_error("FetchTopAsync: failed to fetch leaderboard data.");
  co_return _entries;
}

engine::Task<CairnHttp::PlayerData> LeaderboardFetcher::GetLocalPlayerDataAsync() {
  if (_localPlayerData) co_return *_localPlayerData;
  std::shared_ptr<engine::TaskCompletionSource<CairnHttp::PlayerData>> pending = _pendingLocalFetchTask;
  if (!pending) {
    pending = std::make_shared<engine::TaskCompletionSource<CairnHttp::PlayerData>>();
    _pendingLocalFetchTask = pending;
    std::weak_ptr<char> alive = _alive;
    // Both callbacks end here. A value is cached and handed to the waiters; no value becomes an
    // exception with the given text and is not cached, so the next call asks again.
    auto settle = [this, alive, pending](std::optional<CairnHttp::PlayerData> own, const char* failure) {
      if (alive.expired()) return;
      _pendingLocalFetchTask.reset();
      if (own) {
        _localPlayerData = own;
        pending->TrySetResult(*own);
      } else {
        pending->TrySetException(std::make_exception_ptr(std::runtime_error(failure)));
      }
    };
    _leaderboardManager.GetLeaderboardAroundUser(
        LeaderboardId, 1,
        [settle](CairnHttp::LeaderboardPlayerDataRecordList list) {
          const auto& records = list.Records.value_or(std::vector<CairnHttp::LeaderboardPlayerDataRecord>{});
          // A record without player data still counts as found and yields a default PlayerData.
          if (records.empty()) settle(std::nullopt, "No local player data found");
          else settle(records.front().PlayerData.value_or(CairnHttp::PlayerData{}), nullptr);
        },
        [settle] { settle(std::nullopt, "Failed to fetch local player data"); });
  }
  co_return co_await pending->GetTask();
}
