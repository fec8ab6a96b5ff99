/*
 * Plays rewarded videos and turns an earned one into a committed grant. ShowAsync stores the
 * intent under a fresh id, plays the video and waits for the SDK's answer. Grant pays the stored
 * intent, moves its id from PendingRewards to ConsumedRewards, commits, and only then acknowledges
 * the video. GrantHeld feeds Grant from the SDK's unacknowledged videos, so redelivery and a fresh
 * show share one path. Where Grant returns without acknowledging, the video is left for a later
 * pass.
 */
#include "game/sdk/ads/RewardedGrantLedger.h"

#include <algorithm>
#include <set>

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/CrashPoint.h"
#include "engine/text/Guid.h"
#include "game/data/DataManager.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/meta/progression/quests/QuestManager.h"
#include "game/sdk/OrvanePimentra.h"
#include "game/sdk/RvPlacementService.h"
#include "game/core/ads/AdsLogger.h"

namespace {
constexpr const char* kTag = "RewardedGrantLedger";

// The video's quest reaches its goal and pays its reward; a quest no longer
// among the current ones (its period ended since the video) pays nothing.
void CompleteAndClaim(QuestManager& quests, const std::string& id) {
  QuestGroupType type{};
  const QuestGroupSO* current = quests.TryGetQuestGroupTypeById(id, type) ? quests.GetActiveQuestGroupNoRefresh(type) : nullptr;
  QuestSO* quest = current ? current->Find(id) : nullptr;
  // The whole goal is added whatever was counted before: a goal of 5 adds 5, and a goal of 0 or 1
  // adds 1. A quest already claimed is not advanced, but it still goes through the claim below.
  if (quest && !quest->HasBeenClaimed()) quest->AddProgression(quest->GoalAmount < 2 ? 1 : quest->GoalAmount);
  if (!quest || !quests.ClaimQuestRewards({}, *quest))
    AdsLogger().LogWarning("The quest " + id + " of a rewarded video is no longer current or already claimed.", kTag);
}
}  // namespace

// The placements are held by reference and must outlive the ledger. The two sources are asked
// again at each use, and their answer may be null.
RewardedGrantLedger::RewardedGrantLedger(RvPlacementService& placements, DataSource data, RewardSource rewards)
    : _placements(placements), _data(std::move(data)), _rewards(std::move(rewards)) {}

engine::Task<bool> RewardedGrantLedger::ShowAsync(std::string placement, std::vector<RewardedIntent::Item> rewards,
                                                  TransactionLocation location, std::string counter,
                                                  std::string consecutiveChest, std::string quest) {
  // No subject is passed, so Grant claims the items themselves. The location is stored as an
  // integer and cast back there.
  co_return co_await ShowAsync(RewardedIntent{std::move(placement), std::move(counter), std::move(rewards),
                                              static_cast<int32_t>(location), std::move(consecutiveChest),
                                              std::move(quest), {}});
}

engine::Task<bool> RewardedGrantLedger::ShowAsync(RewardedIntent intent) {
  if (!OrvanePimentra::IsRewardedVideoAvailable()) co_return false;
  // Copied first: the intent is moved into the records below, while the logs and the SDK call
  // still need its placement.
  const std::string placement = intent.Placement;
  DataManager* data = _data();
  RvPlacementsSaveData* save = data ? data->GetData<RvPlacementsSaveData>() : nullptr;
  if (!save) {
    AdsLogger().LogError("The rewarded-video records are not loaded; no video for " + placement + ".", kTag);
    co_return false;
  }
  const std::string intentId = engine::Guid::NewGuid().ToString();
  save->PendingRewards[intentId] = std::move(intent);
  // A video watched before its reward is on disk could not be granted after a kill.
  if (!data->CommitNow(*save)) {
    // Left in the map, the intent would go out with a later save although no video was shown for
    // it.
    save->PendingRewards.erase(intentId);
    AdsLogger().LogError("The rewarded-video intent for " + placement + " could not be stored; no video.", kTag);
    co_return false;
  }
  engine::TaskCompletionSource<bool> granted;
  // The callback uses the ledger through `this`, so the ledger must still exist when the SDK
  // answers. The intent id goes along because it is the key under which an earned video comes back
  // after a restart.
  OrvanePimentra::ShowRewardedVideo(
      [this, intentId, granted](bool earned) mutable {
        if (earned) {
          granted.TrySetResult(Grant(intentId));
          return;
        }
        // An unearned video drops its intent, and saves only if there was one to drop. No commit
        // is forced here: if the process dies first, Redeliver drops the intent, since the SDK
        // does not hold its video.
        if (DataManager* records = _data())
          if (auto* pending = records->GetData<RvPlacementsSaveData>(); pending && pending->PendingRewards.erase(intentId))
            pending->Save();
        granted.TrySetResult(false);
      },
      placement, intentId);
  co_return co_await granted.GetTask();
}

