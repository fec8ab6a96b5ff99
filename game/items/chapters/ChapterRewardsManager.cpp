/*
 * Counts finished chapters as pending, previews what they will pay and pays them out. Preview and
 * payout both walk the chapter indices upward from the claimed count, using a save record and
 * reward tables taken from the injected sources or, when those are unset, from the defaults.
 * isActive starts as false and Awake sets it from the configuration, so a preview requested before
 * that is empty.
 */
#include "game/items/chapters/ChapterRewardsManager.h"

#include "game/core/config/RemoteConfigService.h"
#include "game/core/config/records/RewardRecords.h"
#include "game/core/utilities/SceneSingleton.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/kernel/ContextLookup.h"
#include "game/items/balancing/DataProvider.h"

ChapterRewardsManager* ChapterRewardsManager::Instance() { return SceneSingleton<ChapterRewardsManager>::Instance(); }

void ChapterRewardsManager::Awake() {
  // An instance that fails the claim leaves here with isActive still false.
  if (!SceneSingleton<ChapterRewardsManager>::Claim(this)) return;
  engine::Object::DontDestroyOnLoad(&GetGameObject());
  hasInitializedChapterRewards = true;
  isActive = ContextLookup::Find<RemoteConfigService>()
                 ? RemoteConfigServiceExtension::GetRemoteConfiguration<ABTestingChapterRewardsConfig>()
                       .chapterRewardsActive
                 : ABTestingChapterRewardsConfig{}.chapterRewardsActive;
}

void ChapterRewardsManager::OnDestroy() { SceneSingleton<ChapterRewardsManager>::Release(this); }

ChapterSave* ChapterRewardsManager::Record() const {
  // A source that is set decides alone: if it returns null, there is no fallback to CairnManager.
  if (records) return records();
  return CairnManager::Find<ChapterSave>();
}

const RewardProvider* ChapterRewardsManager::Rewards() const {
  if (rewards) return rewards();
  DataProvider* data = ContextLookup::Find<DataProvider>();
  return data ? &data->Rewards() : nullptr;
}

void ChapterRewardsManager::IncrementRewards() {
  if (ChapterSave* save = Record()) {
    ++save->ChapterRewardsPending;
    save->Save();
  }
}

void ChapterRewardsManager::OnRewardsPaidOut() {
  if (ChapterSave* save = Record()) OnRewardsPaidOut(*save);
}

void ChapterRewardsManager::OnRewardsPaidOut(ChapterSave& save) {
  save.OnRewardsClaimed();
  save.ChapterRewardsChestsClaimed = save.ChapterRewardsChestsClaimed == 0 ? 2 : save.ChapterRewardsChestsClaimed + 1;
  save.Save();
}

std::optional<ChapterRewardsManager::ChapterReward> ChapterRewardsManager::GetPendingChapterRewards() const {
  ChapterSave* save = Record();
  const RewardProvider* provider = Rewards();
  if (!isActive || !save || !provider || save->ChapterRewardsPending < 1) return std::nullopt;
  ChapterReward reward;
  // With 4 claimed and 2 pending, this adds up the gems of indices 4 and 5.
  for (int32_t i = 0; i < save->ChapterRewardsPending; ++i)
    reward.NumberGems += provider->GetChapterAmount(ItemNames::Diamonds, save->ChapterRewardsClaimed + i);
  // Until the chest counter leaves 0 there is one extra chest: 2 pending give 3, and later 2. An
  // unset callback leaves the count at 0.
  if (customGearsUnlocked && customGearsUnlocked())
    reward.NumberChests = save->ChapterRewardsPending + (save->ChapterRewardsChestsClaimed == 0 ? 1 : 0);
  reward.TotalXP = 10;
  return reward;
}

std::vector<RewardData> ChapterRewardsManager::ClaimPending() {
  ChapterSave* save = Record();
  const RewardProvider* provider = Rewards();
  if (!save || !provider) return {};
  return ClaimPending(*save, *provider);
}

std::vector<RewardData> ChapterRewardsManager::ClaimPending(ChapterSave& save, const RewardProvider& rewards) {
  std::vector<RewardData> claimed;
  // Leaving here skips OnRewardsPaidOut, which would raise the chest counter even with nothing
  // pending.
  if (save.ChapterRewardsPending < 1) return claimed;
  for (int32_t i = 0; i < save.ChapterRewardsPending; ++i)
    for (RewardData& reward :
         rewards.ClaimChapterRewards(save.ChapterRewardsClaimed + i, TransactionLocation::ChapterReward))
      claimed.push_back(std::move(reward));
  // Has to follow the loop, which still reads the pending and claimed counts that this call
  // changes.
  OnRewardsPaidOut(save);
  return claimed;
}
