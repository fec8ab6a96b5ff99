/*
 * Converts boss rewards into the drops that the reward rows draw.
 */
#include "game/battle/flow/boss/screens/BossRewardViews.h"

#include "game/items/ItemSO.h"
#include "game/items/rewards/RewardSO.h"

std::vector<std::unique_ptr<ItemDrop>> BossRewardDrops(const std::vector<BossReward>& rewards) {
  // One drop is made per reward, duplicates included; an empty list gives an empty row.
  std::vector<std::unique_ptr<ItemDrop>> drops;
  for (const BossReward& reward : rewards) {
    auto drop = std::make_unique<SimpleDrop>();
    drop->Item = reward.Item();
    drop->Amount = reward.Amount();
    drop->Percentage = 100;
    drop->Options = {RewardOptions::Rarity(reward.Rarity())};
    drops.push_back(std::move(drop));
  }
  return drops;
}
