#pragma once
// Drop tables: a list of weighted entries rolled into concrete drops. An
// entry's item is a catalogue definition or a nested table. Authored tables
// name catalogue items by id and hold nested tables inline:
//
//   {"$type": "RewardSO", "Id": "GearDummy", "DropStrategy": "Weighted", "Drops": [
//     {"$type": "SimpleDrop", "Item": "GearCaveman", "Weight": 3, "Amount": 1},
//     {"$type": "AdvancedDrop", "Table": {"$type": "RewardSO", ...}, "Weight": 1,
//      "Amount": {"Min": 1, "Max": 3}, "Rarity": "rare_rarity"}]}
//
// `Resolve` then links each entry to its definition.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/items/ItemSO.h"
#include "game/items/rewards/DropRange.h"

class ItemService;
class RewardSO;

enum class DropStrategy : int32_t { Weighted = 0, Percentage = 1 };

template <>
struct engine::json::EnumNames<DropStrategy> {
  static constexpr std::array values{std::pair{DropStrategy::Weighted, std::string_view("Weighted")},
                                     std::pair{DropStrategy::Percentage, std::string_view("Percentage")}};
};

class ItemDrop {
 public:
  virtual ~ItemDrop() = default;

  // The definition dropped: a catalogue item, or a nested table. Null for an
  // entry that names nothing the catalogue has (it never drops).
  const ItemSO* Item = nullptr;
  // < 0: always drops; 0: never; > 0: a weight or a chance, by the table's strategy.
  float Weight = 0;
  // Display value kept by `RewardSO::RefreshPercentage`.
  float Percentage = 0;
  RewardOptionList Options;

  // Authored form: the catalogue id, or a nested table this entry owns.
  ItemNames ItemId = ItemNames::UNDEFINED;
  std::unique_ptr<RewardSO> Table;
  std::string RarityId;

  virtual DropRange GetDropRange() const = 0;
  // The same item (a nested table is shared, not copied), weight,
  // percentage, amount and options.
  virtual std::unique_ptr<ItemDrop> Copy() const = 0;

  const RewardSO* NestedTable() const;

  static constexpr auto BaseFields() {
    using engine::json::Field;
    return std::tuple{Field("Item", &ItemDrop::ItemId), Field("Table", &ItemDrop::Table),
                      Field("Weight", &ItemDrop::Weight), Field("Percentage", &ItemDrop::Percentage),
                      Field("Rarity", &ItemDrop::RarityId)};
  }

 protected:
  void CopyInto(ItemDrop& copy) const;
};

class SimpleDrop final : public ItemDrop {
 public:
  double Amount = 0;
  DropRange GetDropRange() const override { return DropRange(Amount); }
  std::unique_ptr<ItemDrop> Copy() const override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(), std::tuple{engine::json::Field("Amount", &SimpleDrop::Amount)});
  }
};

class AdvancedDrop final : public ItemDrop {
 public:
  DropRange Amount;
  DropRange GetDropRange() const override { return Amount; }
  std::unique_ptr<ItemDrop> Copy() const override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(), std::tuple{engine::json::Field("Amount", &AdvancedDrop::Amount)});
  }
};

class RewardSO : public ItemSO {
 public:
  // Whether display percentages follow from the weights.
  bool ToggleRandom = false;
  ::DropStrategy DropStrategy = ::DropStrategy::Weighted;
  // A definition drops at most once per claim of the table.
  bool DropShouldBeUnique = false;
  std::vector<std::unique_ptr<ItemDrop>> Drops;

  Types Type() const override { return Types::Rewards; }
  virtual std::unique_ptr<RewardSO> Clone() const;

  // Sets each entry's display `Percentage` from the weights.
  void RefreshPercentage();
  // Copies of the leaf entries, a nested table's leaves expanded in place.
  std::vector<std::unique_ptr<ItemDrop>> GetPossibleRewards(DropRange amount, float percentage) const;
  std::vector<std::unique_ptr<ItemDrop>> GetPossibleRewards(int32_t amount = 1, float percentage = 100) const;

  // The most table rolls one roll of this table can come to, itself and its
  // nested tables included (an upper bound: every entry that may drop drops
  // with its largest amount).
  double WorstCaseRolls() const;

  // Links every entry (nested tables included) to its catalogue definition and
  // its rarity option; an id the catalogue lacks is logged and never drops.
  void Resolve(const ItemService& catalogue) override;
  // Reads an authored table (the text of a RewardSO asset) and resolves it;
  // null (with the error logged) when the text is no table, or one claim of
  // it could pass the reward system's roll cap.
  static std::unique_ptr<RewardSO> FromText(std::string_view text, const ItemService& catalogue);
  // Registers the JSON type names of tables and entries.
  static void RegisterTypes();

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(
        BaseFields(),
        std::tuple{Field("ToggleRandom", &RewardSO::ToggleRandom), Field("DropStrategy", &RewardSO::DropStrategy),
                   Field("DropShouldBeUnique", &RewardSO::DropShouldBeUnique), Field("Drops", &RewardSO::Drops)});
  }
};
