#include "game/items/views/RewardView.h"

#include "engine/text/Format.h"
#include "game/items/ContextLookup.h"
#include "game/items/ItemService.h"
#include "game/items/NumberExtension.h"
#include "game/items/views/RewardViewProvider.h"

RewardView& RewardView::SetItem(const ItemSO& item) {
  _item = &item;
  return *this;
}

RewardView& RewardView::SetIcon(std::string icon) {
  _icon = std::move(icon);
  return *this;
}

RewardView& RewardView::SetRarity(const RaritySO* rarity, engine::GameObject* frame) {
  _rarity = rarity;
  _background = frame;
  if (frame) {
    frame->GetTransform().SetParent(&GetTransform(), false);
    frame->GetTransform().SetSiblingIndex(0);
  }
  return *this;
}

void RewardView::ClearRarity() {
  _rarity = nullptr;
  _background.Reset();
}

RewardView& RewardView::SetMultiplayableActive(bool active) {
  if (_isMultiplayable) _isMultiplayable->SetActive(active);
  return *this;
}

std::string RewardView::FormatAmount(double amount) const {
  return engine::Strings::Format(_amountFormating, NumberExtension::Format(amount, _decimals));
}

RewardView& RewardView::SetAmount(const std::string& text) {
  if (_amount) _amount->SetText(text);
  return *this;
}

void RewardView::SetAmountActive(bool active) {
  if (_amount) _amount->GetGameObject().SetActive(active);
}

void RewardView::Despawn() {
  if (auto* items = ContextLookup::Find<ItemService>()) items->RewardViews().Release(this);
}
