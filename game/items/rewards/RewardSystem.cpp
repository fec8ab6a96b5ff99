/*
 * Grants items and rolls drop tables, either at once or as pending entries in the saved rewards
 * record. A claim first has its amount and its worst-case number of rolls checked; then tables are
 * rolled down to leaf items, each leaf goes to the processor of its kind, and the results go to
 * analytics. Pending tables are rolled when they are added, so claiming them later grants what was
 * already drawn. While pending entries are claimed, a processor can hand part of one back through
 * KeepPending.
 */
#include "game/items/rewards/RewardSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/log/Log.h"
#include "engine/text/NumberFormat.h"
#include "game/data/CairnManager.h"
#include "game/data/records/RewardsSave.h"
#include "game/kernel/ContextLookup.h"
#include "game/items/IItemAnalytics.h"
#include "game/items/ItemService.h"
#include "game/items/currencies/CurrencyService.h"

namespace {

// Compares definitions by address, so two entries of the same item count as duplicates even if
// their amounts or options differ.
bool Holds(const std::vector<const ItemDrop*>& slots, const ItemSO* item) {
  return std::any_of(slots.begin(), slots.end(), [&](const ItemDrop* d) { return d->Item == item; });
}

}  // namespace

// Stores the lookup function, not its result, so each method works on the record loaded at that
// moment.
RewardSystem::RewardSystem(ItemService& itemService)
    : _itemService(itemService), _records(CairnManager::Find<RewardsSave>) {}

bool RewardSystem::IsClaimable(double amount) {
  // Zero passes: a table is then rolled no times, while a plain item still reaches its processor
  // with amount 0.
  if (std::isfinite(amount) && amount >= 0) return true;
  engine::Log::Error("A claim of " + engine::Strings::ToString(amount) +
                     " was refused: amounts must be finite and not negative.");
  return false;
}

double RewardSystem::WorstCaseRolls(const ItemSO& item, double amount) {
  const auto* table = dynamic_cast<const RewardSO*>(&item);
  // Rounded up to match the loop in DrawDrops, which rolls three times for an amount of 2.5. A
  // plain item needs no rolls.
  return table ? std::ceil(amount) * table->WorstCaseRolls() : 0;
}

bool RewardSystem::IsWithinRollCap(double rolls) {
  // Written as "within the cap" so that a NaN count fails the comparison and is refused.
  if (rolls <= kMaxRolls) return true;
  engine::Log::Error("A claim that may take " + engine::Strings::ToString(rolls) + " table rolls, past the cap of " +
                     engine::Strings::ToString(kMaxRolls) + ", was refused.");
  return false;
}

std::vector<RewardData> RewardSystem::Claim(const ItemSO& item, double amount, TransactionLocation location,
                                            const RewardOptionList& options) {
  std::vector<RewardData> rewards;
  if (!IsClaimable(amount) || !IsWithinRollCap(WorstCaseRolls(item, amount))) return rewards;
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
  // The first pass only checks and looks up; nothing is granted until the whole batch has passed.
  // An invalid amount drops just its own reward, but the rolls are summed, so claims that fit the
  // cap one by one can be refused together.
  std::vector<std::pair<const IReward*, const ItemSO*>> claimable;
  double rolls = 0;
  for (const IReward* reward : rewards) {
    if (!IsClaimable(reward->Amount())) continue;
    const ItemSO* item = reward->Definition();
    claimable.emplace_back(reward, item ? item : &_itemService.Get(reward->Item()));
    rolls += WorstCaseRolls(*claimable.back().second, reward->Amount());
  }
  if (!IsWithinRollCap(rolls)) return granted;
  for (auto [reward, item] : claimable) ClaimInto(*item, reward->Amount(), reward->Options(), granted);
  SendAnalytics(granted, location);
  return granted;
}

// The caller's options reach a plain item only. Leaves of a table use the options of their own
// entries.
void RewardSystem::ClaimInto(const ItemSO& item, double amount, const RewardOptionList& options,
                             std::vector<RewardData>& out) {
  if (const auto* table = dynamic_cast<const RewardSO*>(&item))
    Roll(*table, amount, out);
  else
    Hand(item, amount, options, out);
}

