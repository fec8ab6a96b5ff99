#pragma once
// What a rewarded video that finishes a quest asks of the quests above it:
// whether they run, and the quest finished and claimed. The quest manager
// registers itself while it lives; without it (before the menu, a test
// without quests) such a video waits in the SDK until the quests are up.
#include <string>

class IRewardedVideoQuests {
 public:
  virtual ~IRewardedVideoQuests() = default;
  virtual bool QuestsEnabled() const = 0;
  // The quest reaches its goal and pays its reward; false when it is no longer
  // among the current ones (its period ended since the video) or was claimed.
  virtual bool CompleteAndClaim(const std::string& questId) = 0;
};

namespace RewardedVideoQuests {
// The registered quests, or null.
IRewardedVideoQuests* Get();
void Register(IRewardedVideoQuests* quests);
// Only the registered quests are removed, so a late duplicate cannot clear the live ones.
void Unregister(IRewardedVideoQuests* quests);
}  // namespace RewardedVideoQuests
