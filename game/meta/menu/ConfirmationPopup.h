#pragma once
// A yes-or-no question: a message, a confirm button and a cancel button.
// Either button runs its action (when it has one) and closes the popup.
#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/screens/Popup.h"

class ConfirmationPopup final : public Popup {
 public:
  static constexpr const char* DangerousChoiceSprite = "UI/Buttons/DangerousChoice";

  // Set by the template.
  engine::Ref<engine::Text> _messageText;
  engine::Ref<engine::Button> _confirmButton;
  engine::Ref<engine::Text> _confirmLabel;
  engine::Ref<engine::Image> _confirmImage;
  engine::Ref<engine::Button> _cancelButton;
  engine::Ref<engine::Text> _cancelLabel;

  void Init(const std::string& message, const std::string& confirmLabel, std::function<void()> confirmAction,
            const std::string& cancelLabel, std::function<void()> cancelAction = {});
  // The confirm button looks like a choice that cannot be undone.
  void SetDangerousChoice();

 private:
  engine::Subscription _confirmClick, _cancelClick;
};
