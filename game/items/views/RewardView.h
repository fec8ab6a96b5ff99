#pragma once
// One reward cell: the item, a rarity frame behind it and an amount text.
// Views are handed out and taken back by the `RewardViewProvider`; a view
// keeps no frame while idle.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/items/ItemSO.h"
#include "game/items/views/ItemView.h"

class RewardView : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<ItemView> _itemView;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Text> _amount;  // optional
  engine::Ref<engine::GameObject> _isMultiplayable;  // optional badge
  std::string _amountFormating = "{0}";
  int32_t _decimals = 1;

  const std::string& AmountFormatting() const { return _amountFormating; }
  int32_t DecimalFormatting() const { return _decimals; }

  const ItemSO* Item() const { return _item; }
  const std::string& Icon() const { return _icon; }
  const RaritySO* Rarity() const { return _rarity; }
  engine::GameObject* Background() const { return _background.Get(); }
  // The item view's root rectangle (the view's own transform without one):
  // the frame sits in it and the appearance tweens scale it.
  engine::Transform& Root() const;

  RewardView& SetItem(const ItemSO& item);
  RewardView& SetItem(const Items::Item& item);
  RewardView& SetIcon(std::string icon);
  // Remembers both and parents the frame under the item root as its first
  // child, both stretched over their parents.
  RewardView& SetRarity(const RaritySO* rarity, engine::GameObject* frame);
  RewardView& SetMultiplayableActive(bool active);
  // `_amountFormating` of the amount with `_decimals` decimals.
  std::string FormatAmount(double amount) const;
  RewardView& SetAmountWithFormatting(double amount) { return SetAmount(FormatAmount(amount)); }
  RewardView& SetAmount(const std::string& text);
  RewardView& SetSize(engine::Vector2 size);
  void SetAmountActive(bool active);
  // Both the interactable and the blocks-input flags of the canvas group.
  void SetInteractable(bool interactable);
  // Stretches the rectangle over its parent.
  static void SetupRect(engine::RectTransform& rect);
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
