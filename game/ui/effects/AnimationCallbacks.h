#pragma once
// Relays between animations and the rest of the UI: animation events that
// invoke authored events, an animator switched off again once its state has
// played, and events looked up by id. Their operations are also reachable as
// animation events of the same name (with the string parameter as argument).
#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/event/Event.h"

class SimpleAnimationCallbackHandler : public engine::Behaviour, public engine::IAnimationEventReceiver {
 public:
  static constexpr int TriggerCount = 7;

  std::vector<engine::Ref<engine::GameObject>> additionalObjects;
  engine::Event<> OnEnabled;
  engine::Ref<engine::Animator> anim;  // optional

  // The trigger events 0 to 6.
  engine::Event<>& operator[](int index) { return _triggerEvents.at(static_cast<size_t>(index)); }
  void Trigger(int index) { (*this)[index].Invoke(); }
  void Trigger0() { Trigger(0); }
  void Trigger1() { Trigger(1); }
  void Trigger2() { Trigger(2); }
  void Trigger3() { Trigger(3); }
  void Trigger4() { Trigger(4); }
  void Trigger5() { Trigger(5); }
  void Trigger6() { Trigger(6); }

  // Destroys the additional objects, then its own object.
  void Destroy();
  // Deactivates the additional objects and its own object, and closes the
  // popup on its object if there is one.
  void DeactivateThis();
  void PlayAudio(const std::string&) {}
  void ToggleAnimationBool(const std::string& property);
  void SetTrigger(const std::string& trigger);
  void SetBoolTrue(const std::string& name);
  void SetBoolFalse(const std::string& name);

  void OnAnimationEvent(const engine::AnimationEvent& event) override;

 protected:
  void OnEnable() override { OnEnabled.Invoke(); }

 private:
  engine::Animator* OwnAnimator() const { return GetGameObject().GetComponent<engine::Animator>(); }
  std::array<engine::Event<>, TriggerCount> _triggerEvents;
};

// Sets a trigger on its animator and switches the animator off once the
// state it was in has played (its length read when the trigger is set).
class AnimatorHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> _animator;  // the animator on the same object when unset
  void SetTrigger(const std::string& trigger);

 protected:
  void Awake() override;

 private:
  engine::Task<> DisableAfter(float seconds);
  engine::Coroutine _disableRoutine;
};

struct AnimatorEvent {
  std::string Id;
  engine::Event<> Event;
};

// Authored events by id, for animation events that name one.
class AnimatorEventComponent : public engine::Behaviour, public engine::IAnimationEventReceiver {
 public:
  std::deque<AnimatorEvent> _animatorEvents;  // set by the template; the first of an id wins

  // An id that was never registered logs an error and invokes nothing.
  void TriggerEvent(const std::string& id);
  void OnAnimationEvent(const engine::AnimationEvent& event) override;

 protected:
  void Start() override;

 private:
  std::map<std::string, engine::Event<>*> _animatorEventsDict;
};
