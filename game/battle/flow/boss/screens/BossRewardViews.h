#pragma once
// The boss screens' reward rows: each reward a sure drop with its rarity, in
// list order. The selection button's row and a chest's bubble show a list
// they are given; the battle screen's row reads the next level's rewards.
#include <memory>
#include <vector>

#include "game/battle/flow/boss/BossModeConfig.h"
#include "game/items/views/MenuRewardView.h"

std::vector<std::unique_ptr<ItemDrop>> BossRewardDrops(const std::vector<BossReward>& rewards);

class BossRewardListView : public ARewardView {
 public:
  void SetRewards(std::vector<BossReward> rewards) { _rewards = std::move(rewards); }

 protected:
  std::vector<std::unique_ptr<ItemDrop>> GetRewardViews() const override { return BossRewardDrops(_rewards); }
  std::vector<const engine::Prefab*> GetAdditionalRewardViews() const override { return {}; }

 private:
  std::vector<BossReward> _rewards;
};

// The win rewards of every level of a boss's current tier, on its selection button.
class BossChapterSelectionRewardView final : public BossRewardListView {};
// A chest's reward bubble.
class BossChestMenuRewardView final : public BossRewardListView {};
