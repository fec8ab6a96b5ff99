#pragma once
// The blessings popup's template, for the popup system's dictionary, and the
// menu's blessings button.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/ui/screens/PopupTemplate.h"

namespace BlessingsTemplates {

PopupTemplate Popup();
// The button that opens the popup, at `position` in `parent`.
void AddButton(engine::GameObject& parent, engine::Vector2 position);

}  // namespace BlessingsTemplates
