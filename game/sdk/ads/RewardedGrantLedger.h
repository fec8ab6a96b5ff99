#pragma once
// Rewarded videos whose reward is granted exactly once per earned video, kill
// or not. Before the show the intent (its placement, reward and counter) is
// stored durably; the SDK records an earned video in its own ledger before it
// answers; the grant, the placement's count and the intent's consumption are
// one commit of the records; the SDK forgets the video only after that commit.
// A start grants every earned video the SDK still holds that was not consumed,
// and only acknowledges those that were. A video that finishes a quest is
// granted only once the quests are running, and one whose placement grants
// more than items only once that placement's grant is set: until then the SDK
// keeps it.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "game/data/records/AdsSave.h"
#include "game/data/records/TransactionLocation.h"

class DataManager;
class RewardSystem;
class RvPlacementService;

class RewardedGrantLedger {
 public:
  using DataSource = std::function<DataManager*()>;
  using RewardSource = std::function<RewardSystem*()>;
  // The grant of an intent that carries a subject, in place of its items'
  // claim, before the intent is consumed and in the same commit. True when
  // it granted something; the video is consumed either way (a subject that
  // no longer pays for anything must not stay pending).
  using PlacementGrant = std::function<bool(const RewardedIntent&, RewardSystem&)>;

  RewardedGrantLedger(RvPlacementService& placements, DataSource data, RewardSource rewards);

  // Plays a video for `placement` whose reward is `rewards` (counted under
  // `counter` unless empty, and under the lost-battle chest `consecutiveChest`
  // unless empty; the quest `quest` is finished and claimed with it unless
  // empty). True once the reward is granted and committed; false when
  // no video played, it was not watched to the end, or the intent could not
  // be stored (then no video is shown).
  engine::Task<bool> ShowAsync(std::string placement, std::vector<RewardedIntent::Item> rewards,
                               TransactionLocation location, std::string counter = {},
                               std::string consecutiveChest = {}, std::string quest = {});
  // The same for an intent the caller made (one with a subject, see SetPlacementGrant).
  engine::Task<bool> ShowAsync(RewardedIntent intent);
  // The grant of `placement`'s intents with a subject; an empty grant removes
  // it. Grants the videos the SDK still holds (see GrantEarned): those waited
  // for it.
  void SetPlacementGrant(const std::string& placement, PlacementGrant grant);
  // At a start: grants the earned videos the SDK still holds, and forgets the
  // intents whose videos were never earned.
  void Redeliver();
  // Grants the earned videos the SDK still holds and forgets nothing: for a
  // part of the game that comes up after the start (the quests).
  void GrantEarned();

 private:
  // The grant of an earned intent; false when nothing was granted now.
  bool Grant(const std::string& intentId);
  // Grants every earned video the SDK holds; their intent ids.
  std::set<std::string> GrantHeld();

  RvPlacementService& _placements;
  DataSource _data;
  RewardSource _rewards;
  std::map<std::string, PlacementGrant> _placementGrants;
};
