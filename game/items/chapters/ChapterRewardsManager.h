#pragma once
// Chapter rewards: the battle flow adds one pending chapter reward per
// completed chapter; the menu's chapter step pays every pending chapter in
// turn (chapter indices claimed, claimed + 1, ...) and then moves them to the
// claimed count. The preview of a pending payout reads the same gem tables as
// the payout, so what is shown is what is granted.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Object.h"
#include "game/items/rewards/RewardData.h"

struct ChapterSave;
class RewardProvider;

class ChapterRewardsManager final : public engine::Behaviour {
 public:
  struct ChapterReward {
    int32_t NumberChests = 0;
    int32_t NumberGems = 0;
    int32_t TotalXP = 0;
    bool operator==(const ChapterReward&) const = default;
  };
  using RecordSource = std::function<ChapterSave*()>;
  using ProviderSource = std::function<const RewardProvider*()>;

  static ChapterRewardsManager* Instance();

  // Where the counters live and which tables pay; the data session's record
  // and the context's balancing service by default.
  RecordSource records;
  ProviderSource rewards;
  // Whether the custom-gears meta lock exists and is open; chests are given
  // only then. Unset: no chests.
  std::function<bool()> customGearsUnlocked;

  bool hasInitializedChapterRewards = false;
  bool isActive = false;

  // One more completed chapter (saved).
  void IncrementRewards();
  // Pending moved to claimed; the chests-claimed counter starts at 2 and then
  // grows by one.
  void OnRewardsPaidOut();
  static void OnRewardsPaidOut(ChapterSave& save);
  // Nothing while inactive or with nothing pending.
  std::optional<ChapterReward> GetPendingChapterRewards() const;
  // Claims every pending chapter, in turn, and marks them paid.
  std::vector<RewardData> ClaimPending();
  static std::vector<RewardData> ClaimPending(ChapterSave& save, const RewardProvider& rewards);

  ChapterSave* Record() const;
  const RewardProvider* Rewards() const;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
