#pragma once
// Scene changes behind the full-screen transition, as the screens and the
// battle ask for them. The composition root's transition manager registers
// how it is found when it wakes; without one there are no transitions.
#include <cstdint>
#include <functional>

#include "engine/scene/SceneManager.h"

class ISceneTransitions {
 public:
  virtual ~ISceneTransitions() = default;
  // Ignored while a transition runs. A scene id below 1 loads build index 1
  // additively whatever mode is asked.
  virtual void TransitionScene(int32_t sceneId, float delay, engine::LoadSceneMode mode,
                               std::function<void()> onTransitionCallback, bool showTransitionCanvas,
                               std::function<void()> onCompleteCallback) = 0;
  // Closes the curtain, calls back after 0.65 s, opens it at `totalDuration`.
  virtual void PseudoTransition(std::function<void()> onClosedCallback, float totalDuration) = 0;
  virtual bool IsTransitioning() const = 0;

  // The live transitions, or null. A function, so that a destroyed manager
  // reads as absent at once.
  using Lookup = ISceneTransitions* (*)();
  static void SetLookup(Lookup lookup);
  static ISceneTransitions* Find();
};
