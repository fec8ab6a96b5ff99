#pragma once
// The online profile and leaderboard clients, as the session manager creates
// them once, at its first start. They keep the server session they were given;
// their calls to the server belong to the profile and leaderboard features.
#include <cstdint>
#include <functional>
#include <string>

class CairnServer;

class PlayerProfileManager {
 public:
  explicit PlayerProfileManager(CairnServer& cairnServer) : _cairnServer(cairnServer) {}
  CairnServer& Server() const { return _cairnServer; }

 private:
  CairnServer& _cairnServer;
};

class LeaderboardManager {
 public:
  LeaderboardManager(CairnServer& cairnServer, PlayerProfileManager& profiles)
      : _cairnServer(cairnServer), _profiles(profiles) {}
  CairnServer& Server() const { return _cairnServer; }
  PlayerProfileManager& Profiles() const { return _profiles; }

  // Writes max(score, 1) as the player's record of the leaderboard. Without a
  // server session nothing is sent and `onFailure` runs at once.
  void SetPersonalLeaderboardRecord(int64_t score, const std::string& leaderboardId,
                                    std::function<void()> onSuccess = {}, std::function<void()> onFailure = {});

 private:
  CairnServer& _cairnServer;
  PlayerProfileManager& _profiles;
};
