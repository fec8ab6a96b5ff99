#pragma once
// The small text bubble shown next to a tapped element: lock reasons, unlock
// hints of locked levels, transaction notes. `SimpleLockPopupHelper` is the
// button component that shows a fixed lock text in it.
#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "game/ui/screens/Popup.h"

class ChaptersProgressionSettings;

class InfoPopupController final : public Popup {
 public:
  static constexpr engine::Vector2 POPUP_DEFAULT_POSITION{0, 600};
  // How long a bubble shows, in unscaled seconds, before it closes by itself.
  static constexpr double kShowSeconds = 2.5;

  // Authored on the template.
  engine::Ref<engine::Text> displayText;
  engine::Ref<engine::Transform> rootRect;
  engine::Ref<engine::Animator> anim;
  float offsetValue = 0;

  void Activate(const std::string& text, const engine::Transform& element);
  // Placed at the bubble's own horizontal position, below the point when the
  // point lies above the bubble, else above it.
  void Activate(const std::string& text, engine::Vector2 screenPoint);
  // The unlock hint of a locked level; nothing without a chapter progression
  // or for a level already reached (logged).
  void ActivateChapterUnlock(int32_t levelIndex, engine::Vector2 screenPoint);

  // "unlockIn 2 LEVELS" within the chapter or less than 6 levels ahead, else
  // "unlockChap 3"; none for a level already reached or without chapters.
  static std::optional<std::string> ChapterUnlockText(int32_t levelIndex, int32_t levelCounter,
                                                      const ChaptersProgressionSettings& progression);

  // One bubble at a time: opening closes any other still showing.
  void OnOpen() override;

 protected:
  void Update() override;

 private:
  double _closeAt = 0;
};

class SimpleLockPopupHelper : public engine::Behaviour {
 public:
  // Authored on the template.
  engine::Ref<engine::Transform> transformUsed;
  std::string localizationString;

  // Wired to the button; taps less than 0.5 s of unscaled time apart count once.
  virtual void OnClick();

 private:
  std::optional<float> _lastClickTime;
};
