/*
 * Keeps the popup's tweens in one list, so that disabling the popup or holding its intro can pause
 * and resume them together. Activate fills in the text and icon, starts the hold, builds the
 * tweens and then waits frame by frame until a shared flag says the flight has ended. The size
 * tween alone carries the ending: it runs the caller's completion first and closes the popup after
 * it.
 */
#include "game/meta/menu/locks/FeatureUnlockedPopup.h"

#include <memory>

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/scenes/ISceneTransitions.h"

namespace {
constexpr float kTransitionDelay = 0.5f;
constexpr int32_t kTransitionHoldMilliseconds = 500;
}  // namespace

void FeatureUnlockedPopup::SetTweensPlaying(bool playing) {
  for (engine::Tween& tween : allTweens) {
    if (tween.IsComplete()) continue;
    if (playing) tween.Play();
    else tween.Pause();
  }
}

void FeatureUnlockedPopup::OnEnable() {
  // A disabled animator means that DelayedEnabling still holds the intro, so enabling the popup
  // must not start the tweens early.
  if (_animator && _animator->Enabled()) SetTweensPlaying(true);
}

void FeatureUnlockedPopup::OnDisable() { SetTweensPlaying(false); }

engine::Task<> FeatureUnlockedPopup::DelayedEnabling(int32_t milliseconds) {
  if (_animator) _animator->SetEnabled(false);
  SetTweensPlaying(false);
  if (milliseconds > 0) co_await engine::Delay(milliseconds);
  if (_animator) _animator->SetEnabled(true);
  // If the popup is inactive when the hold ends, its tweens stay paused; OnEnable resumes them
  // later, since the animator is enabled by then.
  if (GetGameObject().ActiveInHierarchy()) SetTweensPlaying(true);
}

engine::Task<> FeatureUnlockedPopup::Activate(const std::string& text, engine::Image* endTarget,
                                              std::function<void()> onComplete, std::optional<std::string> sprite) {
  allTweens.clear();
  if (_text) _text->SetText(text);
  if (!sprite && !endTarget) {
    // Nothing to fly to: the flight could never land, and whoever waits for
    // this popup (the menu's entry flow, with the controls locked) would wait
    // for ever. End it now instead.
    engine::Log::Error("End target image is null");
    if (onComplete) onComplete();
    Close();
    co_return;
  }
  if (_image) {
    // Without a sprite of its own the icon is the target's look: its sprite in its colour.
    _image->sprite = sprite ? *sprite : endTarget->sprite;
    _image->color = sprite ? engine::Color::white() : endTarget->color;
  }
  const ISceneTransitions* transitions = ISceneTransitions::Find();
  const bool transitioning = transitions && transitions->IsTransitioning();
  // With the default base of 1 this gives 1 second, or 1.5 during a transition. The tweens below
  // share it so that they start together.
  const float delay = _jumpDelayBase + (transitioning ? kTransitionDelay : 0);
  StartCoroutine(DelayedEnabling(transitioning ? kTransitionHoldMilliseconds : 0));

  auto landed = std::make_shared<bool>(false);
  // A sprite without a target passes the check above but has nowhere to fly, so the other branch
  // completes and closes at once.
  if (_image && endTarget) {
    auto& icon = static_cast<engine::RectTransform&>(_image->GetTransform());
    auto& target = static_cast<engine::RectTransform&>(endTarget->GetTransform());
    allTweens.push_back(engine::DOJump(icon, target.Position(), _jumpHeight, 1, _jumpDuration)
                            .SetDelay(delay)
                            .SetEase(_jumpCurve));
    allTweens.push_back(engine::DOScale(icon, target.LossyScale(), _jumpDuration).SetDelay(delay).SetEase(_scaleCurve));
    engine::Ref<FeatureUnlockedPopup> self = this;
    engine::Ref<engine::RectTransform> iconRef = &icon;
    // Has the same delay and duration as the jump and the scale, so its completion stands for the
    // landing of all three. If it is killed earlier, the caller's completion does not run.
    allTweens.push_back(
        engine::Tweens::To<engine::Vector2>([iconRef] { return iconRef ? iconRef->SizeDelta() : engine::Vector2{}; },
                                            [iconRef](engine::Vector2 size) {
                                              if (iconRef) iconRef->SetSizeDelta(size);
                                            },
                                            target.SizeDelta(), _jumpDuration)
            .SetLink(&GetGameObject())
            .SetDelay(delay)
            .SetEase(_scaleCurve)
            .OnComplete([self, onComplete] {
              if (onComplete) onComplete();
              if (self) self->Close();
            })
            // Killed with the popup: the wait below ends however the flight ends.
            .OnKill([landed] { *landed = true; }));
  } else {
    if (onComplete) onComplete();
    Close();
    *landed = true;
  }
  if (_backgroundImage)
    allTweens.push_back(engine::DOColor(*_backgroundImage, {0, 0, 0, 0}, _jumpDuration).SetDelay(delay));
  // The hold was started while the list was still empty, so the new tweens have to be paused here
  // as well.
  if ((_animator && !_animator->Enabled()) || !GetGameObject().ActiveInHierarchy()) SetTweensPlaying(false);
  while (!*landed) co_await engine::NextFrame();
}
