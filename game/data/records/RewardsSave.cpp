/*
 * Erases pending rewards by item id alone, whatever their rarity.
 */
#include "game/data/records/RewardsSave.h"

#include <algorithm>

void RewardsSave::ClearRewards(int32_t id) {
  std::erase_if(PendingReward, [id](const ::PendingReward& reward) { return reward.Id == id; });
}
