/*
 * Writes an experience amount as a label and as the fill bar's local position, and reads the
 * fraction back from that position. Awake records where the bar stands when empty, and Initialize,
 * SetFillamount and DoFillamount all compute their target from that point through PositionOf, so
 * Awake has to run before them.
 */
#include "game/meta/collection/views/XpBar.h"

#include <algorithm>

#include "engine/tween/Shortcuts.h"
#include "game/items/NumberExtension.h"

namespace Items {

void XpBar::Awake() {
  if (_fillbar) _fillbarStartPosition = {-_fillbar->SizeDelta().x, _fillbar->LocalPosition().y};
}

void XpBar::Initialize(double xp, double needed) {
  if (Xp) Xp->SetText(NumberExtension::Format(xp, 1) + "/" + NumberExtension::Format(needed, 1));
  // A surplus such as 150 of 100 still reads "150/100" in the label, while PositionOf caps the bar
  // at full.
  SetFillamount(needed > 0 ? static_cast<float>(xp / needed) : 1.0f);
}

engine::Vector3 XpBar::PositionOf(float fraction) const {
  // With a width of 200 the empty x is -200, so 0.25 gives -150, and Fillamount reads 1 + -150/200
  // = 0.25 back.
  return engine::Vector2::Lerp(_fillbarStartPosition, engine::Vector2::zero(), std::clamp(fraction, 0.0f, 1.0f));
}

float XpBar::Fillamount() const {
  if (!_fillbar || _fillbar->SizeDelta().x == 0) return 0;
  // The bar sits at minus its width when empty and at 0 when full.
  return 1 + _fillbar->LocalPosition().x / _fillbar->SizeDelta().x;
}

void XpBar::SetFillamount(float fraction) {
  if (_fillbar) _fillbar->SetLocalPosition(PositionOf(fraction));
}

engine::Tween XpBar::DoFillamount(float fraction, float duration) {
  if (!_fillbar) return {};
  return engine::DOLocalMove(*_fillbar, PositionOf(fraction), duration);
}

void XpBar::SetFillingUpState(bool fillingUp) {
  if (_fillingUP) _fillingUP->SetActive(fillingUp);
  if (_maxedOut) _maxedOut->SetActive(!fillingUp);
}

void XpBar::SetBarChangingAnimationState(bool changing) {
  if (_fillingAnimator) _fillingAnimator->SetBool("Filling", changing);
}

}  // namespace Items
