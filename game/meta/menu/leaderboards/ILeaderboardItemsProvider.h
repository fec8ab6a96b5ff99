#pragma once
// Where a leaderboard popup gets its lines: the top entries in server order
// and the player's own entry.
#include <vector>

#include "engine/async/Task.h"
#include "game/server/records/StorageRecords.h"

class ILeaderboardItemsProvider {
 public:
  virtual ~ILeaderboardItemsProvider() = default;
  virtual engine::Task<std::vector<CairnHttp::PlayerData>> GetPlayerDataAsync() = 0;
  virtual engine::Task<CairnHttp::PlayerData> GetLocalPlayerDataAsync() = 0;
};
