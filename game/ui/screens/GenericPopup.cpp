/*
 * Both buttons share one handler, built from a pointer to the config member it should call. The
 * config is read at click time, so a click uses the one from the latest Show.
 */
#include "game/ui/screens/GenericPopup.h"

void GenericPopup::Start() {
  auto handler = [this](std::function<void()> GenericPopupConfig::*callback) {
    return [this, callback] {
      // Before the first Show, or with an empty callback, a click only hides the panel.
      if (_config && (*_config).*callback) ((*_config).*callback)();
      Hide();
    };
  };
  if (cancelButton) _cancelClick = cancelButton->onClick.Subscribe(handler(&GenericPopupConfig::cancelCallback));
  if (confirmButton) _confirmClick = confirmButton->onClick.Subscribe(handler(&GenericPopupConfig::confirmCallback));
}

void GenericPopup::Show(GenericPopupConfig config) {
  GetGameObject().SetActive(true);
  if (title) title->SetText(config.title);
  if (message) message->SetText(config.message);
  _config = std::move(config);
}
