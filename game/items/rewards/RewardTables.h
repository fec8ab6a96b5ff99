#pragma once
// Reward tables: how much of one item a level or a chapter gives, by index
// (the flat level counter or the chapter reward counter). The values come
// from remote-configuration records; past their end a table either keeps its
// last value or cycles over a tail of the list. An empty table gives 0, and
// so does a negative index (the counter minus one before the first level).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/items/rewards/RewardData.h"
#include "game/items/rewards/RewardSO.h"
#include "game/data/records/TransactionLocation.h"

class ItemService;
class IDummyDrops;
class RewardSystem;
class GearLevelWinningRewards;
namespace Items {
class CurrencyService;
}

// Where the tables find the catalogue, the claim path and the switches they
// follow. Each link left empty is looked up in the current game context.
struct RewardLinks {
  std::function<ItemService*()> catalogue;
  std::function<Items::CurrencyService*()> currencies;
  std::function<const IDummyDrops*()> dummyDrops;
  // The skill-tree test's switch that withholds green coins after a loss.
  std::function<bool()> limitedRewards;

  ItemService* Catalogue() const;
  Items::CurrencyService* Currencies() const;
  const IDummyDrops* DummyDrops() const;
  bool LimitedRewards() const;
  // The catalogue's definition; null without a catalogue or without the id.
  const ItemSO* Find(ItemNames id) const;
};

namespace RewardTableLookup {
// c + value mod (length - c), where c is the cycle start when it lies inside
// the list, else 0.
int32_t GetFinalValueFromCycle(int32_t value, int32_t length, int32_t cycle);
// The last value past the end.
int32_t Clamped(const std::vector<int32_t>& values, int32_t index);
// Cycling over `cycle` ... end past the end.
int32_t Cycled(const std::vector<int32_t>& values, int32_t index, int32_t cycle);
}  // namespace RewardTableLookup

class AReward {
 public:
  virtual ~AReward() = default;
  // Null when the item is not available (no catalogue, no gear collection).
  virtual const ItemSO* Item() const = 0;
  virtual int32_t GetRewardAmount(int32_t index) const = 0;
  // One sure drop of `GetRewardAmount` with the item's offer icon.
  virtual std::unique_ptr<ItemDrop> GetDropInfos(int32_t index) const;
};

class ALevelReward : public AReward {
 public:
  explicit ALevelReward(const RewardLinks& links) : _links(links) {}
  // Adds amount x multiplier (single precision, half to even) to the pending
  // rewards; nothing for 0 or less, nor for green coins after a loss while
  // limited rewards are on.
  virtual void RegisterPendingReward(int32_t level, TransactionLocation location, float multiplier, bool win) const;

 protected:
  const RewardLinks& _links;
};

class AChapterReward : public AReward {
 public:
  explicit AChapterReward(const RewardLinks& links) : _links(links) {}
  // Claims the chapter's amount; every chapter reward is reported at
  // `ChapterReward` whatever `location` says.
  virtual std::vector<RewardData> ClaimReward(int32_t chapter, TransactionLocation location) const;

 protected:
  // What is granted for the chapter; null for nothing.
  virtual const ItemSO* ClaimedItem(int32_t) const { return Item(); }
  const RewardLinks& _links;
};

enum class PastTheEnd { Last, Cycle };

// A table of one item over a record's `Values`. The values are the record's
// own list (records live as long as the registry).
template <class Base>
class ItemTable final : public Base {
 public:
  using ItemSource = std::function<const ItemSO*()>;
  ItemTable(const RewardLinks& links, const std::vector<int32_t>& values, ItemSource item, PastTheEnd pastTheEnd,
            int32_t cycle)
      : Base(links), _values(values), _item(std::move(item)), _pastTheEnd(pastTheEnd), _cycle(cycle) {}

  const ItemSO* Item() const override { return _item(); }
  int32_t GetRewardAmount(int32_t index) const override {
    return _pastTheEnd == PastTheEnd::Last ? RewardTableLookup::Clamped(_values, index)
                                           : RewardTableLookup::Cycled(_values, index, _cycle);
  }

 private:
  const std::vector<int32_t>& _values;
  ItemSource _item;
  PastTheEnd _pastTheEnd;
  int32_t _cycle;
};

using LevelTable = ItemTable<ALevelReward>;
using ChapterTable = ItemTable<AChapterReward>;

// A gear for some chapters: the record's `Levels` and `GearNames` lists are
// read in parallel.
class GearChapterReward final : public AChapterReward {
 public:
  GearChapterReward(const RewardLinks& links, const GearLevelWinningRewards& record)
      : AChapterReward(links), _record(record) {}

  const ItemSO* Item() const override { return nullptr; }
  int32_t GetRewardAmount(int32_t chapter) const override { return Gear(chapter) ? 1 : 0; }
  // The gear with its offer icon, or an empty drop that never drops.
  std::unique_ptr<ItemDrop> GetDropInfos(int32_t chapter) const override;
  // The listed gear; null for none, an empty name or a name that is no item
  // (warned).
  const ItemSO* Gear(int32_t chapter) const;

 protected:
  // A rarity's dummy gear is granted as that rarity's dummy drop table.
  const ItemSO* ClaimedItem(int32_t chapter) const override;

 private:
  const GearLevelWinningRewards& _record;
};
