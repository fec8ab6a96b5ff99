/*
 * Points fingers at things, highlights objects by moving them under a dark overlay, and switches
 * the touch blocker. A highlight has two stages: Highlight finishes running tweens and schedules
 * Lift, which records each object's place and then reparents it. ResetOverlayShow works from those
 * records. ShowFinger stores the finger, parent and offset that Update reads each frame.
 */
#include "game/tutorial/TutorialUISystem.h"

#include "engine/tween/Tweens.h"

engine::GameObject* TutorialUISystem::GetFinger(FingerType kind) const {
  switch (kind) {
    case FingerType::Show:
      return _showFinger.Get();
    case FingerType::Click:
      return _clickFinger.Get();
    case FingerType::Idle:
      break;
  }
  // Idle and any value outside the enum both end here.
  return _idleFinger.Get();
}

void TutorialUISystem::ShowFinger(FingerType kind, engine::Transform* parent, engine::Vector3 position,
                                  engine::Vector3 rotation, engine::Vector3 scale) {
  engine::GameObject* finger = GetFinger(kind);
  _currentFinger = finger;
  _parent = parent;
  _offset = parent ? position : engine::Vector3{};
  if (!finger) return;
  engine::Transform& t = finger->GetTransform();
  t.SetParent(_root.Get(), true);
  // Set after SetParent, so the pose is applied under _root. With a parent at (2, 1, 0) and
  // `position` (0, 1, 0), the finger stands at (2, 2, 0).
  t.SetPosition(parent ? parent->Position() + position : position);
  t.SetEulerAngles(rotation);
  t.SetLocalScale(scale);
  finger->SetActive(true);
}

void TutorialUISystem::HideFinger() {
  for (const auto& finger : {_showFinger, _clickFinger, _idleFinger}) {
    if (!finger) continue;
    finger->SetActive(false);
    finger->GetTransform().SetParent(_root.Get(), true);
  }
}

void TutorialUISystem::Update() {
  if (!_parent || !_currentFinger) return;
  engine::Transform& t = _currentFinger->GetTransform();
  t.SetPosition(_parent->Position() + _offset);
  t.SetEulerAngles(_parent->EulerAngles());
}

void TutorialUISystem::Highlight(bool withBackground, const std::vector<engine::Transform*>& objects) {
  Highlight(withBackground ? _overlayColor.a : 0.0f, objects);
}

void TutorialUISystem::Highlight(float backgroundAlpha, const std::vector<engine::Transform*>& objects) {
  std::vector<engine::Ref<engine::Transform>> lifted;
  for (engine::Transform* object : objects) {
    if (!object) continue;
    // Tweens may be keyed to the transform or to its game object, so both are completed; otherwise
    // Lift could record a place in mid-motion.
    engine::Tweens::Complete(object);
    engine::Tweens::Complete(&object->GetGameObject());
    lifted.emplace_back(object);
  }
  // A second highlight before this one lifts must run after it, in call
  // order, so each waits on its own tween.
  _pendingHighlight = engine::Tweens::DelayedCall(
      0.1f, [self = engine::Ref<TutorialUISystem>(this), backgroundAlpha, lifted] {
        // The system may be destroyed during the delay, so the callback holds a Ref and tests it.
        if (self) self->Lift(backgroundAlpha, lifted);
      });
}

void TutorialUISystem::CancelPendingHighlight() {
  if (_pendingHighlight) _pendingHighlight.Kill();
}

void TutorialUISystem::Lift(float backgroundAlpha, const std::vector<engine::Ref<engine::Transform>>& objects) {
  if (!_overlay) return;
  _overlay->GetGameObject().SetActive(true);
  engine::Color color = _overlay->color;
  color.a = backgroundAlpha;
  _overlay->color = color;
  // Must come before the clear, which drops the records it needs, and before the new places are
  // taken: an object in both highlights would otherwise be recorded with the overlay as its home.
  ResetOverlayShow();
  _overlayDatas.clear();
  // Every place is taken before anything moves: lifting one sibling would
  // shift the index of the next.
  for (const auto& object : objects)
    if (object) _overlayDatas.push_back({object, object->Parent(), object->GetSiblingIndex(), object->LocalPosition()});
  for (const auto& data : _overlayDatas) data.Object->SetParent(&_overlay->GetTransform(), true);
}

void TutorialUISystem::ResetOverlayShow() {
  for (const auto& data : _overlayDatas) {
    if (!data.Object || !data.Parent) continue;
    data.Object->SetParent(data.Parent.Get(), true);
    // Index and local position are relative to the parent, so they follow SetParent. If A and B
    // were lifted from A, B, C, A returns at 0 and B at 1, leaving C at 2 again.
    data.Object->SetSiblingIndex(data.SiblingIndex);
    data.Object->SetLocalPosition(data.Position);
  }
}

// Does not touch a highlight still waiting for its delay; that takes CancelPendingHighlight.
void TutorialUISystem::HideHighlight(bool hideOverlay, bool resetHighlighted) {
  if (resetHighlighted)
    ResetOverlayShow();
  else
    _overlayDatas.clear();
  if (hideOverlay && _overlay) _overlay->GetGameObject().SetActive(false);
}

void TutorialUISystem::ToggleInteractionBlocker(bool active) {
  if (_interactionBlockerOverlay) _interactionBlockerOverlay->GetGameObject().SetActive(active);
}

bool TutorialUISystem::IsBlocking() const {
  // Also false when the blocker itself is active but one of its ancestors is not.
  return _interactionBlockerOverlay && _interactionBlockerOverlay->GetGameObject().ActiveInHierarchy();
}
