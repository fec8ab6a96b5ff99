#pragma once
// The templates of the profile popup, its item button and the profile peek.
#include "engine/core/Templates.h"
#include "game/ui/screens/PopupTemplate.h"

namespace ProfileTemplates {

engine::Prefab ItemButton();
PopupTemplate ProfilePopup();
PopupTemplate PeekPopup();
// Makes `entry` the menu's profile entry: name, deck power, avatar, badge and the button.
void AddOpener(engine::GameObject& entry);

}  // namespace ProfileTemplates
