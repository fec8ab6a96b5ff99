#pragma once
// The pause popup of the view service ("Views/PopUps/InGamePausePopUp"): the
// battle stops and the board takes no input while it is up; it leads back to
// the battle or, after a confirmation, ends the run (an interstitial when the
// ad rules allow one, the quit announced, the main scene reloaded). A small
// audio part mutes its source while the world is paused.
#include "engine/audio/AudioSource.h"
#include "game/ui/views/BaseView.h"

class InGamePausePopUp final : public BasePopUp {
 public:
  static constexpr const char* kToken = "InGamePausePopUp";

  // Set by the template.
  engine::Ref<engine::Button> _endRunButton;
  engine::Ref<engine::Button> _okButton;
  engine::Ref<engine::GameObject> _confirmationPanel;
  engine::Ref<engine::Button> _confirmEndRunButton;
  engine::Ref<engine::Button> _confirmationEndRunCancelButton;

  std::string Name() const override { return kToken; }
  void Show(std::shared_ptr<IViewData> data, Callback onShowStarted, Callback onShowCompleted) override;
  void Hide(Callback onHideStarted, Callback onHideCompleted) override;

  void OnOkButtonClicked();
  void OnEndRunButtonClicked();
  void OnConfirmEndRunButtonClicked();
  void OnConfirmationEndRunCancelButtonClicked();

 private:
  std::vector<engine::Subscription> _clicks;
};

class AudioController_GamePaused final : public engine::Behaviour {
 protected:
  void Start() override;
  void OnDestroy() override { _paused.Reset(); }

 private:
  engine::Ref<engine::AudioSource> _audioSource;
  engine::Subscription _paused;
};
