/*
 * Keeps an item pointer and three flags, and derives all visuals from them in UpdateVisuals, which
 * each setter calls after its change. A click travels from the engine button through
 * OnButtonClicked to the Clicked event, with this button as the argument.
 */
#include "game/meta/menu/profile/PlayerProfileItemButton.h"

void PlayerProfileItemButton::Awake() {
  if (_button) _click = _button->onClick.Subscribe([this] { OnButtonClicked(); });
}

void PlayerProfileItemButton::Initialize(const PlayerProfileItemSO* item, bool isUnlocked, bool isSelected,
                                         bool isUnseen) {
  _item = item;
  _isUnlocked = isUnlocked;
  _isSelected = isSelected;
  _isUnseen = isUnseen;
  if (_icon && _item) _icon->sprite = _item->Icon;
  UpdateVisuals();
}

void PlayerProfileItemButton::UpdateVisuals() {
  for (engine::Ref<engine::GameObject>& indicator : _selectedIndicator)
    if (indicator) indicator->SetActive(_isSelected);
  if (_lockedIndicator) _lockedIndicator->SetActive(!_isUnlocked);
  // A locked item hides its new mark even when it is unseen; the mark appears once the item is
  // unlocked.
  if (_unseenIndicator) _unseenIndicator->SetActive(_isUnlocked && _isUnseen);
  if (_button) _button->SetInteractable(_isUnlocked && !_isSelected);
  if (_icon) {
    const float v = _isUnlocked ? 1.0f : kLockedTint;
    _icon->color = {v, v, v, 1};
  }
}

void PlayerProfileItemButton::SetSelected(bool selected) {
  _isSelected = selected;
  UpdateVisuals();
}

void PlayerProfileItemButton::SetUnseen(bool unseen) {
  _isUnseen = unseen;
  UpdateVisuals();
}

void PlayerProfileItemButton::OnButtonClicked() {
  if (_isUnlocked) Clicked.Invoke(*this);
}
