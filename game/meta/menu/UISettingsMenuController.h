#pragma once
// The settings popup. Only its cloud-save section is built so far; the
// sign-in layer refreshes it after a link, and the session closes it before a
// reload and before the account choice opens.
#include "game/data/screens/CloudSettingsUI.h"
#include "game/ui/screens/Popup.h"

class UISettingsMenuController final : public Popup {
 public:
  // Set by the template.
  engine::Ref<CloudSettingsUI> _cloudSettings;

  void OnOpen() override { RefreshCloudSettings(); }
  void RefreshCloudSettings();
  // Closes the open settings popup, when there is one.
  static void CloseActive();
  // Refreshes the open settings popup's cloud-save section, when there is one.
  static void RefreshActive();
};
