#pragma once
// The cells of the get-more popup, one per way of getting the missing item:
// play a level, do quests, visit the shop, or convert diamonds. A press
// closes the popup before the cell's own action runs.
#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/getmore/GetMoreConversion.h"

class ItemOptionView : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> _actionButton;

  virtual void Initialize(const ItemSO& item, double needed, std::function<void()> closeAction);

 protected:
  // The kind's action, after the close action.
  virtual void OnAction() {}

 private:
  engine::Subscription _close, _action;
};

class CompleteLevelOptionView final : public ItemOptionView {
 protected:
  void OnAction() override;
};

// Shown only once the quests are unlocked.
class QuestOptionView final : public ItemOptionView {
 public:
  static constexpr const char* UnlockID = "MissionsUnlockDisplay";
  void Initialize(const ItemSO& item, double needed, std::function<void()> closeAction) override;

 protected:
  void OnAction() override;
};

// Shown only once the shop is unlocked.
class ShopItemOptionView final : public ItemOptionView {
 public:
  void Initialize(const ItemSO& item, double needed, std::function<void()> closeAction) override;

 protected:
  void OnAction() override;

 private:
  const ItemSO* _item = nullptr;
};

// Converts diamonds into the missing amount; an item without a converter
// removes the cell.
class ConvertOptionView final : public ItemOptionView {
 public:
  engine::Ref<engine::Text> _text;
  engine::Ref<engine::Button> _purchaseButton;

  void Initialize(const ItemSO& item, double needed, std::function<void()> closeAction) override;
  const GetMoreConversion& Conversion() const { return _conversion; }

 private:
  GetMoreConversion _conversion;
  std::function<void()> _closeAction;
  engine::Subscription _purchase;
};
