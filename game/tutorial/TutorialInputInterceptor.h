#pragma once
// Lets a tap on one chosen button through while the overlay or the blocker
// covers it: in the frame a touch begins over the target, the target is
// clicked as a tap on it would, or an intercept action runs once instead.
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

class TutorialInputInterceptor final : public engine::Behaviour {
 public:
  // The root canvases whose hits are tested, in order (authored).
  std::vector<engine::Ref<engine::Canvas>> _graphicRaycasters;

  void SetTarget(engine::Button* button);
  void SetInterceptTarget(engine::Button* button, std::function<void()> action);
  void ClearTarget() { _currentTarget.Reset(); }
  void ClearInterceptAction() { _interceptAction = nullptr; }
  bool HasTarget() const { return static_cast<bool>(_currentTarget); }
  engine::Button* GetCurrentTarget() const { return _currentTarget.Get(); }

 protected:
  void Update() override;

 private:
  std::vector<engine::GameObject*> _raycastResults;
  engine::PointerEventData _pointerEventData;
  engine::Ref<engine::Button> _currentTarget;
  std::function<void()> _interceptAction;
};
