/*
 * Fills a reward cell and remembers what it shows. The setters that fill it return the view so
 * that calls can be chained, and they skip parts the template lacks. The frame sits under the same
 * root as the item's content. The provider reads the stored rarity and frame on release, so both
 * must stay set until it has taken the frame back.
 */
#include "game/items/views/RewardView.h"

#include "engine/text/Format.h"
#include "engine/ui/RectTransform.h"
#include "game/kernel/ContextLookup.h"
#include "game/items/ItemService.h"
#include "game/items/NumberExtension.h"
#include "game/items/views/RewardViewProvider.h"

engine::Transform& RewardView::Root() const {
  if (_itemView && _itemView->Root()) return *_itemView->Root();
  return GetTransform();
}

RewardView& RewardView::SetItem(const ItemSO& item) {
  _item = &item;
  if (_itemView) _itemView->Initialize(item, nullptr, item.Icon);
  return *this;
}

RewardView& RewardView::SetItem(const Items::Item& item) {
  _item = item.Settings();
  if (_itemView) _itemView->Initialize(item);
  return *this;
}

RewardView& RewardView::SetIcon(std::string icon) {
  // The item view gets the string before it is moved into the field; the other order would pass a
  // moved-from string.
  if (_itemView) _itemView->SetIcon(icon);
  _icon = std::move(icon);
  return *this;
}

void RewardView::SetupRect(engine::RectTransform& rect) {
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
}

RewardView& RewardView::SetRarity(const RaritySO* rarity, engine::GameObject* frame) {
  _rarity = rarity;
  _background = frame;
  if (!frame) return *this;
  engine::Transform& root = Root();
  engine::Transform& placed = frame->GetTransform();
  placed.SetParent(&root, false);
  // As first child the frame lies behind the content. Position, rotation and scale are reset
  // because a pooled frame may carry other values from its last use.
  placed.SetSiblingIndex(0);
  placed.SetLocalPosition({0, 0, 0});
  placed.SetLocalEulerAngles({0, 0, 0});
  placed.SetLocalScale({1, 1, 1});
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&placed)) SetupRect(*rect);
  // The view's own rectangle is left out, because stretching it would overwrite the size given by
  // `SetSize`.
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&root); rect && &root != &GetTransform()) SetupRect(*rect);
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

RewardView& RewardView::SetSize(engine::Vector2 size) {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&GetTransform())) rect->SetSizeDelta(size);
  return *this;
}

void RewardView::SetAmountActive(bool active) {
  if (_amount) _amount->GetGameObject().SetActive(active);
}

void RewardView::SetInteractable(bool interactable) {
  if (!_canvasGroup) return;
  _canvasGroup->interactable = interactable;
  _canvasGroup->blocksRaycasts = interactable;
}

void RewardView::Despawn() {
  // The cell may be handed out again after this, so the caller must drop its pointer.
  if (auto* items = ContextLookup::Find<ItemService>()) items->RewardViews().Release(this);
}
