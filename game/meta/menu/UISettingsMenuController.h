#pragma once
// The settings popup. Its cloud-save section is built, and its battle form:
// opened from the battle screen it pauses the battle and offers ending the
// run. The sign-in layer refreshes it after a link, and the session closes it
// before a reload and before the account choice opens.
#include "engine/ui/Button.h"
#include "game/data/screens/CloudSettingsUI.h"
#include "game/ui/screens/Popup.h"

class UISettingsMenuController final : public Popup {
 public:
  // Set by the template.
  engine::Ref<CloudSettingsUI> _cloudSettings;
  engine::Ref<engine::GameObject> inGameEndRun;  // holds the end-run button
  engine::Ref<engine::Button> _endRunButton;
  engine::Ref<engine::Button> _exitButton;

  // Requests the popup in its battle or its menu form; nothing while one is
  // open or waiting to open: two would pause the world once, and the first
  // to close would resume it under the second.
  static void Request(bool isIngame);

  void OnOpen() override { RefreshCloudSettings(); }
  // Shows the end-run button exactly in battle and pauses the world until the popup is left.
  void Activate(bool isIngame);
  void RefreshCloudSettings();
  // Resumes the world and closes the popup.
  void OnExitButtonPressed();
  // The end-run button: the battle is given up and the main scene reloads.
  void ExitGame();
  // Closes the open settings popup, when there is one.
  static void CloseActive();
  // Refreshes the open settings popup's cloud-save section, when there is one.
  static void RefreshActive();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Subscription _endRunClick, _exitClick;
};
