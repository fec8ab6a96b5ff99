#pragma once
// The reward and drop cells of shops and older screens: a granted or pending
// reward with its amount, and a drop-table entry with its amount or range and
// its drop rate.
#include <string>

#include "engine/ui/Text.h"
#include "game/data/records/RewardsSave.h"
#include "game/items/rewards/RewardData.h"
#include "game/items/rewards/RewardSO.h"
#include "game/items/views/ItemView.h"

class LegacyRewardView : public engine::Behaviour {
 public:
  engine::Ref<ItemView> _itemView;
  std::string _amountFormating = "{0}";
  engine::Ref<engine::Text> _amount;  // optional
  int32_t _decimals = 1;

  engine::RectTransform* Root() const { return _itemView ? _itemView->Root() : nullptr; }
  // The amount always with one decimal, whatever `_decimals` holds.
  void Initialize(const RewardData& reward, ItemView::SelectCallback onSelect = {});
  // A saved pending reward (a rarity index of -1: the item's own).
  void Initialize(const PendingReward& reward, ItemView::SelectCallback onSelect = {});
  void SetAmount(const std::string& text);
  void SetAmountActive(bool active);

 private:
  void ShowAmount(double amount, int32_t decimals);
};

class DropView : public engine::Behaviour {
 public:
  engine::Ref<ItemView> _itemView;  // optional
  bool _localizeAmount = false;     // the formats are localisation keys
  std::string _amountFormating = "{0}";
  std::string _multipleAmountFormating = "{0}-{1}";
  int32_t _amountDecimals = 1;
  engine::Ref<engine::Text> _amount;  // optional
  bool _concatName = false;
  std::string _dropRateFormating = "{0}%";
  int32_t _dropRateDecimals = 4;
  engine::Ref<engine::Text> _dropRate;  // optional

  virtual engine::RectTransform* Root() const { return _itemView ? _itemView->Root() : nullptr; }
  virtual void Initialize(const ItemDrop& drop, ItemView::SelectCallback onSelect = {});
};