// The returned pointers refer to the table's entries, so the table has to stay alive and unchanged
// while they are used. Uniqueness covers all rolls of this one call, but a nested table is drawn
// by a separate call with its own list.
std::vector<const ItemDrop*> RewardSystem::DrawDrops(const RewardSO& table, double amount) {
  std::vector<const ItemDrop*> slots;
  auto append = [&](const ItemDrop& drop) {
    if (table.DropShouldBeUnique && Holds(slots, drop.Item)) return false;
    slots.push_back(&drop);
    return true;
  };
  for (double k = 0; k < amount; ++k) {
    if (table.DropStrategy == DropStrategy::Weighted) {
      // Entries without a definition stay out of the sum, so they take no share of the chance from
      // the others.
      float sum = 0;
      for (const auto& drop : table.Drops)
        if (drop && drop->Item && drop->Weight > 0) sum += drop->Weight;
      // With weights 3 and 1 the sum is 4: a draw of 2.5 picks the first entry, and 3.5 leaves 0.5
      // after the first and picks the second. If the first is a refused duplicate, 2.5 falls to
      // -0.5 and the second is taken.
      float r = _random->Range(0.0f, sum);
      bool picked = false;
      for (const auto& drop : table.Drops) {
        if (!drop || !drop->Item) continue;
        // Entries of negative weight drop on every roll beside the weighted pick and do not use it
        // up.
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
        // Here a weight is a chance from 0 to 1, so 0.25 drops when the draw is at most 0.25.
        // Weight 0 needs its own test because the draw can be exactly 0. Negative weights consume
        // no draw, which matters to a scripted random source.
        if (drop->Weight < 0 || (drop->Weight > 0 && drop->Weight >= _random->Value())) append(*drop);
      }
    }
  }
  return slots;
}

void RewardSystem::Roll(const RewardSO& table, double amount, std::vector<RewardData>& out) {
  // All entries are picked before the first amount is drawn, which fixes the order of random
  // draws. A nested table is rolled as many times as the amount drawn for its entry; the cap was
  // already checked for the whole tree.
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
  // Leaves handed out earlier in the same claim stay granted when this throws.
  if (processor == _processors.end())
    throw engine::KeyNotFound("No claim processor for items of kind " +
                              std::string(engine::json::EnumToString(item.Type())) + ".");
  // The callback refers to the caller's list, so a processor may use it only during this call.
  processor->second->Claim(item, amount, options, [&out](RewardData reward) { out.push_back(std::move(reward)); });
}

void RewardSystem::SendAnalytics(const std::vector<RewardData>& rewards, TransactionLocation location) {
  // A claim at no place is reported by its caller, which knows where each reward belongs.
  if (location == TransactionLocation::None) return;
  if (IItemAnalytics* analytics = ContextLookup::Find<IItemAnalytics>()) analytics->ItemTransaction(rewards, location);
}

RewardsSave* RewardSystem::Record() {
  RewardsSave* save = _records();
  if (!save) engine::Log::Error("No rewards record is loaded; pending rewards are left alone.");
  return save;
}

const ItemSO* RewardSystem::Definition(int32_t id) const {
  auto item = static_cast<ItemNames>(id);
  // Saved ids may no longer match a known item, so both the enum and the catalogue are asked
  // before the lookup.
  return ItemNamesHelper::IsDefined(item) && _itemService.Contains(item) ? &_itemService.Get(item) : nullptr;
}

void RewardSystem::AppendPending(RewardsSave& save, const ItemSO& item, double amount, TransactionLocation location,
                                 const RewardOptionList& options) {
  RarityOption option;
  // A rarity option overrides the item's own rarity. It is saved as its order number, with -1 for
  // none, and ClaimPendingRewards turns that number back into a rarity.
  const RaritySO* rarity = RewardOptionsExtension::TryGetOption(options, option) ? option.Rarity : item.Rarity;
  save.PendingReward.push_back(
      {static_cast<int32_t>(item.Id), rarity ? rarity->Order() : -1, amount, static_cast<int32_t>(location)});
}

void RewardSystem::AddPending(ItemNames id, double amount, TransactionLocation location,
                              const RewardOptionList& options) {
  AddPending(_itemService.Get(id), amount, location, options);
}

void RewardSystem::AddPending(const ItemSO& item, double amount, TransactionLocation location,
                              const RewardOptionList& options) {
  RewardsSave* save = Record();
  if (!save || !IsClaimable(amount) || !IsWithinRollCap(WorstCaseRolls(item, amount))) return;
  // Pre-rolls a table the way a claim would roll it, one entry per leaf.
  std::function<void(const RewardSO&, double)> roll = [&](const RewardSO& table, double rolls) {
    for (const ItemDrop* drop : DrawDrops(table, rolls)) {
      double drawn = DropRangeExtension::Randomize(drop->GetDropRange(), *_random);
      if (const RewardSO* nested = drop->NestedTable())
        roll(*nested, drawn);
      else
        AppendPending(*save, *drop->Item, drawn, location, drop->Options);
    }
  };
  if (const auto* table = dynamic_cast<const RewardSO*>(&item))
    roll(*table, amount);
  else
    AppendPending(*save, item, amount, location, options);
  // One save covers all leaves of a table.
  save->Save();
}

