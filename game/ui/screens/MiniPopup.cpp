/*
 * One tween handle carries first the delay and then the shrink, so a new press can stop whichever
 * of them is running.
 */
#include "game/ui/screens/MiniPopup.h"

#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"

void MiniPopup::OnEnable() {
  if (_tooltipButton) _click = _tooltipButton->onClick.Subscribe([this] { ShowTooltip(); });
}

void MiniPopup::ShowTooltip() {
  if (!_tooltipRoot) return;
  // Must come before the reset below: a delay or shrink left running would go on to hide the
  // tooltip just reopened.
  _tooltipTween.Kill();
  // A shrink stopped midway leaves the scale below one.
  _tooltipRoot->GetTransform().SetLocalScale(engine::Vector3::one());
  _tooltipRoot->SetActive(true);
  engine::Ref<MiniPopup> self = this;
  _tooltipTween = engine::Tweens::DelayedCall(_tooltipDuration, [self] {
                    if (self) self->Hide();
                  }).SetLink(this);
}

void MiniPopup::Hide() {
  if (!_tooltipRoot) return;
  engine::Ref<engine::GameObject> root = _tooltipRoot;
  _tooltipTween = engine::DOScale(_tooltipRoot->GetTransform(), engine::Vector3::zero(), 0.25f)
                      .SetEase(engine::Ease::OutSine)
                      .OnComplete([root] {
                        if (root) root->SetActive(false);
                      });
}
