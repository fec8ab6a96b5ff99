/*
 * Writes the amount into the text and fires the animator's Reset trigger, skipping whichever
 * reference is unset.
 */
#include "game/battle/troops/effects/FlyingNumber.h"

#include "game/items/NumberExtension.h"

void FlyingNumber::SetText(double amount) {
  if (_text) _text->SetText(NumberExtension::Format(amount, 1));
}

void FlyingNumber::Retrigger() {
  static const int32_t reset = engine::Animator::StringToHash("Reset");
  if (_animator) _animator->SetTrigger(reset);
}
