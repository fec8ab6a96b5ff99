/*
 * Fills the warning's widgets, subscribes its buttons and funnels both choices through Finish,
 * which reports and then closes. Widgets the template left unset are skipped.
 */
#include "game/ui/screens/WarningPopup.h"

void WarningPopup::Initialize(const std::string& title, const std::string& description,
                              const std::string& continueText, const std::string& backText,
                              std::function<void(ContinuationOption)> onComplete) {
  if (source) source->Play();
  if (_title) _title->SetText(title);
  if (_description) _description->SetText(description);
  if (_continueButtonText) _continueButtonText->SetText(continueText);
  if (_continueButton) _continueClick = _continueButton->onClick.Subscribe([this] { OnContinuePressed(); });
  if (!backText.empty()) {
    if (_backButton) {
      _backClick = _backButton->onClick.Subscribe([this] { OnBackPressed(); });
      _backButton->GetGameObject().SetActive(true);
    }
    if (_backButtonText) _backButtonText->SetText(backText);
  } else if (_backButton) {
    _backButton->GetGameObject().SetActive(false);
  }
  _onComplete = std::move(onComplete);
}

void WarningPopup::Finish(ContinuationOption option) {
  // The callback is optional, and it runs while the popup is still open.
  if (_onComplete) _onComplete(option);
  Close();
}

// The click goes through the virtual Skip, so a derived override is what runs. A derived popup
// with its own Awake must call this one or the button stays dead.
void SkippableAnimationPopup::Awake() {
  if (_skip) _skipClick = _skip->onClick.Subscribe([this] { Skip(); });
}
