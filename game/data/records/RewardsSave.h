#pragma once
// Rewards earned but not yet granted (level-end rewards waiting for the menu's
// claim step): kept in a record so that they survive a crash or a quit.
#include <cstdint>
#include <vector>

#include "game/data/ServerBaseData.h"

struct PendingReward {
  int32_t Id = 0;  // the item id
  // The Order of the rarity to grant; -1 for the item's own rarity.
  int32_t Rarity = -1;
  double Amount = 0;
  int32_t Location = 0;  // a TransactionLocation value
  bool operator==(const PendingReward&) const = default;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Id", &PendingReward::Id), Field("Rarity", &PendingReward::Rarity),
                      Field("Amount", &PendingReward::Amount), Field("Location", &PendingReward::Location)};
  }
};

struct RewardsSave final : SavedRecord<RewardsSave> {
  static constexpr std::string_view kKey = "RewardsSave";
  std::vector<PendingReward> PendingReward;

  // Removes every entry of that item id; does not save.
  void ClearRewards(int32_t id);

  static constexpr auto Fields() { return std::tuple{engine::json::Field("PendingReward", &RewardsSave::PendingReward)}; }
};
