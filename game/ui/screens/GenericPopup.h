#pragma once
// A confirm-or-cancel panel shown and hidden directly (outside the popup
// system). Each button calls the stored config's callback, then hides it.
#include <functional>
#include <optional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class GenericPopup : public engine::Behaviour {
 public:
  struct GenericPopupConfig {
    std::string title;
    std::string message;
    std::function<void()> cancelCallback;
    std::function<void()> confirmCallback;
  };

  // Set by the template.
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> message;
  engine::Ref<engine::Button> cancelButton;
  engine::Ref<engine::Button> confirmButton;

  void Show(GenericPopupConfig config);
  void Hide() { GetGameObject().SetActive(false); }

 protected:
  void Start() override;

 private:
  std::optional<GenericPopupConfig> _config;
  engine::Subscription _cancelClick, _confirmClick;
};
