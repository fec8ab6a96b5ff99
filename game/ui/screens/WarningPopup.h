#pragma once
// A title-description-buttons warning that reports the player's choice. The
// caller requests it through Popup::New and initialises it from its open
// callback, with texts already translated; each instance is initialised once.
#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/screens/Popup.h"

class WarningPopup : public Popup {
 public:
  enum class ContinuationOption : int32_t { Continue = 0, Back = 1 };

  // Set by the template.
  engine::Ref<engine::AudioSource> source;
  engine::Ref<engine::Text> _title;
  engine::Ref<engine::Text> _description;
  engine::Ref<engine::Button> _continueButton;
  engine::Ref<engine::Text> _continueButtonText;
  engine::Ref<engine::Button> _backButton;
  engine::Ref<engine::Text> _backButtonText;

  // An empty backText hides the back button.
  void Initialize(const std::string& title, const std::string& description, const std::string& continueText,
                  const std::string& backText = "", std::function<void(ContinuationOption)> onComplete = {});
  void OnContinuePressed() { Finish(ContinuationOption::Continue); }
  void OnBackPressed() { Finish(ContinuationOption::Back); }

 private:
  // The choice is reported before the popup's close sequence runs.
  void Finish(ContinuationOption option);

  std::function<void(ContinuationOption)> _onComplete;
  engine::Subscription _continueClick, _backClick;
};

// The base of animation popups that a skip button cuts short; derived popups
// override Skip to finish their animation.
class SkippableAnimationPopup : public Popup {
 public:
  engine::Ref<engine::Button> _skip;  // set by the template
  virtual void Skip() { Close(); }

 protected:
  void Awake() override;

 private:
  engine::Subscription _skipClick;
};

// A popup with no behaviour of its own, for tooltips that only need a
// clickable backdrop and a close callback.
class EmptyPopup : public Popup {};
