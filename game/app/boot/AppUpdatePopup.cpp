/*
 * Shows the prompt with a scale and fade tween, relays its two buttons as events, and scales it
 * away again. A click only raises an event: the popup stays up until its owner calls Close.
 */
#include "game/app/boot/AppUpdatePopup.h"

#include "engine/tween/Tweens.h"

namespace {
constexpr float kAnimationSeconds = 0.25f;

engine::Tween ScaleTo(engine::Transform& transform, float scale) {
  // The tween's callbacks hold a Ref and test it on each call, since the transform can be
  // destroyed while the tween runs.
  engine::Ref<engine::Transform> target = &transform;
  return engine::Tweens::To<float>([target] { return target ? target->LocalScale().x : 0.0f; },
                                   [target](float s) {
                                     if (target) target->SetLocalScale({s, s, s});
                                   },
                                   scale, kAnimationSeconds)
      .SetLink(&transform);
}
}  // namespace

void AppUpdatePopup::SetLinks(engine::Button* okButton, engine::Transform* graphics, engine::CanvasGroup* canvasGroup,
                              engine::Button* closeButton) {
  _okButton = okButton;
  _graphics = graphics;
  _canvasGroup = canvasGroup;
  _closeButton = closeButton;
}

void AppUpdatePopup::Awake() {
  // SetLinks must come before this: a button still null here is skipped and its clicks never raise
  // the event.
  if (_okButton) _okClick = _okButton->onClick.Subscribe([this] { ButtonOkClicked.Invoke(); });
  if (_closeButton) _closeClick = _closeButton->onClick.Subscribe([this] { ButtonCancelClicked.Invoke(); });
}

void AppUpdatePopup::Open(UpdateRequestType type) {
  if (_graphics) {
    // Set before the tween is made, so the popup grows from nothing whatever scale it had.
    _graphics->SetLocalScale({0, 0, 0});
    ScaleTo(*_graphics, 1.0f).SetEase(engine::Ease::OutBounce);
  }
  if (_canvasGroup) {
    engine::Ref<engine::CanvasGroup> group = _canvasGroup;
    // The fade starts from the current alpha, which the template sets to 0; nothing here resets
    // it.
    engine::Tweens::To<float>([group] { return group ? group->alpha : 1.0f; },
                              [group](float a) {
                                if (group) group->alpha = a;
                              },
                              1.0f, kAnimationSeconds)
        .SetLink(group.Get());
  }
  // A forced update offers no way on but OK.
  if (_closeButton) _closeButton->GetGameObject().SetActive(type == UpdateRequestType::FLEXIBLE_UPDATE);
}

void AppUpdatePopup::Close(std::function<void()> onCompleted) {
  auto finish = [this, onCompleted = std::move(onCompleted)] {
    if (onCompleted) onCompleted();
    engine::Object::Destroy(&GetGameObject());
  };
  // With no graphics to animate, the callback and the destruction happen before Close returns.
  if (!_graphics) {
    finish();
    return;
  }
  ScaleTo(*_graphics, 0.0f).SetEase(engine::Ease::InOutSine).OnComplete(finish);
}
