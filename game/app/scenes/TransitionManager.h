#pragma once
// Replaces the game scene (build index 1) behind a full-screen transition
// canvas, never two at once and never before the publisher SDK has reported
// the end of its initialisation (a wait bounded like the remote
// configuration's, after which the game goes on without it); dissolves the start-up images once the game
// is ready; and plays a canvas-only pseudo transition. One instance, kept
// across scene loads.
#include <functional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/core/scenes/ISceneTransitions.h"

class TransitionManager final : public engine::Behaviour, public ISceneTransitions {
 public:
  static TransitionManager* Instance();

  void TransitionScene(int32_t sceneId, float delay, engine::LoadSceneMode mode,
                       std::function<void()> onTransitionCallback, bool showTransitionCanvas,
                       std::function<void()> onCompleteCallback) override;
  void PseudoTransition(std::function<void()> onClosedCallback, float totalDuration) override;
  // Dissolves the start-up images once the SDK is ready, a second has passed
  // and no transition runs; then destroys them.
  void FadeAway();

  bool IsTransitioning() const override { return isTransitioning; }
  engine::Coroutine TransitionRoutine() const { return TransitionRoutine_; }

  // Scene links, set by the first scene's builder before the manager wakes.
  struct Links {
    engine::Animator* animator = nullptr;  // the curtain's; "Active" closes it
    engine::GameObject* burnAwayCanvasRoot = nullptr;
    std::vector<engine::Image*> burnAwayImages;
    engine::Behaviour* raycaster = nullptr;  // the start-up canvas's input receiver
  };
  void SetLinks(const Links& links);

  float fadeRate = 1.0f;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Task<> Transition(int32_t sceneId, float delay, engine::LoadSceneMode mode,
                            std::function<void()> onTransitionCallback, bool showTransitionCanvas,
                            std::function<void()> onCompleteCallback);
  engine::Task<> Pseudo(std::function<void()> onClosedCallback, float totalDuration);
  engine::Task<> Dissolve();
  engine::Task<> GoOnWithoutSdkAfterTimeout();
  void OnOrvanePimentraInit();
  void SetCanvasActive(bool active);

  engine::Coroutine TransitionRoutine_;
  engine::Ref<engine::Animator> animator;
  const int32_t activeHash = engine::Animator::StringToHash("Active");
  engine::Ref<engine::GameObject> burnAwayCanvasRoot;
  std::vector<engine::Ref<engine::Image>> burnAwayImages;
  engine::Ref<engine::Behaviour> raycaster;
  bool isTransitioning = false;
  bool hasInitialized = false;
  engine::Subscription _sdkInit;
};
