#pragma once
// Rewarded videos whose reward is granted exactly once per earned video, kill
// or not. Before the show the intent (its placement, reward and counter) is
// stored durably; the SDK records an earned video in its own ledger before it
// answers; the grant, the placement's count and the intent's consumption are
// one commit of the records; the SDK forgets the video only after that commit.
// A start grants every earned video the SDK still holds that was not consumed,
// and only acknowledges those that were.
#include <functional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "game/data/records/AdsSave.h"
#include "game/items/transactions/TransactionLocation.h"

class DataManager;
class RewardSystem;
class RvPlacementService;

class RewardedGrantLedger {
 public:
  using DataSource = std::function<DataManager*()>;
  using RewardSource = std::function<RewardSystem*()>;

  RewardedGrantLedger(RvPlacementService& placements, DataSource data, RewardSource rewards);

  // Plays a video for `placement` whose reward is `rewards` (counted under
  // `counter` unless empty, and under the lost-battle chest `consecutiveChest`
  // unless empty). True once the reward is granted and committed; false when
  // no video played, it was not watched to the end, or the intent could not
  // be stored (then no video is shown).
  engine::Task<bool> ShowAsync(std::string placement, std::vector<RewardedIntent::Item> rewards,
                               TransactionLocation location, std::string counter = {},
                               std::string consecutiveChest = {});
  // At a start: grants the earned videos the SDK still holds, and forgets the
  // intents whose videos were never earned.
  void Redeliver();

 private:
  // The grant of an earned intent; false when nothing was granted now.
  bool Grant(const std::string& intentId);

  RvPlacementService& _placements;
  DataSource _data;
  RewardSource _rewards;
};
