/*
 * Pays out a full counter once `BannerLinkedFeature::ClaimReward` has lowered it in the save. The
 * pity payout summons from its own banner and leaves the display to its event's subscribers, while
 * the token payout claims the item and opens the reward popup itself.
 */
#include "game/meta/progression/summon/BannerFeatures.h"

#include "engine/log/Log.h"
#include "game/items/ItemService.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/items/views/RewardPopup.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/progression/summon/SummonManager.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/UIManager.h"

std::string AdditionalSummon::Title() const { return _banner ? _banner->GetDescription() : Metadata.GetLocalizedTitle(); }

void AdditionalSummon::OnClaimReward() {
  if (!_banner) {
    engine::Log::Error("AdditionalSummon is not initialized.");
    return;
  }
  std::vector<std::shared_ptr<Gear>> newItems;
  std::vector<BrokenDuplicate> broken;
  std::vector<RewardData> rewards = SummonManager::Summon(*_banner, _rewardAmount, newItems, nullptr, &broken);
  // The arguments refer to locals of this call, so a subscriber that needs them later must copy
  // them.
  _onRewardsClaimed.Invoke(rewards, newItems, broken);
}

void BonusSummonToken::OnClaimReward() {
  auto* items = ContextLookup::Find<ItemService>();
  if (!_rewardToken || !items) {
    engine::Log::Error("SummonTokenFeature is not initialized.");
    return;
  }
  std::vector<RewardData> rewards = items->Reward().Claim(*_rewardToken, _rewardAmount, TransactionLocation::Summon);
  UIManager* ui = UIManager::Instance();
  // The claim is already made here; without a UI only the popup is skipped, not the reward.
  if (rewards.empty() || !ui || !ui->PopupSystem()) return;
  Popup::New<RewardPopup>("", true).OnOpen([rewards](RewardPopup* popup) { popup->Initialize(rewards); });
}
