/*
 * Each Refresh reads its variable's value at the time of the call, after checking that the handles
 * it needs are set.
 */
#include "game/ui/widgets/UIRefreshers.h"

void UISpriteRefresher::Refresh() {
  if (_target && _variable) _target->sprite = _variable->Value();
}

void UIImageColorRefresher::Refresh() {
  if (_target && _variable) _target->color = _variable->Value();
}

void UIImageMaterialRefresher::Refresh() {
  if (_target && _variable) _target->SetMaterial(_variable->Value());
}

void UITextColorRefresher::Refresh() {
  if (_target && _variable) _target->color = _variable->Value();
}

void UILocalizationRefresher::Refresh() {
  if (!_target || !_variable) return;
  // The key goes in first so that the translation that follows uses it.
  _target->key = _variable->Value();
  _target->Translate(std::nullopt);
}

void UIObjectActivationRefresher::Refresh() {
  // Here _variable is a plain bool, so false is a value to apply and not a missing one.
  if (_target) _target->SetActive(_variable);
}
