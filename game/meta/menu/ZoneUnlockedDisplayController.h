#pragma once
// The full-screen reveal of a newly reached chapter, played once per chapter
// by the main menu's entry flow: the chapter's number and name, one of its
// taglines, and a camera move during which the rest of the UI is hidden. The
// chapter counts as revealed once the move has ended.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "game/ui/effects/AnimationCallbacks.h"
#include "game/ui/screens/Popup.h"

class ChapterSettings;

class ZoneUnlockedDisplayController final : public Popup {
 public:
  // The animation event the camera move raises at its end.
  static constexpr const char* kCompletedEvent = "OnAnimationCompleted";

  // The chapter id being revealed.
  std::string UniqueID;
  // Authored on the template.
  engine::Ref<engine::Text> textForChapterName;
  engine::Ref<engine::Text> textForDescription;
  engine::Ref<engine::Animator> cameraAnimator;
  // The camera's events, holding the one its move raises at its end.
  engine::Ref<AnimatorEventComponent> cameraEvents;

  // True while the chapter's reveal has not been shown on this account.
  static bool Validate(const std::string& chapterId);
  void Initialize(const ChapterSettings& chapter);
  // The camera move ended: the chapter is revealed and the popup closes.
  void OnAnimationCompleted();

 protected:
  void OnClose() override;

 private:
  engine::Subscription _moveEnded;
};
