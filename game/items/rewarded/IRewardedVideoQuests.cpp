/*
 * Holds one unowned pointer to the running quests, set by the latest Register call; quests must
 * unregister before they are destroyed.
 */
#include "game/items/rewarded/IRewardedVideoQuests.h"

#include "engine/loop/Player.h"

namespace {
IRewardedVideoQuests*& CurrentRewardedVideoQuests() {
  static IRewardedVideoQuests* quests = nullptr;
  return quests;
}
// Initialized at program start, so an engine reset also forgets the registered quests.
const bool rewardedVideoQuestsResetHooked = [] {
  engine::AddResetHook([] { CurrentRewardedVideoQuests() = nullptr; });
  return true;
}();
}  // namespace

namespace RewardedVideoQuests {
IRewardedVideoQuests* Get() { return CurrentRewardedVideoQuests(); }
void Register(IRewardedVideoQuests* quests) { CurrentRewardedVideoQuests() = quests; }
void Unregister(IRewardedVideoQuests* quests) {
  if (CurrentRewardedVideoQuests() == quests) CurrentRewardedVideoQuests() = nullptr;
}
}  // namespace RewardedVideoQuests
