/*
 * Treats an unassigned test as disabled and skips entries whose image reference is empty.
 */
#include "game/core/config/ABTestToggleBehaviour.h"

void ABTestToggleBehaviour::Start() {
  const bool enabled = _abTest && _abTest->IsEnabled();
  for (auto& toggle : _imagesToToggle)
    if (engine::Image* image = toggle.Image.Get()) image->sprite = enabled ? toggle.EnabledSprite : toggle.DisabledSprite;
}
