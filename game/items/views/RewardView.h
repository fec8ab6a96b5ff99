#pragma once
// One reward cell: the item, a rarity frame behind it and an amount text.
// Views are handed out and taken back by the `RewardViewProvider`; a view
// keeps no frame while idle.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/items/ItemSO.h"

class RewardView : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> _amount;  // optional
  engine::Ref<engine::GameObject> _isMultiplayable;  // optional badge
  std::string _amountFormating = "{0}";
  int32_t _decimals = 1;

  const ItemSO* Item() const { return _item; }
  const std::string& Icon() const { return _icon; }
  const RaritySO* Rarity() const { return _rarity; }
  engine::GameObject* Background() const { return _background.Get(); }

  RewardView& SetItem(const ItemSO& item);
  RewardView& SetIcon(std::string icon);
  // Remembers both and parents the frame under the view as its first child.
  RewardView& SetRarity(const RaritySO* rarity, engine::GameObject* frame);
  RewardView& SetMultiplayableActive(bool active);
  // `_amountFormating` of the amount with `_decimals` decimals.
  std::string FormatAmount(double amount) const;
  RewardView& SetAmountWithFormatting(double amount) { return SetAmount(FormatAmount(amount)); }
  RewardView& SetAmount(const std::string& text);
  void SetAmountActive(bool active);
  // Back to its provider while a game context holds one; else nothing.
  void Despawn();
  // Forgets the frame (the provider has taken it back).
  void ClearRarity();

 private:
  const ItemSO* _item = nullptr;
  std::string _icon;
  const RaritySO* _rarity = nullptr;
  engine::Ref<engine::GameObject> _background;
};
