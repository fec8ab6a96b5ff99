/*
 * Turns animation events into calls on UI objects and switches an animator off after use. The two
 * receivers compare the event's function name with their own operations and pass its string
 * parameter on; a name that matches none is ignored. AnimatorHandler instead runs a coroutine that
 * each new trigger restarts.
 */
#include "game/ui/effects/AnimationCallbacks.h"

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "game/ui/screens/Popup.h"

void SimpleAnimationCallbackHandler::Destroy() {
  for (auto& object : additionalObjects)
    if (object) engine::Object::Destroy(object.Get());
  // Its own object goes last, since the list being walked belongs to a component on it.
  engine::Object::Destroy(&GetGameObject());
}

void SimpleAnimationCallbackHandler::DeactivateThis() {
  for (auto& object : additionalObjects)
    if (object) object->SetActive(false);
  GetGameObject().SetActive(false);
  if (auto* popup = GetGameObject().GetComponent<Popup>()) popup->Close();
}

// Works on the assigned anim, unlike the setters below, which look up the animator on their own
// object and do nothing without one.
void SimpleAnimationCallbackHandler::ToggleAnimationBool(const std::string& property) {
  if (!anim) {
    engine::Log::Error("Did not assign the Animator on " + GetName() + "!");
    return;
  }
  anim->SetBool(property, !anim->GetBool(property));
}

void SimpleAnimationCallbackHandler::SetTrigger(const std::string& trigger) {
  if (auto* a = OwnAnimator()) a->SetTrigger(trigger);
}
void SimpleAnimationCallbackHandler::SetBoolTrue(const std::string& name) {
  if (auto* a = OwnAnimator()) a->SetBool(name, true);
}
void SimpleAnimationCallbackHandler::SetBoolFalse(const std::string& name) {
  if (auto* a = OwnAnimator()) a->SetBool(name, false);
}

void SimpleAnimationCallbackHandler::OnAnimationEvent(const engine::AnimationEvent& event) {
  const std::string& f = event.functionName;
  const std::string& arg = event.stringParameter;
  // The last character is the index: "Trigger3" invokes event 3. "Trigger7" fails the bound of
  // TriggerCount, so it never reaches the array.
  if (f.size() == 8 && f.starts_with("Trigger") && f[7] >= '0' && f[7] < '0' + TriggerCount) Trigger(f[7] - '0');
  else if (f == "Destroy") Destroy();
  else if (f == "DeactivateThis") DeactivateThis();
  else if (f == "ToggleAnimationBool") ToggleAnimationBool(arg);
  else if (f == "SetTrigger") SetTrigger(arg);
  else if (f == "SetBoolTrue") SetBoolTrue(arg);
  else if (f == "SetBoolFalse") SetBoolFalse(arg);
}

void AnimatorHandler::Awake() {
  if (!_animator) _animator = GetGameObject().GetComponent<engine::Animator>();
}

void AnimatorHandler::SetTrigger(const std::string& trigger) {
  if (!_animator) return;
  // An earlier DisableAfter may have switched the animator off, so it is enabled before the
  // trigger is set.
  _animator->SetEnabled(true);
  _animator->SetTrigger(trigger);
  // A countdown left from the previous trigger would switch the animator off in the middle of the
  // new animation.
  if (_disableRoutine) StopCoroutine(_disableRoutine);
  _disableRoutine = {};
  // An inactive component starts no countdown, and its animator stays enabled.
  if (!IsActiveAndEnabled()) return;
  float length = _animator->GetCurrentAnimatorStateInfo(0).length;
  _disableRoutine = StartCoroutine(DisableAfter(length));
}

engine::Task<> AnimatorHandler::DisableAfter(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  if (_animator) _animator->SetEnabled(false);
  _disableRoutine = {};
}

void AnimatorEventComponent::Start() {
  // try_emplace keeps the first entry of an id. The map holds addresses into the deque, so erasing
  // or inserting in the middle after Start would leave them invalid, and entries appended later
  // are not found.
  for (auto& e : _animatorEvents) _animatorEventsDict.try_emplace(e.Id, &e.Event);
}

void AnimatorEventComponent::TriggerEvent(const std::string& id) {
  auto it = _animatorEventsDict.find(id);
  if (it == _animatorEventsDict.end()) {
    engine::Log::Error("AnimatorEventComponent on " + GetName() + ": no event with the id " + id + ".");
    return;
  }
  it->second->Invoke();
}

void AnimatorEventComponent::OnAnimationEvent(const engine::AnimationEvent& event) {
  if (event.functionName == "TriggerEvent") TriggerEvent(event.stringParameter);
}
