#pragma once
// A press-and-release scale animation for a button, in real time, bound to
// the scaled objects' lives. It only moves while the button is interactable.
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"

class ButtonAnimation : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  // Set by the template.
  engine::Ref<engine::Button> _button;
  bool _scaleSelf = true;
  std::vector<engine::Ref<engine::GameObject>> _additionalObjects;
  float _scaleIn = 0.9f;
  float _scaleInDuration = 0.1f;
  engine::Ease _scaleInEase = engine::Ease::OutQuad;
  float _scaleOutDuration = 0.1f;
  engine::Ease _scaleOutEase = engine::Ease::OutQuad;

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  // The scale animations of every scaled object, joined in one sequence.
  engine::Sequence Scale(float targetScale, float duration, engine::Ease ease);
  // A press then a release, whatever the button's state.
  void PlayAnimation();

 private:
  bool ButtonUsable() const;
};

// Turns a pointer click on any UI object into `onClick`, except a click that
// ends a drag.
class Clickable : public engine::Behaviour,
                  public engine::IPointerClickHandler,
                  public engine::IBeginDragHandler,
                  public engine::IEndDragHandler {
 public:
  engine::Event<> onClick;
  void OnPointerClick(engine::PointerEventData&) override {
    if (!_dragging) onClick.Invoke();
  }
  void OnBeginDrag(engine::PointerEventData&) override { _dragging = true; }
  void OnEndDrag(engine::PointerEventData&) override { _dragging = false; }

 private:
  bool _dragging = false;
};

// Relays an object's drag events to code.
class UIDragListener : public engine::Behaviour,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
 public:
  engine::Event<engine::PointerEventData&> OnBeginDragEvent;
  engine::Event<engine::PointerEventData&> OnDragEvent;
  engine::Event<engine::PointerEventData&> OnEndDragEvent;
  void OnBeginDrag(engine::PointerEventData& data) override { OnBeginDragEvent.Invoke(data); }
  void OnDrag(engine::PointerEventData& data) override { OnDragEvent.Invoke(data); }
  void OnEndDrag(engine::PointerEventData& data) override { OnEndDragEvent.Invoke(data); }
};
