/*
 * Fills the popup's texts and ties each button to its own action followed by closing the popup.
 * Init has to run for the buttons to do anything, as it makes both click subscriptions.
 */
#include "game/meta/menu/ConfirmationPopup.h"

void ConfirmationPopup::Init(const std::string& message, const std::string& confirmLabel,
                             std::function<void()> confirmAction, const std::string& cancelLabel,
                             std::function<void()> cancelAction) {
  if (_messageText) _messageText->SetText(message);
  if (_confirmLabel) _confirmLabel->SetText(confirmLabel);
  if (_cancelLabel) _cancelLabel->SetText(cancelLabel);
  auto wire = [this](engine::Ref<engine::Button>& button, std::function<void()> action) {
    if (!button) return engine::Subscription();
    engine::Ref<ConfirmationPopup> self = this;
    // The action is owned by the handler and runs before Close. The popup is tested only
    // afterwards, in case the action has already removed it.
    return button->onClick.Subscribe([self, action = std::move(action)] {
      if (action) action();
      if (self) self->Close();
    });
  };
  _confirmClick = wire(_confirmButton, std::move(confirmAction));
  _cancelClick = wire(_cancelButton, std::move(cancelAction));
}

void ConfirmationPopup::SetDangerousChoice() {
  if (_confirmImage) _confirmImage->sprite = DangerousChoiceSprite;
}
