/*
 * Turns a level or chapter index into an item and an amount, and passes both to the reward system.
 * Level rewards are scaled and put among the pending ones, while chapter rewards are claimed at
 * once. Both reach the catalogue through the shared `RewardLinks`, and a missing item or catalogue
 * ends the call with nothing granted. The gear reward looks its item up in the record for each
 * chapter instead of holding a fixed one.
 */
#include "game/items/rewards/RewardTables.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "game/core/config/records/RewardRecords.h"
#include "game/kernel/ContextLookup.h"
#include "game/items/ItemService.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/rewards/RewardSources.h"
#include "game/items/rewards/RewardSystem.h"

ItemService* RewardLinks::Catalogue() const {
  if (catalogue) return catalogue();
  return ContextLookup::Find<ItemService>();
}

Items::CurrencyService* RewardLinks::Currencies() const {
  return currencies ? currencies() : CurrencyServiceExtensions::Find();
}

const IDummyDrops* RewardLinks::DummyDrops() const {
  return dummyDrops ? dummyDrops() : ContextLookup::Find<IDummyDrops>();
}

// An empty link means off: unlike the other links, this switch is not looked up in the context.
bool RewardLinks::LimitedRewards() const { return limitedRewards && limitedRewards(); }

const ItemSO* RewardLinks::Find(ItemNames id) const {
  ItemService* items = Catalogue();
  return items && items->Contains(id) ? &items->Get(id) : nullptr;
}

namespace RewardTableLookup {

// The remainder is taken of the whole index, not of its distance past the end: with length 5 and
// cycle 2, index 5 gives 2 + 5 % 3 = 4, index 6 gives 2 and index 7 gives 3. A cycle at or past
// the length starts from 0, which also keeps the divisor above 0.
int32_t GetFinalValueFromCycle(int32_t value, int32_t length, int32_t cycle) {
  int32_t start = cycle < length ? cycle : 0;
  return start + value % (length - start);
}

int32_t Clamped(const std::vector<int32_t>& values, int32_t index) {
  if (values.empty()) return 0;
  // Needs the empty check above: with no values the upper bound would be -1, below the lower one,
  // which `std::clamp` does not allow. A negative index reads the first value.
  return values[static_cast<size_t>(std::clamp(index, 0, static_cast<int32_t>(values.size()) - 1))];
}

int32_t Cycled(const std::vector<int32_t>& values, int32_t index, int32_t cycle) {
  auto length = static_cast<int32_t>(values.size());
  if (length == 0) return 0;
  index = std::max(index, 0);
  return values[static_cast<size_t>(index < length ? index : GetFinalValueFromCycle(index, length, cycle))];
}

}  // namespace RewardTableLookup

namespace {

std::unique_ptr<ItemDrop> SureDrop(const ItemSO* item, double amount) {
  auto drop = std::make_unique<SimpleDrop>();
  drop->Item = item;
  drop->ItemId = item ? item->Id : ItemNames::UNDEFINED;
  drop->Amount = amount;
  drop->Percentage = 100;
  if (item) drop->Options.push_back(IconOption{item->OfferIcon()});
  return drop;
}

}  // namespace

std::unique_ptr<ItemDrop> AReward::GetDropInfos(int32_t index) const { return SureDrop(Item(), GetRewardAmount(index)); }

void ALevelReward::RegisterPendingReward(int32_t level, TransactionLocation location, float multiplier,
                                         bool win) const {
  float scaled = static_cast<float>(GetRewardAmount(level)) * multiplier;
  // Rounded before the test, so 1 x 0.5 becomes 0 and adds nothing, while 3 x 0.5 = 1.5 adds 2.
  float amount = engine::Mathf::Round(scaled);
  if (amount <= 0) return;
  const ItemSO* item = Item();
  if (!item) return;
  if (item->Id == ItemNames::GreenCoins && !win && _links.LimitedRewards()) return;
  ItemService* catalogue = _links.Catalogue();
  if (catalogue) catalogue->Reward().AddPending(*item, amount, location);
}

std::vector<RewardData> AChapterReward::ClaimReward(int32_t chapter, TransactionLocation) const {
  // For a gear chapter an empty or unknown name already gives 0 here, so the claim ends before
  // `ClaimedItem` is asked.
  int32_t amount = GetRewardAmount(chapter);
  if (amount < 1) return {};
  const ItemSO* item = ClaimedItem(chapter);
  ItemService* catalogue = _links.Catalogue();
  if (!item || !catalogue) return {};
  if (item->Type() == Types::Currency)
    if (Items::CurrencyService* currencies = _links.Currencies()) currencies->PrepareAnimate(item->Id);
  return catalogue->Reward().Claim(*item, amount, TransactionLocation::ChapterReward);
}

const ItemSO* GearChapterReward::Gear(int32_t chapter) const {
  size_t count = std::min(_record.Levels.size(), _record.GearNames.size());
  for (size_t i = 0; i < count; ++i) {
    // The first entry for the chapter decides, even when its name is empty or unknown; a later
    // entry for the same chapter is not read.
    if (_record.Levels[i] != chapter) continue;
    const std::string& name = _record.GearNames[i];
    if (engine::Strings::Trim(name).empty()) return nullptr;
    std::optional<ItemNames> id = engine::json::EnumFromString<ItemNames>(name);
    if (!id) {
      engine::Log::Warning(engine::Strings::Format("GearLevelWinningRewards: Failed to parse gear name '{0}' for level {1}",
                                                   name, chapter));
      return nullptr;
    }
    return _links.Find(*id);
  }
  return nullptr;
}

std::unique_ptr<ItemDrop> GearChapterReward::GetDropInfos(int32_t chapter) const {
  if (const ItemSO* gear = Gear(chapter)) return SureDrop(gear, 1);
  auto none = SureDrop(nullptr, 0);
  none->Percentage = 0;
  return none;
}

const ItemSO* GearChapterReward::ClaimedItem(int32_t chapter) const {
  const ItemSO* gear = Gear(chapter);
  // Without a source of dummy drops the dummy gear itself is claimed. A null table from that
  // source makes `ClaimReward` grant nothing.
  if (gear && gear->Id == ItemNames::GearDummy && gear->Rarity)
    if (const IDummyDrops* drops = _links.DummyDrops()) return drops->GetDummyDropByRarity(gear->Rarity);
  return gear;
}
