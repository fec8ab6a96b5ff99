#include "game/battle/flow/scene/InGamePausePopUp.h"

#include <memory>
#include <utility>

#include "engine/log/Log.h"
#include "game/app/scenes/TransitionManager.h"
#include "game/app/views/UIService.h"
#include "game/battle/board/GearInputController.h"
#include "game/battle/flow/WorldSettingsManager.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/kernel/BaseGameContext.h"
#include "game/sdk/IAdPlacements.h"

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
void InGamePausePopUp::OnEndRunButtonClicked() {
  if (_confirmationPanel) _confirmationPanel->SetActive(true);
}
void InGamePausePopUp::OnConfirmationEndRunCancelButtonClicked() {
  if (_confirmationPanel) _confirmationPanel->SetActive(false);
}

void InGamePausePopUp::OnConfirmEndRunButtonClicked() { engine::Forget(EndRunAsync(Id())); }

// Static: hiding destroys the popup, and the run ends after that.
engine::Task<> InGamePausePopUp::EndRunAsync(int32_t viewId) {
  // The run ends once, whether the ad calls back, fails first or fails after.
  auto ended = std::make_shared<bool>(false);
  auto endRun = [ended] {
    if (std::exchange(*ended, true)) return;
    if (NotificationService* bus = NotificationEventExtensions::GetNotificationService())
      bus->Notify(NotificationGameplay::GameQuit, {});
    SetPause(false);
    if (TransitionManager* transitions = TransitionManager::Instance())
      transitions->TransitionScene(-1, 0.5f, engine::LoadSceneMode::Single, nullptr, true, nullptr);
  };
  try {
    HideThis(viewId);
    // Hiding resumed the battle; it stays stopped while the ad plays, until the quit ends it.
    SetPause(true);
    co_await AdPlacements::ShowInterstitialAsync(kExitTrigger, [endRun](bool) { endRun(); }, false);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("InGamePausePopUp: ending the run failed: ") + e.what());
    if (BaseGameContext::Instance()) BaseGameContextExtensions::GetLogger().LogException(e);
    endRun();
  }
}

void AudioController_GamePaused::Start() {
  _audioSource = GetGameObject().GetComponent<engine::AudioSource>();
  WorldSettingsManager* world = WorldSettingsManager::Instance();
  if (!world) return;
  _paused = world->PausedChanged.Subscribe([this](bool paused) {
    if (_audioSource) _audioSource->mute = paused;
  });
  if (_audioSource) _audioSource->mute = WorldSettingsManager::IsPaused;
}
