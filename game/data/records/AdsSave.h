#pragma once
// The player's ad state.
//
// The interstitial state: the once-only pre-ad warning, when the
// last pre-ad popup opened, and the latch set by the first request that
// passed the conditions gate outside an excluded wave.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/time/DateTime.h"
#include "game/data/records/ItemNames.h"
#include "game/data/ServerBaseData.h"

struct FullScreenInterstitialSaveData final : SavedRecord<FullScreenInterstitialSaveData> {
  static constexpr std::string_view kKey = "FullScreenInterstitialSaveData";

  bool IsWarningShown = false;
  // Part of the stored form; nothing writes it.
  bool IsAdBreakPopUpShown = false;
  bool IsPreFsPopUpShown = false;
  // The minimum value means never.
  engine::DateTime PreFsPopUpShownTime = engine::DateTime::MinValue();
  bool AllConditionsSatisfied = false;

  static constexpr auto Fields() {
    using R = FullScreenInterstitialSaveData;
    using engine::json::Field;
    return std::tuple{Field("warningShown", &R::IsWarningShown),
                      Field("IsAdBreakPopUpShown", &R::IsAdBreakPopUpShown),
                      Field("IsPreFsPopUpShown", &R::IsPreFsPopUpShown),
                      Field("PreFsPopUpShownTime", &R::PreFsPopUpShownTime),
                      Field("AllConditionsSatisfied", &R::AllConditionsSatisfied)};
  }
};

// One rewarded-video placement's saved progress. Parameter values are kept as
// stored: a counter may be a number or its decimal text, a time is the
// round-trip text of a trusted-clock time.
struct RvPlacementParamsSaveData {
  std::map<std::string, engine::json::Json> Params;
  std::map<std::string, int32_t> Rewards;

  // The parameter as a whole number (a number or its decimal text); the
  // default when absent or unreadable.
  int32_t GetInt(const std::string& name, int32_t defaultValue = 0) const;
  // The parameter as a time; none when absent, empty or unreadable (the last
  // is logged, and counts as absent).
  std::optional<engine::DateTime> GetTime(const std::string& name) const;
  void SetTime(const std::string& name, engine::DateTime time) { Params[name] = time.ToRoundTripString(); }
  int32_t GetClaimCounter() const { return GetInt("claim_counter"); }
  void IncreaseClaimCounter() { Params["claim_counter"] = std::to_string(GetClaimCounter() + 1); }
  bool operator==(const RvPlacementParamsSaveData&) const = default;

  static constexpr auto Fields() {
    using R = RvPlacementParamsSaveData;
    using engine::json::Field;
    return std::tuple{Field("Params", &R::Params), Field("Rewards", &R::Rewards)};
  }
};

// A rewarded video about to play whose reward must be granted exactly once:
// stored durably before the show, consumed by the grant's commit.
struct RewardedIntent {
  struct Item {
    ItemNames Id = ItemNames::BlueCoins;
    double Amount = 0;
    bool operator==(const Item&) const = default;
    static constexpr auto Fields() {
      using engine::json::Field;
      return std::tuple{Field("Id", &Item::Id), Field("Amount", &Item::Amount)};
    }
  };
  std::string Placement;  // the video's placement name
  std::string Counter;    // the placement counted by the grant; empty: none
  std::vector<Item> Rewards;
  int32_t Location = 0;  // the grant's transaction location
  // The lost-battle chest whose video count the grant raises; empty: none.
  std::string ConsecutiveChest;
  // The quest the grant finishes and claims; empty: none.
  std::string Quest;
  // What the grant of a placement that grants more than items needs (a
  // chained offer's step): its placement's own grant reads it. Null: none.
  engine::json::Json Subject;
  bool operator==(const RewardedIntent&) const = default;
  static constexpr auto Fields() {
    using R = RewardedIntent;
    using engine::json::Field;
    return std::tuple{Field("Placement", &R::Placement), Field("Counter", &R::Counter),
                      Field("Rewards", &R::Rewards), Field("Location", &R::Location),
                      Field("ConsecutiveChest", &R::ConsecutiveChest), Field("Quest", &R::Quest),
                      Field("Subject", &R::Subject)};
  }
};

struct RvPlacementsSaveData final : SavedRecord<RvPlacementsSaveData> {
  static constexpr std::string_view kKey = "RvPlacementsSaveData";
  // Granted intent ids kept: far more than can be in flight or re-delivered.
  static constexpr size_t kConsumedKept = 256;

  std::map<std::string, RvPlacementParamsSaveData> Placements;
  // Intent id to the intent, from before its show until its grant or refusal.
  std::map<std::string, RewardedIntent> PendingRewards;
  // The last granted intent ids, oldest first: a re-delivered one is only acknowledged.
  std::vector<std::string> ConsumedRewards;

  // The entry when it exists and holds parameters; null otherwise.
  RvPlacementParamsSaveData* TryGetValidPlacement(const std::string& key);
  void ClearAllPlacements() { Placements.clear(); }

  static constexpr auto Fields() {
    using R = RvPlacementsSaveData;
    using engine::json::Field;
    return std::tuple{Field("Placements", &R::Placements), Field("PendingRewards", &R::PendingRewards),
                      Field("ConsumedRewards", &R::ConsumedRewards)};
  }
};
