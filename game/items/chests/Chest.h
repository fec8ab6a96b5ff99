#pragma once
// Chests: items of kind `DailyChest` (wood to gold) opened into a random set
// of drops. The definition says how its table is drawn; the runtime chest
// carries the table the daily-chest service built for it.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/items/rewards/RewardSO.h"

class ChestSO : public ItemSO {
 public:
  Types _types = Types::DailyChest;
  std::string MiniIcon;
  std::string OpenedState;
  bool _stackable = false;
  ::DropStrategy DropStrategy = ::DropStrategy::Weighted;
  bool DropShouldBeUnique = false;

  Types Type() const override { return _types; }
  bool Stackable() const override { return _stackable; }

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(
        BaseFields(), std::tuple{Field("_types", &ChestSO::_types), Field("MiniIcon", &ChestSO::MiniIcon),
                                 Field("OpenedState", &ChestSO::OpenedState), Field("_stackable", &ChestSO::_stackable),
                                 Field("DropStrategy", &ChestSO::DropStrategy),
                                 Field("DropShouldBeUnique", &ChestSO::DropShouldBeUnique)});
  }
};

class Chest final : public Items::Item {
 public:
  // The content table takes the chest's id, rarity, icon and drawing rules;
  // its percentages stay raw weights.
  Chest(const ::ChestSO& settings, std::vector<std::unique_ptr<ItemDrop>> content);

  const ItemSO* Settings() const override { return &_settings; }
  const ::ChestSO& ChestSO() const { return _settings; }
  // What opening the chest claims, once, through the reward system; null
  // after `Dispose`.
  const RewardSO* Content() const { return _content.get(); }
  void Dispose() { _content.reset(); }

 private:
  const ::ChestSO& _settings;
  std::unique_ptr<RewardSO> _content;
};
