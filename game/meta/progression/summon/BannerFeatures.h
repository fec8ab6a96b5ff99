#pragma once
// The two payouts of a banner's counter: a pity summon on another banner, and
// a bonus item.
#include <memory>
#include <vector>

#include "engine/event/Event.h"
#include "game/items/rewards/RewardData.h"
#include "game/meta/collection/GearUpgradeSystem.h"
#include "game/meta/progression/summon/BannerSO.h"

// Once full, summons from `_banner` `_rewardAmount` times for free.
class AdditionalSummon final : public BannerLinkedFeature {
 public:
  std::shared_ptr<BannerSO> _banner;
  int32_t _rewardAmount = 1;

  const std::shared_ptr<BannerSO>& Banner() const { return _banner; }
  int32_t RewardAmount() const { return _rewardAmount; }
  // What the free summon's banner guarantees, the rarities filled in: the
  // title's own text leaves them as a placeholder.
  std::string Title() const;
  using RewardsClaimed = engine::Event<const std::vector<RewardData>&, const std::vector<std::shared_ptr<Gear>>&,
                                      const std::vector<BrokenDuplicate>&>;
  // The granted rewards, the gears among them the player got for the first
  // time, and the copies the collection broke into GXP.
  RewardsClaimed& OnRewardsClaimed() { return _onRewardsClaimed; }

 protected:
  void OnClaimReward() override;

 private:
  RewardsClaimed _onRewardsClaimed;
};

// Once full, grants `_rewardAmount` of `_rewardToken` and shows it.
class BonusSummonToken final : public BannerLinkedFeature {
 public:
  const ItemSO* _rewardToken = nullptr;
  int32_t _rewardAmount = 1;

 protected:
  void OnClaimReward() override;
};
