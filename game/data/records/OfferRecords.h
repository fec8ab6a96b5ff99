#pragma once
// The saved state of the in-house offer packs, the daily chest and the daily deals.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/time/DateTime.h"
#include "game/data/ServerBaseData.h"
#include "game/data/records/TransactionLocation.h"

// The state of one offer pack.
struct OfferPackSave {
  // Reward sets claimed (a multi-day pack) or purchases paid (a consumable one).
  int32_t ClaimedAmount = 0;
  // The last purchase (UTC); none before the first and after a cycle reset.
  std::optional<engine::DateTime> PurchaseDate;
  // When a menu button first showed the pack; never cleared.
  std::optional<engine::DateTime> StartDate;
  // Not saved: the pack's popup was shown since the game started.
  bool WasShownThisSession = false;

  bool operator==(const OfferPackSave& o) const {
    return ClaimedAmount == o.ClaimedAmount && PurchaseDate == o.PurchaseDate && StartDate == o.StartDate;
  }
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ClaimedAmount", &OfferPackSave::ClaimedAmount),
                      Field("PurchaseDate", &OfferPackSave::PurchaseDate),
                      Field("StartDate", &OfferPackSave::StartDate)};
  }
};

struct IapOfferSave final : SavedRecord<IapOfferSave> {
  static constexpr std::string_view kKey = "IapOfferSave";
  // Counters and dates of the earlier standard, premium and troop offers: the
  // first two seed the gear packs once, the troop pair is only carried.
  int32_t StandardOfferClaimCount = 0;
  int32_t PremiumOfferClaimCount = 0;
  int32_t TroopOfferClaimCount = 0;
  std::optional<engine::DateTime> StandardOfferPurchaseDateUtc;
  std::optional<engine::DateTime> PremiumOfferPurchaseDateUtc;
  std::optional<engine::DateTime> TroopOfferPurchaseDateUtc;
  std::map<OfferType, OfferPackSave> Offers;

  static constexpr auto Fields() {
    using engine::json::Field;
    using R = IapOfferSave;
    return std::tuple{Field("StandardOfferClaimCount", &R::StandardOfferClaimCount),
                      Field("PremiumOfferClaimCount", &R::PremiumOfferClaimCount),
                      Field("TroopOfferClaimCount", &R::TroopOfferClaimCount),
                      Field("StandardOfferPurchaseDateUtc", &R::StandardOfferPurchaseDateUtc),
                      Field("PremiumOfferPurchaseDateUtc", &R::PremiumOfferPurchaseDateUtc),
                      Field("TroopOfferPurchaseDateUtc", &R::TroopOfferPurchaseDateUtc),
                      Field("Offers", &R::Offers)};
  }
};

// The daily deals bought on `Day` (a weekday key).
struct DailyDealsSaveData final : SavedRecord<DailyDealsSaveData> {
  static constexpr std::string_view kKey = "DailyDealsSaveData";
  std::optional<std::string> Day;
  tsl::ordered_map<std::string, bool> PurchasedPacks;

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Day", &DailyDealsSaveData::Day),
                      Field("PurchasedPacks", &DailyDealsSaveData::PurchasedPacks)};
  }
};

enum class SlotStatus : int32_t { Locked = 0, Unlocked = 1, Consumed = 2 };
enum class ChestUpgradeStatus : int32_t { None = 0, Fail = 1, Succeed = 2 };

// One chest slot of the daily chest.
struct SlotSave {
  SlotStatus Status = SlotStatus::Locked;
  int32_t ChestItemId = 0;  // an ItemNames value; an opened chest keeps its id
  // The level counter the chest was won at; -1 new or opened, 0 after a reset.
  int32_t ChestLevel = -1;
  std::vector<ChestUpgradeStatus> UpgradeStatuses;  // one per attempt, filled in order
  bool operator==(const SlotSave&) const = default;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Status", &SlotSave::Status), Field("ChestItemId", &SlotSave::ChestItemId),
                      Field("ChestLevel", &SlotSave::ChestLevel),
                      Field("UpgradeStatuses", &SlotSave::UpgradeStatuses)};
  }
};

namespace SlotSaveExtension {
// The first attempt not made yet: the number of attempts made.
int32_t GetNextChestUpgradeSlot(const SlotSave& slot);
}  // namespace SlotSaveExtension

struct DailyChestSave final : SavedRecord<DailyChestSave> {
  static constexpr std::string_view kKey = "DailyChestSave";
  int64_t NextReset = 0;  // the binary form of a UTC date-time
  std::vector<SlotSave> Slots;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("NextReset", &DailyChestSave::NextReset), Field("Slots", &DailyChestSave::Slots)};
  }
};