bool RewardedGrantLedger::Grant(const std::string& intentId) {
  DataManager* data = _data();
  RvPlacementsSaveData* save = data ? data->GetData<RvPlacementsSaveData>() : nullptr;
  RewardSystem* rewards = _rewards();
  if (!save || !rewards) {
    // The SDK keeps the video: the next start grants it.
    AdsLogger().LogError("The rewarded video " + intentId + " cannot be granted now; it is granted at the next start.",
                         kTag);
    return false;
  }
  // Tested before the pending intents: an id found here was paid earlier but its acknowledgement
  // did not follow, so only that is made up for.
  const std::vector<std::string>& consumed = save->ConsumedRewards;
  if (std::find(consumed.begin(), consumed.end(), intentId) != consumed.end()) {
    OrvanePimentra::AcknowledgeReward(intentId);
    return false;
  }
  auto pending = save->PendingRewards.find(intentId);
  if (pending == save->PendingRewards.end()) {
    // A video of the battle's own (a revive, doubled rewards) whose battle ended with the process.
    AdsLogger().Log("rewarded video of an ended battle: nothing granted", kTag);
    OrvanePimentra::AcknowledgeReward(intentId);
    return false;
  }
  // A copy, because the entry is erased below while the quest id is still needed afterwards.
  const RewardedIntent intent = pending->second;
  QuestManager* quests = intent.Quest.empty() ? nullptr : QuestManager::Instance();
  // This test stands before any claim, so a video that has to wait leaves with nothing paid and
  // its intent still pending.
  if (!intent.Quest.empty() && (!quests || !quests->QuestsEnabled())) {
    AdsLogger().Log("rewarded video " + intentId + " finishes quest " + intent.Quest +
                        ": granted once the quests are running",
                    kTag);
    return false;
  }
  bool granted = true;
  if (intent.Subject.is_null()) {
    for (const RewardedIntent::Item& item : intent.Rewards)
      rewards->Claim(item.Id, item.Amount, static_cast<TransactionLocation>(intent.Location));
  } else {
    auto own = _placementGrants.find(intent.Placement);
    if (own == _placementGrants.end()) {
      AdsLogger().Log("rewarded video " + intentId + " of " + intent.Placement +
                          ": granted once its placement's grant is set up",
                      kTag);
      return false;
    }
    // A false answer does not stop the steps below: the counters rise and the intent is consumed
    // all the same. It only becomes the result of the call.
    granted = own->second(intent, *rewards);
  }
  engine::CrashPoint::Reach("rv-granted");
  if (!intent.Counter.empty()) _placements.IncreaseRvCounter(intent.Counter);
  if (!intent.ConsecutiveChest.empty()) _placements.IncreaseConsecutiveRvCounter(intent.ConsecutiveChest);
  save->PendingRewards.erase(intentId);
  // New ids go to the back and the oldest leaves from the front, so a full list grows by one and
  // shrinks back to kConsumedKept. An id that has left the list is no longer recognised as paid.
  save->ConsumedRewards.push_back(intentId);
  if (save->ConsumedRewards.size() > RvPlacementsSaveData::kConsumedKept)
    save->ConsumedRewards.erase(save->ConsumedRewards.begin());
  save->Save();
  // The claim commits the records itself, this intent's consumption with them.
  if (quests) CompleteAndClaim(*quests, intent.Quest);
  // Not committed: the records stay queued, the SDK keeps the video, and the
  // next start finds it consumed (the records were flushed) or grants it again
  // (they were not): either way once.
  if (!data->CommitNow()) {
    AdsLogger().LogError("The grant of rewarded video " + intentId + " could not be committed yet.", kTag);
    return granted;
  }
  engine::CrashPoint::Reach("rv-committed");
  // Must stay after the commit: acknowledged earlier, a video whose grant was lost with the
  // process could not be delivered again.
  OrvanePimentra::AcknowledgeReward(intentId);
  return granted;
}

void RewardedGrantLedger::SetPlacementGrant(const std::string& placement, PlacementGrant grant) {
  if (!grant) {
    _placementGrants.erase(placement);
    return;
  }
  // Stored before GrantEarned, which may call the new grant before this method returns. Whatever
  // the grant uses must therefore be ready when it is set.
  _placementGrants[placement] = std::move(grant);
  GrantEarned();
}

std::set<std::string> RewardedGrantLedger::GrantHeld() {
  std::set<std::string> earned;
  // Taken as a list of its own, since Grant acknowledges videos while the loop runs. The returned
  // ids include those Grant put off, which Redeliver relies on.
  const std::vector<engine::PublisherSdk::EarnedReward> held = OrvanePimentra::UnacknowledgedRewards();
  for (const engine::PublisherSdk::EarnedReward& reward : held) {
    earned.insert(reward.intentId);
    Grant(reward.intentId);
  }
  return earned;
}

void RewardedGrantLedger::GrantEarned() {
  DataManager* data = _data();
  if (data && data->GetData<RvPlacementsSaveData>()) GrantHeld();
}

void RewardedGrantLedger::Redeliver() {
  DataManager* data = _data();
  RvPlacementsSaveData* save = data ? data->GetData<RvPlacementsSaveData>() : nullptr;
  if (!save) return;
  // With intents a and b pending and only a held by the SDK, a goes through Grant and b is erased.
  // If a has to wait for its quest it stays pending, because its id is in the set. Called during a
  // show, this would erase the intent of the video still playing.
  const std::set<std::string> earned = GrantHeld();
  // Nothing is shown yet at a start: an intent the SDK does not hold was never earned.
  if (std::erase_if(save->PendingRewards, [&](const auto& entry) { return !earned.contains(entry.first); }) > 0)
    save->Save();
}