std::vector<RewardData> RewardSystem::ClaimPendingRewards(bool instant) {
  std::vector<RewardData> granted;
  RewardsSave* save = Record();
  if (!save) return granted;
  Items::CurrencyService* currencies = instant ? nullptr : CurrencyServiceExtensions::Find();
  // Each turn removes the front entry, even one with an unknown item, so the loop moves on.
  // Rewards that a claim adds at the back are handled in the same run.
  while (!save->PendingReward.empty()) {
    // A copy, because a claim may add pending rewards and so move the vector's storage.
    PendingReward entry = save->PendingReward.front();
    const ItemSO* item = Definition(entry.Id);
    const RaritySO* rarity = nullptr;
    if (item) {
      rarity = item->Rarity;
      // An order number outside the current rarity list falls back to the item's own rarity.
      if (entry.Rarity >= 0 && static_cast<size_t>(entry.Rarity) < _itemService.Settings().Rarities.size())
        rarity = _itemService.GetRarity(entry.Rarity);
    }
    if (!item) {
      engine::Log::Error("A pending reward names the item " + std::to_string(entry.Id) +
                         ", which the catalogue lacks; it is dropped.");
    } else {
      if (currencies && item->Type() == Types::Currency) currencies->PrepareAnimate(item->Id);
      // Lets KeepPending know which entry is being claimed. It points at a local, so it is reset
      // on both the normal and the throwing path.
      _claimingPending = &entry;
      try {
        // Fractions are cut off at this point, so a pending 2.7 is claimed as 2.
        auto rewards = Claim(*item, std::trunc(entry.Amount), static_cast<TransactionLocation>(entry.Location),
                             {RewardOptions::Rarity(rarity)});
        granted.insert(granted.end(), rewards.begin(), rewards.end());
      } catch (...) {
        _claimingPending = nullptr;
        throw;
      }
      _claimingPending = nullptr;
    }
    // Removed once granted, so a later claim that throws cannot grant it again.
    save->PendingReward.erase(save->PendingReward.begin());
    save->Save();
  }
  // Kept entries return only after the loop; put back earlier, they would be claimed again in the
  // same run and the list might never empty.
  save->PendingReward.insert(save->PendingReward.end(), _keptPending.begin(), _keptPending.end());
  _keptPending.clear();
  save->Save();
  return granted;
}

void RewardSystem::KeepPending(const ItemSO& item, double amount) {
  if (!_claimingPending) return;  // a direct grant has nothing to keep
  // Starting from the current entry keeps its rarity and location; only the item and the amount
  // are replaced.
  PendingReward kept = *_claimingPending;
  kept.Id = static_cast<int32_t>(item.Id);
  kept.Amount = amount;
  _keptPending.push_back(kept);
}

// Asks for the record directly, not through Record, so checking before a save is loaded logs no
// error.
bool RewardSystem::HasPendingRewards() {
  RewardsSave* save = _records();
  return save && !save->PendingReward.empty();
}

std::vector<PendingReward> RewardSystem::GetPendingRewards() {
  RewardsSave* save = _records();
  return save ? save->PendingReward : std::vector<PendingReward>{};
}

void RewardSystem::MultiplyPendingRewards(double multiplier, TransactionLocation location) {
  RewardsSave* save = Record();
  if (!save) return;
  // The count is fixed first so that the entries added below are not multiplied in turn.
  size_t present = save->PendingReward.size();
  for (size_t i = 0; i < present; ++i) {
    PendingReward entry = save->PendingReward[i];
    const ItemSO* item = Definition(entry.Id);
    if (!item || !item->Multiplayable) continue;
    // The original entry stays and the product is added beside it: for an entry of 100, a
    // multiplier of 1 brings the total to 200 and a multiplier of 2 to 300.
    entry.Amount *= multiplier;
    entry.Location = static_cast<int32_t>(location);
    save->PendingReward.push_back(entry);
  }
  save->Save();
}

void RewardSystem::ClearPendingRewards() {
  RewardsSave* save = Record();
  if (!save) return;
  save->PendingReward.clear();
  save->Save();
}
