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

void UIObjectActivationRefresher::Refresh() {
  if (_target) _target->SetActive(_variable);
}
