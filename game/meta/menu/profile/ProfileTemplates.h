#pragma once
// The templates of the profile popup, its item button and the profile peek.
#include "engine/core/Templates.h"
#include "game/ui/screens/PopupTemplate.h"

namespace ProfileTemplates {

// What a player's avatar, frame and flag show until the player's data fills
// them in: a new profile's avatar and frame, and no country.
inline constexpr const char* kDefaultAvatar = "avatar_gearcaveman";
inline constexpr const char* kDefaultFrame = "frame_default";
inline constexpr const char* kNoFlag = "flag_none";

engine::Prefab ItemButton();
PopupTemplate ProfilePopup();
PopupTemplate PeekPopup();
// Makes `entry` the menu's profile entry: name, deck power, avatar, badge and the button.
void AddOpener(engine::GameObject& entry);

}  // namespace ProfileTemplates
