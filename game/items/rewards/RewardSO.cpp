/*
 * Reads, links, copies and measures drop tables. FromText parses the JSON, resolves the entries
 * against the catalogue and then refuses a table whose single roll could grow too large; the order
 * matters because the count follows the links that Resolve sets. Cloning, previewing and counting
 * all recurse into nested tables, which they reach through an entry's Item pointer.
 */
#include "game/items/rewards/RewardSO.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/text/NumberFormat.h"
#include "game/items/ItemService.h"
#include "game/items/rewards/RewardSystem.h"

// Gives null for a plain item and also for an entry without a definition, since a dynamic_cast of
// null is null.
const RewardSO* ItemDrop::NestedTable() const { return dynamic_cast<const RewardSO*>(Item); }

// Table is left out because the entry owns it alone. The copy's Item still points at the
// original's nested table, so the original has to outlive the copy.
void ItemDrop::CopyInto(ItemDrop& copy) const {
  copy.Item = Item;
  copy.Weight = Weight;
  copy.Percentage = Percentage;
  copy.Options = Options;
  copy.ItemId = ItemId;
  copy.RarityId = RarityId;
}

std::unique_ptr<ItemDrop> SimpleDrop::Copy() const {
  auto copy = std::make_unique<SimpleDrop>();
  CopyInto(*copy);
  copy->Amount = Amount;
  return copy;
}

std::unique_ptr<ItemDrop> AdvancedDrop::Copy() const {
  auto copy = std::make_unique<AdvancedDrop>();
  CopyInto(*copy);
  copy->Amount = Amount;
  return copy;
}

std::unique_ptr<RewardSO> RewardSO::Clone() const {
  auto clone = std::make_unique<RewardSO>();
  static_cast<ItemSO&>(*clone) = static_cast<const ItemSO&>(*this);
  clone->ToggleRandom = ToggleRandom;
  clone->DropStrategy = DropStrategy;
  clone->DropShouldBeUnique = DropShouldBeUnique;
  for (const auto& drop : Drops) {
    if (!drop) {
      // Empty entries are kept so that the clone's indexes match the original's.
      clone->Drops.push_back(nullptr);
      continue;
    }
    auto copy = drop->Copy();
    if (const RewardSO* nested = drop->NestedTable()) {
      // The nested table is cloned too and Item moved to the new one; otherwise the clone would
      // point into the original and dangle once that is destroyed.
      copy->Table = nested->Clone();
      copy->Item = copy->Table.get();
    }
    clone->Drops.push_back(std::move(copy));
  }
  return clone;
}

void RewardSO::RefreshPercentage() {
  float sum = 0;
  for (const auto& drop : Drops)
    if (drop && drop->Weight >= 0) sum += drop->Weight;
  for (const auto& drop : Drops) {
    if (!drop) continue;
    // Weights 3 and 1 show 75 and 25, and 1 out of 3 shows 33.3333, as shares are rounded to four
    // decimals. Negative weights stay out of the sum and show 100, because those entries drop on
    // every roll.
    if (!ToggleRandom || drop->Weight < 0)
      drop->Percentage = 100;
    else if (sum > 0)
      drop->Percentage =
          static_cast<float>(std::nearbyint(static_cast<double>(drop->Weight) / sum * 100 * 10000) / 10000);
    else
      drop->Percentage = 0;
  }
}

std::vector<std::unique_ptr<ItemDrop>> RewardSO::GetPossibleRewards(DropRange amount, float percentage) const {
  std::vector<std::unique_ptr<ItemDrop>> rewards;
  for (const auto& drop : Drops) {
    if (!drop) continue;
    if (const RewardSO* nested = drop->NestedTable()) {
      for (auto& leaf : nested->GetPossibleRewards(amount * drop->GetDropRange(), drop->Percentage * percentage / 100))
        rewards.push_back(std::move(leaf));
    } else {
      rewards.push_back(drop->Copy());
    }
  }
  return rewards;
}

std::vector<std::unique_ptr<ItemDrop>> RewardSO::GetPossibleRewards(int32_t amount, float percentage) const {
  return GetPossibleRewards(DropRange::One() * amount, percentage);
}

