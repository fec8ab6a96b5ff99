#include "game/items/rewards/RewardSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/log/Log.h"
#include "engine/text/NumberFormat.h"
#include "game/items/ContextLookup.h"
#include "game/items/IItemAnalytics.h"
#include "game/items/ItemService.h"

namespace {

bool Holds(const std::vector<const ItemDrop*>& slots, const ItemSO* item) {
  return std::any_of(slots.begin(), slots.end(), [&](const ItemDrop* d) { return d->Item == item; });
}

}  // namespace

bool RewardSystem::IsClaimable(double amount) {
  if (std::isfinite(amount) && amount >= 0) return true;
  engine::Log::Error("A claim of " + engine::Strings::ToString(amount) +
                     " was refused: amounts must be finite and not negative.");
  return false;
}

std::vector<RewardData> RewardSystem::Claim(const ItemSO& item, double amount, TransactionLocation location,
                                            const RewardOptionList& options) {
  std::vector<RewardData> rewards;
  if (!IsClaimable(amount)) return rewards;
  ClaimInto(item, amount, options, rewards);
  SendAnalytics(rewards, location);
  return rewards;
}

std::vector<RewardData> RewardSystem::Claim(ItemNames id, double amount, TransactionLocation location,
                                            const RewardOptionList& options) {
  return Claim(_itemService.Get(id), amount, location, options);
}

std::vector<RewardData> RewardSystem::Claim(const IReward& reward, TransactionLocation location) {
  return Claim({&reward}, location);
}

std::vector<RewardData> RewardSystem::Claim(const std::vector<const IReward*>& rewards, TransactionLocation location) {
  std::vector<RewardData> granted;
  for (const IReward* reward : rewards) {
    if (!IsClaimable(reward->Amount())) continue;
    const ItemSO* item = reward->Definition();
    ClaimInto(item ? *item : _itemService.Get(reward->Item()), reward->Amount(), reward->Options(), granted);
  }
  SendAnalytics(granted, location);
  return granted;
}

void RewardSystem::ClaimInto(const ItemSO& item, double amount, const RewardOptionList& options,
                             std::vector<RewardData>& out) {
  if (const auto* table = dynamic_cast<const RewardSO*>(&item))
    Roll(*table, amount, out);
  else
    Hand(item, amount, options, out);
}

std::vector<const ItemDrop*> RewardSystem::DrawDrops(const RewardSO& table, double amount) {
  std::vector<const ItemDrop*> slots;
  auto append = [&](const ItemDrop& drop) {
    if (table.DropShouldBeUnique && Holds(slots, drop.Item)) return false;
    slots.push_back(&drop);
    return true;
  };
  for (double k = 0; k < amount; ++k) {
    if (table.DropStrategy == DropStrategy::Weighted) {
      float sum = 0;
      for (const auto& drop : table.Drops)
        if (drop && drop->Item && drop->Weight > 0) sum += drop->Weight;
      float r = _random->Range(0.0f, sum);
      bool picked = false;
      for (const auto& drop : table.Drops) {
        if (!drop || !drop->Item) continue;
        if (drop->Weight < 0) {
          append(*drop);
        } else if (drop->Weight > 0 && !picked) {
          // A refused duplicate passes the pick on to the next positive entry.
          if (r <= drop->Weight) picked = append(*drop);
          if (!picked) r -= drop->Weight;
        }
      }
    } else {
      for (const auto& drop : table.Drops) {
        if (!drop || !drop->Item) continue;
        if (drop->Weight < 0 || (drop->Weight > 0 && drop->Weight >= _random->Value())) append(*drop);
      }
    }
  }
  return slots;
}

void RewardSystem::Roll(const RewardSO& table, double amount, std::vector<RewardData>& out) {
  for (const ItemDrop* drop : DrawDrops(table, amount)) {
    double drawn = DropRangeExtension::Randomize(drop->GetDropRange(), *_random);
    if (const RewardSO* nested = drop->NestedTable())
      Roll(*nested, drawn, out);
    else
      Hand(*drop->Item, drawn, drop->Options, out);
  }
}

void RewardSystem::Hand(const ItemSO& item, double amount, const RewardOptionList& options,
                        std::vector<RewardData>& out) {
  auto processor = _processors.find(item.Type());
  if (processor == _processors.end())
    throw engine::KeyNotFound("No claim processor for items of kind " +
                              std::string(engine::json::EnumToString(item.Type())) + ".");
  processor->second->Claim(item, amount, options, [&out](RewardData reward) { out.push_back(std::move(reward)); });
}

void RewardSystem::SendAnalytics(const std::vector<RewardData>& rewards, TransactionLocation location) {
  if (IItemAnalytics* analytics = ContextLookup::Find<IItemAnalytics>()) analytics->ItemTransaction(rewards, location);
}
