#pragma once
// The settings popup: volume sliders, the language choice, the cloud-save
// section, the support page, the community link with its one-time reward,
// the (hidden) restore of store purchases and, in battle, the end of the run.
// It pauses the world while open. The sign-in layer refreshes it after a
// link, and the session closes it before a reload and before the account
// choice opens.
#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/meta/menu/account/CloudSettingsUI.h"
#include "game/ui/screens/Popup.h"

// How a restore of store purchases ended, as the store reports it.
enum class RestorationResult : int32_t {
  FailNotIphone = 0,
  FailStoreNotInitialized = 1,
  FailAppleStoreExtNotFound = 2,
  FailRestorationProcess = 3,
  SuccessRestorationProcess = 4,
  IAPModuleNotInstalled = 5,
};

class UISettingsMenuController final : public Popup {
 public:
  // Set by the template.
  engine::Ref<CloudSettingsUI> _cloudSettings;
  engine::Ref<engine::GameObject> inGameEndRun;  // holds the end-run button
  engine::Ref<engine::Button> _endRunButton;
  engine::Ref<engine::Button> _exitButton;
  engine::Ref<engine::Text> _languageButtonText;
  engine::Ref<engine::Button> _languageButton;
  engine::Ref<engine::Button> _discordButton;
  engine::Ref<engine::Button> _supportButton;
  // The restore section; hidden, since the store's purchases are restored at every start.
  engine::Ref<engine::GameObject> restorePurchasesRoot;
  engine::Ref<engine::Animator> restorePurchasesAnimator;  // "Restoring", "Failed", "Successful"
  engine::Ref<engine::Button> _restoreButton;
  // The community's invite page.
  std::string _communityLink;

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
  void OnLanguageButtonPressed();
  // The community link; pays the one-time community reward first when it is due.
  void OpenDiscord();
  // The support page, told whether the player ever bought something in the store.
  void OpenFreshdeskSupport();
  void OnRestorePurchasesPressed();
  void RestoreCompleted(RestorationResult result);
  // Closes the open settings popup, when there is one.
  static void CloseActive();
  // Refreshes the open settings popup's cloud-save section, when there is one.
  static void RefreshActive();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Subscription _endRunClick, _exitClick, _languageClick, _discordClick, _supportClick, _restoreClick;
};
