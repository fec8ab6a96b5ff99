#pragma once
// The rewarded videos that finished quests before the game was last killed,
// granted once the quests are up. The rewarded-video placement service
// implements it and is found in the game context; without one nothing waits.
class IEarnedVideoGrants {
 public:
  virtual ~IEarnedVideoGrants() = default;
  virtual void GrantEarnedVideos() = 0;
};