double RewardSO::WorstCaseRolls() const {
  // `always` starts at 1 for the table's own roll. Say one nested entry of negative weight adds 2
  // rolls and two of positive weight add 3 and 5: a weighted table gives 1 + 2 + 5 = 8, a
  // percentage table 1 + 2 + 3 + 5 = 11.
  double always = 1, mostPicked = 0;
  for (const auto& drop : Drops) {
    const RewardSO* nested = drop ? drop->NestedTable() : nullptr;
    if (!nested || !(drop->Weight < 0 || drop->Weight > 0)) continue;  // never drops (NaN neither)
    const DropRange range = drop->GetDropRange();
    // Randomize draws below the truncated Max, else the truncated Min; a non-finite end draws 0.
    double most = 0;
    if (std::isfinite(range.Min) && std::isfinite(range.Max)) {
      const double low = std::trunc(range.Min), high = std::trunc(range.Max);
      // A range from 1 to 4 counts as 3, one from 2 to 2 as 2, and a negative one as 0.
      most = std::max(high > low ? high - 1 : low, 0.0);
    }
    const double rolls = most * nested->WorstCaseRolls();
    // A weighted roll picks one entry of positive weight; the others may all drop.
    if (DropStrategy == ::DropStrategy::Weighted && drop->Weight > 0) mostPicked = std::max(mostPicked, rolls);
    else always += rolls;
  }
  return always + mostPicked;
}

void RewardSO::Resolve(const ItemService& catalogue) {
  for (const auto& drop : Drops) {
    if (!drop) continue;
    // An inline table takes precedence over an item id in the same entry.
    if (drop->Table) {
      drop->Table->Resolve(catalogue);
      drop->Item = drop->Table.get();
    } else if (catalogue.Contains(drop->ItemId)) {
      // This points into the catalogue, which has to outlive the table.
      drop->Item = &catalogue.Get(drop->ItemId);
    } else {
      drop->Item = nullptr;
      engine::Log::Warning("A drop table names the item " + std::string(engine::json::EnumToString(drop->ItemId)) +
                           ", which the catalogue lacks; it never drops.");
    }
    if (drop->RarityId.empty()) continue;
    if (const RaritySO* rarity = catalogue.Settings().FindRarity(drop->RarityId))
      drop->Options.push_back(RewardOptions::Rarity(rarity));
    else
      engine::Log::Warning("A drop table names the unknown rarity " + drop->RarityId + ".");
  }
  if (!RarityId.empty()) Rarity = catalogue.Settings().FindRarity(RarityId);
}

// Has to run before a read, since the reader picks the class by its type name. RewardSO is
// registered under both bases because a table can be read as a table or as a general item.
void RewardSO::RegisterTypes() {
  using engine::json::Polymorphic;
  Polymorphic<ItemDrop>::Register<SimpleDrop>("SimpleDrop");
  Polymorphic<ItemDrop>::Register<AdvancedDrop>("AdvancedDrop");
  Polymorphic<RewardSO>::Register<RewardSO>("RewardSO");
  Polymorphic<ItemSO>::Register<RewardSO>("RewardSO");
}

std::unique_ptr<RewardSO> RewardSO::FromText(std::string_view text, const ItemService& catalogue) {
  RegisterTypes();
  std::string error;
  auto json = engine::json::Parse(text, &error);
  if (!json) {
    engine::Log::Error("Failed to read a drop table: " + error);
    return nullptr;
  }
  engine::json::ReadOptions options;
  options.log = true;
  options.context = "RewardSO";
  std::unique_ptr<RewardSO> table;
  engine::json::ReadResult result;
  if (!engine::json::Codec<std::unique_ptr<RewardSO>>::Read(*json, table, options, result, engine::json::Path()) || !table) {
    engine::Log::Error("Failed to read a drop table: it is no RewardSO.");
    return nullptr;
  }
  table->Resolve(catalogue);
  // The bound is for one roll. RewardSystem multiplies it by the claimed amount, so a table
  // accepted here can still be refused in a large claim.
  if (const double rolls = table->WorstCaseRolls(); rolls > RewardSystem::kMaxRolls) {
    engine::Log::Error("Failed to read a drop table: one claim of it may take " + engine::Strings::ToString(rolls) +
                       " rolls, past the cap of " + engine::Strings::ToString(RewardSystem::kMaxRolls) + ".");
    return nullptr;
  }
  return table;
}
