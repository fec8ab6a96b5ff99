/*
 * Connects the battle screen's pause and settings buttons and the back button to their pop-ups,
 * and keeps the diamond and skip ticket displays open for as long as somebody needs them. Each
 * display has a list of enforcers: Add and Remove maintain it and switch the animator's "Active"
 * flag. A helper renews a layout while its animator's flag is set.
 */
#include "game/battle/flow/scene/GameplayScreen.h"

#include <algorithm>

#include "engine/async/Task.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Input.h"
#include "game/ui/views/UIService.h"
#include "game/battle/flow/WorldSettingsManager.h"
#include "game/battle/flow/scene/BattleQuit.h"
#include "game/battle/flow/scene/InGamePausePopUp.h"
#include "game/meta/menu/UISettingsMenuController.h"
#include "game/ui/screens/PopupSystem.h"

void GameplayScreen::Awake() {
  UISettingsMenuController::SetEndRun(&BattleQuit::EndRunAsync);  // the settings' end-run button in battle
  // Add does not set the flag again for an enforcer already listed, so the animator has to keep it
  // while disabled.
  for (engine::Animator* animator : {diamondDisplayAnimator.Get(), skipTicketDisplayAnimator.Get()})
    if (animator) animator->keepAnimatorStateOnDisable = true;
  if (pauseButton) _pauseClick = pauseButton->onClick.Subscribe([this] { OnPauseButtonClicked(); });
  if (settingsButton) _settingsClick = settingsButton->onClick.Subscribe([this] { OnSettingsButtonClicked(); });
}

void GameplayScreen::LateUpdate() {
  // The pause test comes first, so during a pause the back press is not taken here.
  if (!WorldSettingsManager::IsPaused && engine::Input::TakeBackButton()) OnPauseButtonClicked();
}

// Enforcers are compared by address and never dereferenced. A repeated Add changes nothing, so a
// single Remove undoes it.
void GameplayScreen::Add(std::vector<const void*>& enforcers, engine::Animator* animator, const void* enforcer) {
  if (std::find(enforcers.begin(), enforcers.end(), enforcer) != enforcers.end()) return;
  enforcers.push_back(enforcer);
  if (animator) animator->SetBool("Active", true);
}

void GameplayScreen::Remove(std::vector<const void*>& enforcers, engine::Animator* animator, const void* enforcer) {
  auto it = std::find(enforcers.begin(), enforcers.end(), enforcer);
  if (it == enforcers.end()) return;
  enforcers.erase(it);
  // With two enforcers listed, the first Remove leaves the display open and the second closes it.
  if (enforcers.empty() && animator) animator->SetBool("Active", false);
}

void GameplayScreen::AddDiamondDisplayEnforcer(const void* enforcer) {
  Add(allDiamondDisplayEnforcers, diamondDisplayAnimator.Get(), enforcer);
}
void GameplayScreen::RemoveDiamondDisplayEnforcer(const void* enforcer) {
  Remove(allDiamondDisplayEnforcers, diamondDisplayAnimator.Get(), enforcer);
}
void GameplayScreen::AddSkipTicketDisplayEnforcer(const void* enforcer) {
  Add(allSkipTicketDisplayEnforcers, skipTicketDisplayAnimator.Get(), enforcer);
}
void GameplayScreen::RemoveSkipTicketDisplayEnforcer(const void* enforcer) {
  Remove(allSkipTicketDisplayEnforcers, skipTicketDisplayAnimator.Get(), enforcer);
}

void GameplayScreen::OnPauseButtonClicked() {
  if (UIService* views = UIServiceExtension::GetUIService()) engine::Forget(views->ShowPopUp<InGamePausePopUp>());
}

void GameplayScreen::OnSettingsButtonClicked() {
  UISettingsMenuController::Request(true);
}

// Marks the layout anew in every frame with the flag set; otherwise it asks for no rebuild.
void InGameCurrencyDisplayLayoutRebuilderHelper::LateUpdate() {
  if (!animator || !layoutGroup || !animator->GetBool(activeHash)) return;
  engine::LayoutRebuilder::MarkLayoutForRebuild(
      dynamic_cast<engine::RectTransform*>(&layoutGroup->GetTransform()));
}
