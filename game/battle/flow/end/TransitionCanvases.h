#pragma once
// The battle's two transition canvases: the overlay that covers the battle
// scene as it opens and hides itself when its animation ends, and the fail
// transition, whose process-wide "transitioned out" flag the pre-game overlay
// clears whenever it shows.
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"

class FailGameTransitionCanvasController final : public engine::Behaviour {
 public:
  static bool DidTransitionOut;
};

class PreGameTransitionCanvasController final : public engine::Behaviour, public engine::IAnimationEventReceiver {
 public:
  static constexpr const char* kCompletedEvent = "OnAnimationCompleted";

  // The overlay's animation has ended: it hides.
  void OnAnimationCompleted() { GetGameObject().SetActive(false); }
  void OnAnimationEvent(const engine::AnimationEvent& event) override {
    if (event.functionName == kCompletedEvent) OnAnimationCompleted();
  }

 protected:
  void OnEnable() override { FailGameTransitionCanvasController::DidTransitionOut = false; }
};
