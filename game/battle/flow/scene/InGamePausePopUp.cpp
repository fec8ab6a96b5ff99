/*
 * Show and Hide mirror each other: Show blocks board input under kToken, pauses the world and
 * subscribes the buttons, and Hide undoes all three before it calls the base view. The button
 * handlers close the popup through the view service by its id rather than calling Hide themselves.
 * The audio part follows the same world pause through its event.
 */
#include "game/battle/flow/scene/InGamePausePopUp.h"

#include "game/ui/views/UIService.h"
#include "game/battle/board/GearInputController.h"
#include "game/battle/flow/WorldSettingsManager.h"
#include "game/battle/flow/scene/BattleQuit.h"

namespace {
void SetPause(bool pause) {
  if (WorldSettingsManager* world = WorldSettingsManager::Instance()) world->SetPause(pause);
}
void HideThis(int32_t viewId) {
  if (UIService* views = UIServiceExtension::GetUIService()) views->HidePopUp(viewId);
}
}  // namespace

void InGamePausePopUp::Show(std::shared_ptr<IViewData> data, Callback onShowStarted, Callback onShowCompleted) {
  if (GearInputController* input = GearInputController::Instance()) input->BlockInput(kToken);
  SetPause(true);
  // Emptied first, so a second Show without a Hide does not make one click run its handler twice.
  _clicks.clear();
  auto attach = [this](const engine::Ref<engine::Button>& button, void (InGamePausePopUp::*handler)()) {
    if (button) _clicks.push_back(button->onClick.Subscribe([this, handler] { (this->*handler)(); }));
  };
  attach(_okButton, &InGamePausePopUp::OnOkButtonClicked);
  attach(_endRunButton, &InGamePausePopUp::OnEndRunButtonClicked);
  attach(_confirmEndRunButton, &InGamePausePopUp::OnConfirmEndRunButtonClicked);
  attach(_confirmationEndRunCancelButton, &InGamePausePopUp::OnConfirmationEndRunCancelButtonClicked);
  BaseView::Show(std::move(data), std::move(onShowStarted), std::move(onShowCompleted));
}

void InGamePausePopUp::Hide(Callback onHideStarted, Callback onHideCompleted) {
  if (GearInputController* input = GearInputController::Instance()) input->UnblockInput(kToken);
  SetPause(false);
  _clicks.clear();
  BaseView::Hide(std::move(onHideStarted), std::move(onHideCompleted));
}

void InGamePausePopUp::OnOkButtonClicked() { HideThis(Id()); }
// Nothing ends yet: this only opens the panel that asks for confirmation.
void InGamePausePopUp::OnEndRunButtonClicked() {
  if (_confirmationPanel) _confirmationPanel->SetActive(true);
}
void InGamePausePopUp::OnConfirmationEndRunCancelButtonClicked() {
  if (_confirmationPanel) _confirmationPanel->SetActive(false);
}

void InGamePausePopUp::OnConfirmEndRunButtonClicked() {
  // Hiding destroys the popup (and resumes the battle); the run ends after that.
  HideThis(Id());
  // The popup may be gone here, so this call uses no member.
  engine::Forget(BattleQuit::EndRunAsync());
}

void AudioController_GamePaused::Start() {
  _audioSource = GetGameObject().GetComponent<engine::AudioSource>();
  WorldSettingsManager* world = WorldSettingsManager::Instance();
  if (!world) return;
  _paused = world->PausedChanged.Subscribe([this](bool paused) {
    if (_audioSource) _audioSource->mute = paused;
  });
  // Read once by hand, so a source that starts during a pause is muted without waiting for the
  // next event.
  if (_audioSource) _audioSource->mute = WorldSettingsManager::IsPaused;
}
