#pragma once
// The online profile and leaderboard clients, as the session manager creates
// them once, at its first start. They keep the server session they were given;
// their calls to the server belong to the profile and leaderboard features.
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

 private:
  CairnServer& _cairnServer;
  PlayerProfileManager& _profiles;
};
