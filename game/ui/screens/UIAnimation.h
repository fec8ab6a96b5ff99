#pragma once
// Plays a list of animation steps on its object, one after another: each a
// tween of its transform, rectangle, image or canvas group, or an instant set
// or a pause. A step either lets the next one start at once or holds it while
// this component's tweens run; the list repeats `LoopCount` passes (forever
// when negative). It plays when enabled (by default) or when triggered, and
// disabling it jumps its running tweens to their ends.
#include <vector>

#include "engine/async/Task.h"
#include "engine/event/Event.h"
#include "engine/fx/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/screens/AnimatedProperties.h"

class UIAnimation : public engine::Behaviour {
 public:
  bool PlayOnEnable = true;
  float StartDelay = 0;
  float CurrentDelay = 0;
  int32_t LoopCount = 0;  // passes over the list; 0 and 1 both play one
  bool IgnoreTimeScale = false;
  std::vector<AnimatedProperties> Animations;
  engine::Ref<engine::RectTransform> rect;  // the object's own when unset
  engine::Event<> OnStart;
  engine::Event<> OnComplete;
  // The kinds of the running step tweens, one entry per tween.
  std::vector<AnimationType> animTypes;

  void TriggerAnimation();
  void ForceDisable() { StopPlaying(); }
  engine::Task<> IAnimate();
  void InitStates(const AnimatedProperties& step);
  // The step's tween, or an inactive handle for instant kinds, pauses and a
  // fade with nothing to fade.
  engine::Tween CreateTween(const AnimatedProperties& step);

  void AddNewAnimation() { Animations.emplace_back(); }
  void RemoveAnimation(size_t index);
  void MoveUp(size_t index);
  void MoveDown(size_t index);

 protected:
  void OnEnable() override;
  void OnDisable() override { StopPlaying(); }

 private:
  void StopPlaying();
  bool AnyTweenRunning() const;
  void Restart();
  // The ease, relative ends, loops and time mode every step tween gets.
  engine::Tween ConfigureStep(engine::Tween tween, const AnimatedProperties& step) const;

  std::vector<engine::Tween> _tweens;
  bool _isDisabling = false;
};

// Scrolls a material's main texture with game time.
class UVscroll : public engine::Behaviour {
 public:
  int32_t materialId = 0;
  float scrollSpeedX = 0.5f;
  float scrollSpeedY = 0.5f;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Renderer> rend;  // the object's renderer
};
