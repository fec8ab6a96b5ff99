#include "game/ui/widgets/UIRefreshers.h"

void UIObjectActivationRefresher::Refresh() {
  if (_target) _target->SetActive(_variable);
}
