#pragma once
// The saved state of one chained offer in the player's `LiveOpsSave`, under
// the key "<offer id>|<ticks of the offer's end, truncated to whole
// seconds>": which step is current, whether it is done, and a store-paid step
// whose purchase was asked and not yet granted. The stored value keeps its
// "$type" and every member this version does not know.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"
#include "engine/time/DateTime.h"

class IFeature;

struct PendingStepReward {
  std::string Item;    // the game's item name
  int32_t Amount = 0;  // whole items
  bool operator==(const PendingStepReward&) const = default;
};

// Recorded at the tap, before the store is asked, so a delivery that comes
// late, after a restart or after the offer left the configuration still
// knows what it pays for.
struct PendingStep {
  std::string ProductId;
  int32_t StepIndex = 0;
  int32_t StepCount = 0;  // the chain's length: its last step completes it
  std::vector<PendingStepReward> Rewards;
  bool operator==(const PendingStep&) const = default;

  engine::json::Json ToJson() const;
  // None when the value is not an object.
  static std::optional<PendingStep> FromJson(const engine::json::Json& value);
};

struct ChainedOfferSave {
  static constexpr std::string_view kType = "ChainedOfferSave";

  bool IsCompleted = false;
  int32_t CurrentStepIndex = 0;
  std::optional<PendingStep> Pending;

  // Whether the player has reached the chain's last step; false (warned) for
  // a feature that is no chained offer.
  bool IsGrandPrizeClaimable(const IFeature& feature) const;

  // None for a value of another "$type" (left untouched by its callers) or not an object.
  static std::optional<ChainedOfferSave> From(const engine::json::Json& stored);
  // Into the stored value: its unknown members stay, defaults are left out.
  void WriteTo(engine::json::Json& stored) const;
};

namespace OfferKeys {

// "<id>|<ticks>", the end truncated to whole seconds.
std::string Make(std::string_view offerId, engine::DateTime end);

struct Parts {
  std::string offerId;
  engine::DateTime end;
};
// Split at the last "|" (an id may hold one); none when the ticks are not a whole number.
std::optional<Parts> Split(std::string_view key);

}  // namespace OfferKeys
